// "Kelvar.exe /check FILE": checks a script with the library's checker, as a run would read
// it, without opening a window; the findings go to standard output in the form build tools
// and editors read.
#pragma once

#include <string>
#include <vector>

// True when the command line asks for a check ("/check" first, in any case).
bool IsCheckCommandLine(const std::vector<std::string>& arguments);

// Carries out the check and answers the exit code: 0 no error (warnings allowed), 1 errors,
// 2 when the command line is wrong or the file or the library cannot be used.
int RunCheckCommandLine(const std::string& programFolder, const std::vector<std::string>& arguments);
