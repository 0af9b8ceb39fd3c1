# The portable code and its native tests as a static 32-bit Linux program (g++ -m32), so the
# size and alignment rules of the shipped 32-bit build are executed, not only compiled. Kernels
# without 32-bit support cannot start it: ctest runs it under qemu-i386 user emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
# The same instruction set and x87 arithmetic as the Windows build (no SSE), and its 64-bit
# time and file offsets.
set(KELVAR_I686_FLAGS "-m32 -march=i686 -mfpmath=387 -D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64")
set(CMAKE_C_FLAGS_INIT "${KELVAR_I686_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${KELVAR_I686_FLAGS}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32 -static")
find_program(KELVAR_QEMU_I386 NAMES qemu-i386-static qemu-i386 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KELVAR_QEMU_I386})
