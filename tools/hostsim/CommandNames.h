// HostSim's own reading of a command list file (TOTALCMD.INC): enough to put a name to each
// command number it receives.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// Lines "name=number;description"; lines starting with "[" or ";" and blank lines are
// skipped, and so is a line whose number does not read. The first name of a number wins.
std::map<int32_t, std::string> ParseCommandNames(const std::string& text);
