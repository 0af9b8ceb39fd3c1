// Conditions, "Break" and the two diagnostic commands. Conditions never branch: a condition
// that fails makes the scanner skip the next statement or block.
#include "common/NkMessageBox.h"
#include "common/NkScriptError.h"
#include "engine/CommandTable.h"
#include "engine/ErrorTexts.h"
#include "engine/Interpreter.h"

namespace {

// "Result" as a plain integer text: no expressions, no variable names.
int32_t ResultValue(CommandCall& call) { return ParseIntegerText(call.interp.Vars().Get("Result")); }

}  // namespace

bool ResultMatchesAny(Interpreter& interp, ItemList& params) {
  const int32_t result = ParseIntegerText(interp.Vars().Get("Result"));
  for (std::string& item : params) item = LowerAscii(item);
  // Items at even positions are candidates; from the third on only when "or" precedes them.
  for (size_t i = 0; i < params.size(); i += 2) {
    if (i > 0 && params[i - 1] != "or") continue;
    if (interp.Vals().IntParam(params[i]) == result) return true;
  }
  return false;
}

bool ResultEquals(Interpreter& interp, const ItemList& params) {
  const int32_t result = ParseIntegerText(interp.Vars().Get("Result"));
  return interp.Vals().IntParam(params[0]) == result;
}

void Commands::If(CommandCall& call) {
  if (ResultMatchesAny(call.interp, call.params))
    call.pause = false;
  else
    ++call.interp.State().SkipCount;
}

void Commands::Ifn(CommandCall& call) {
  // "Result" is read before the count is looked at: a bad Result is the error either way.
  const int32_t result = ResultValue(call);
  if (call.params.empty()) throw ScriptError(ErrorTexts::ParameterCount("ifn", 0, 1));
  if (call.interp.Vals().IntParam(call.params[0]) == result) ++call.interp.State().SkipCount;
}

void Commands::Break(CommandCall& call) { call.interp.State().KeepRunning = false; }

void Commands::Debug(CommandCall& call) {
  // A debug run pauses here and lets its host show the variables.
  if (call.interp.PauseInside(DebugReason::DebugStatement)) return;
  const VariableList& vars = call.interp.Vars();
  std::string text;
  for (size_t i = 0; i < vars.Count(); ++i) text.append(vars.Line(i)).append("\r\n");
  call.interp.ShowLongScriptBox(text, "Debug View: Variables", kMbIconInformation);
}

void Commands::PreProcStr(CommandCall& call) {
  const std::string text = ProcessEscapes(call.interp.Vals().StrParam(call.params[0]));
  call.interp.ShowScriptBox(text, "Debug View: PreProcessStr", kMbIconInformation);
}

std::string ProcessEscapes(std::string_view whole) {
  // The text ends at its first NUL, also when a backslash stands right before it.
  const std::string_view text = whole.substr(0, whole.find('\0'));
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      result.push_back(text[i]);
      continue;
    }
    switch (text[++i]) {
      case '"':
        result.push_back('"');
        break;
      case '0':
        result.push_back('\0');
        break;
      case '\\':
        result.push_back('\\');
        break;
      case 'n':
        result.append("\r\n");
        break;
      case 't':
        result.push_back('\t');
        break;
      default:
        result.push_back('\\');
        break;  // the character after it is dropped
    }
  }
  return result;
}
