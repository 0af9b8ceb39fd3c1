# GoogleTest compiled with the project's own toolchain from the sources Debian ships, for
# builds that cannot link the host's prebuilt library. Defines GTest::gtest and GTest::gtest_main.
set(KELVAR_GTEST_SOURCES /usr/src/googletest/googletest)
add_library(gtest_from_sources STATIC ${KELVAR_GTEST_SOURCES}/src/gtest-all.cc)
target_include_directories(gtest_from_sources SYSTEM PUBLIC ${KELVAR_GTEST_SOURCES}/include
  PRIVATE ${KELVAR_GTEST_SOURCES})
find_package(Threads REQUIRED)
target_link_libraries(gtest_from_sources PUBLIC Threads::Threads)
add_library(gtest_main_from_sources STATIC ${KELVAR_GTEST_SOURCES}/src/gtest_main.cc)
target_link_libraries(gtest_main_from_sources PUBLIC gtest_from_sources)
add_library(GTest::gtest ALIAS gtest_from_sources)
add_library(GTest::gtest_main ALIAS gtest_main_from_sources)
