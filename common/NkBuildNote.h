// The about box's build note: which compiler built the program, and when.
#pragma once

#include <string>

// Two lines separated by CR LF: the build tool, ending in the word "on", then the weekday,
// date and time of the build. date and time as the compiler's __DATE__ ("Mmm dd yyyy") and
// __TIME__ ("hh:mm:ss"); a date it cannot read is shown as it stands.
std::string BuildNote(const std::string& compiler, const std::string& date, const std::string& time);

// 0 Sunday .. 6 Saturday, of the Gregorian calendar.
int Weekday(int year, int month, int day);
