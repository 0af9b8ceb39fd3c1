/*
 * Composes the build note: the compiler's date is split into month abbreviation, day and year, the
 * month is looked up among the abbreviations, and Weekday supplies the day's name; any date that
 * does not scan or match is kept as given.
 */
#include "common/NkBuildNote.h"

#include <cstdio>
#include <cstring>

namespace {

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char* const kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};

}  // namespace

int Weekday(int year, int month, int day) {
  // Sakamoto's method: month offsets of a year that starts in March.
  static const int offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count as months of the previous year, so a leap day falls at that year's
  // end and the offsets need no leap correction.
  if (month < 3) year -= 1;
  return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

std::string BuildNote(const std::string& compiler, const std::string& date, const std::string& time) {
  std::string when = date + ", " + time;
  char month[4] = {};
  int day = 0, year = 0;
  // %d skips the space __DATE__ puts before a one-digit day.
  if (std::sscanf(date.c_str(), "%3s %d %d", month, &day, &year) == 3) {
    for (int m = 0; m < 12; ++m) {
      if (std::strcmp(month, kMonths[m]) != 0 || day < 1 || day > 31 || year < 1) continue;
      when = std::string(kDayNames[Weekday(year, m + 1, day)]) + ", " + std::to_string(day) + " " +
             kMonthNames[m] + " " + std::to_string(year) + ", " + time;
    }
  }
  return "Compiled with " + compiler + " on\r\n" + when;
}
