/*
 * Builds the texts of the script errors, filling in the limits from Limits.h and the file, word or
 * command concerned. Lines inside a message are joined with "\r\n", and a blank line sets the
 * quoted name apart.
 */
#include "engine/ErrorTexts.h"

#include "engine/Limits.h"

namespace {

// Counts whole megabytes by shifting right 20 bits, so the count rounds down: 3,500,000 bytes
// gives "3 MB".
std::string Megabytes(size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// The pair of words of the parameter-count message.
constexpr const char* ParamCountWords[2] = {"Not Enough", "To Many"};

}  // namespace

std::string ErrorTexts::ScriptTooLarge() {
  return "The script is too large: it may hold at most " + Megabytes(kMaxWorkingText) + ".";
}

// The full name goes on a line of its own, in double quotes, after the limit.
std::string ErrorTexts::TooLargeWithIncludes(const std::string& fullName) {
  return "The script is too large with its included files: it may hold at most " +
         Megabytes(kMaxWorkingText) + ".\r\n\"" + fullName + "\"";
}

std::string ErrorTexts::IncludeNotFound(const std::string& fullName) {
  return "Could not include file, it was not found:\r\n\"" + fullName + "\"";
}

std::string ErrorTexts::TooManyInclusions(const std::string& fullName) {
  return "Too many included files: more than " + std::to_string(kMaxInclusions) +
         " inclusions in one run.\r\nA file probably includes itself.\r\n\"" + fullName + "\"";
}

std::string ErrorTexts::BlocksTooDeep() {
  return "Blocks are nested too deeply: more than " + std::to_string(kMaxBlockDepth) +
         " levels of blocks and loops inside each other.";
}

std::string ErrorTexts::OutsideLoop(const char* command) {
  return std::string("\"") + command + "\" stands outside a loop: there is no loop for it to end.";
}

std::string ErrorTexts::InvalidCommand(const std::string& word) {
  return "The command specified is invalid!\r\nScript execution has been stopped.\r\n\r\n\"" + word + "\"";
}

std::string ErrorTexts::ParameterCount(const char* name, size_t given, int needed) {
  // A count below the need picks the first word: given 1, needed 2 gives "Not Enough Parameters:
  // 1, It Needs 2."
  const bool tooFew = given < static_cast<size_t>(needed);
  return std::string("function \"") + name + "\"\r\n\r\n" + ParamCountWords[tooFew ? 0 : 1] +
         " Parameters: " + std::to_string(given) + ", It Needs " + std::to_string(needed) + ".";
}
