// Upper-casing of 8-bit texts in the system's ANSI code page, which also folds the national
// letters of the code page. Windows builds ask the system (CharUpperBuffA); the portable
// build folds code page 1252, the default of the systems the product runs on.
#pragma once

#include <string>
#include <string_view>

std::string AnsiUpperCase(std::string_view text);
char AnsiUpperChar(char c);
