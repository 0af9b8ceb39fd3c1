// Text operations shared by the script library and the editor: in-place replacement, the
// quote test and removal that tell text values from integer values, and the item splitter
// that cuts parameter texts and directive lines into their parts.
#pragma once

#include <bitset>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A set of 8-bit character codes.
using CharSet = std::bitset<256>;
CharSet MakeCharSet(std::string_view members);
inline bool InSet(const CharSet& set, char c) { return set[static_cast<unsigned char>(c)]; }

using ItemList = std::vector<std::string>;

// Blanks are the character codes 0 to 32.
inline bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
std::string TrimBlanks(std::string_view text);

// Replaces every occurrence of `sought` (case-sensitive, left to right, never searching a
// replacement again). Answers the number of replacements, or -1 when `sought` is empty.
int ReplaceAll(std::string& text, std::string_view sought, std::string_view replacement);

bool IsQuoted(std::string_view text, char quote = '"');
// The text between double quotes, as scripts and messages write a name or a value.
std::string Quoted(std::string_view text);
std::string Unquote(std::string_view text, char quote = '"');

// Answers whether a text names an existing file or folder; SplitItems keeps such a text whole.
using PathProbe = std::function<bool(const std::string&)>;

// Splits a parameter text (separators: comma) or a directive line (separators: space). A
// text that holds a separator and names an existing file or folder stays whole.
ItemList SplitItems(const std::string& text, const CharSet& separators, const PathProbe& isPath);

// Code 26 marks the end of a text file: the language's reading of a file stops before it.
// The editor reads and writes every character, so that a file it saves keeps what it held.
constexpr char kEndOfFileMark = '\x1A';
enum class TextReading { WholeFile, UpToEndOfFileMark };
// The length of the text before its first end-of-file mark (the whole length without one).
size_t LengthBeforeEndOfFileMark(std::string_view text);

// ASCII-only lower-casing, as the interpreter compares command words, verbs and "or".
std::string LowerAscii(std::string_view text);
bool EqualsNoCaseAscii(std::string_view a, std::string_view b);
