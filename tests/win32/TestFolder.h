// A scratch folder under the temporary folder, removed with what it holds when the test ends.
#pragma once

#include <windows.h>

#include <fstream>
#include <string>

class TestFolder {
 public:
  explicit TestFolder(const std::string& tag) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    static int counter = 0;
    path_ = std::string(temp) + "kelvar-" + tag + "-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++counter) + "\\";
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~TestFolder() {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path_ + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::string file = path_ + found.cFileName;
        SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(file.c_str());
      } while (FindNextFileA(search, &found));
      FindClose(search);
    }
    RemoveDirectoryA(path_.c_str());
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::string& Path() const { return path_; }  // ends in a backslash
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ + name, std::ios::binary) << text;
    return path_ + name;
  }
  bool CopyIn(const std::string& source, const std::string& name) const {
    return CopyFileA(source.c_str(), (path_ + name).c_str(), FALSE) != FALSE;
  }

 private:
  std::string path_;
};

// Runs a program in a folder and waits for it to end by itself: its exit code, -1 when it had
// to be stopped after the timeout, -2 when it could not be started.
inline int RunToEnd(const std::string& command, const std::string& folder, DWORD timeoutMs) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  std::string line = command;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &process))
    return -2;
  int result = -1;
  if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0) {
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    result = static_cast<int>(code);
  } else {
    TerminateProcess(process.hProcess, 1);
  }
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return result;
}

// A command list in the host's own format: CR LF, section headers, a comment line, blank
// lines, an empty description, "=" inside a description and a section with parameters.
inline const char* RealFormatCommandList() {
  return "; Total Commander command list\r\n"
         "[________________Source________________]=0\r\n"
         "cm_SrcComments=300;Source: Show comments\r\n"
         "cm_UserMenu5=705;\r\n"
         "\r\n"
         "[_______________Target________________]=0\r\n"
         "cm_MatchSrc=532;target=Source\r\n"
         "cm_CopyOtherpanel=3101;Copy to other panel\r\n"
         "\r\n"
         "[____________Commands with parameters__________]=0\r\n"
         "CD <directory>=-2;Change directory\r\n"
         "cm_Exit=24340;Exit\r\n";
}
