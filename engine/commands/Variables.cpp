// Commands that keep and compute values: texts, integers, the random generator and the
// millisecond counter. A variable-name parameter is taken as written, never evaluated.
#include <cinttypes>
#include <cstdio>

#include "common/NkMessageBox.h"
#include "common/NkNumbers.h"
#include "common/NkStrings.h"
#include "common/NkScriptError.h"
#include "engine/CommandTable.h"
#include "engine/Interpreter.h"

namespace {}  // namespace

void Commands::StrCopy(CommandCall& call) {
  const std::string text = call.interp.Vals().StrParam(call.params[1]);
  call.interp.Vars().Set(call.params[0], Quoted(text));
}

// Texts may be long: the stored value is read in place and the result built once.
void Commands::StrCat(CommandCall& call) {
  Values& values = call.interp.Vals();
  const auto stored = call.interp.Vars().Find(call.params[0]);
  const std::string head = values.StrParam(stored ? *stored : std::string_view());
  const std::string tail = values.StrParam(call.params[1]);
  CheckTextLength(head.size() + tail.size());
  std::string joined;
  joined.reserve(head.size() + tail.size() + 2);
  joined.append(1, '"').append(head).append(tail).append(1, '"');
  call.interp.Vars().Set(call.params[0], joined);
}

void Commands::StrLen(CommandCall& call) {
  const size_t length = call.interp.Vals().StrParam(call.params[0]).size();
  if (length > INT32_MAX) throw Errors::Range();
  call.interp.Vals().SetResult(static_cast<int32_t>(length));
}

void Commands::IntSet(CommandCall& call) {
  const int32_t value = call.interp.Vals().IntParam(call.params[1]);
  call.interp.Vars().Set(call.params[0], std::to_string(value));
}

void Commands::IntToStr(CommandCall& call) {
  const int32_t value = call.interp.Vals().IntParam(call.params[1]);
  call.interp.Vars().Set(call.params[0], Quoted(std::to_string(value)));
}

void Commands::IntShow(CommandCall& call) {
  const int32_t n = call.interp.Vals().IntParam(call.params[0]);
  char text[64];
  std::snprintf(text, sizeof text, "Hex: $%.8" PRIX32 "\r\nDec: #%" PRId32, static_cast<uint32_t>(n), n);
  call.interp.ShowMessageBox(std::string(text) + "\r\nBin: %" + IntToBin(0, n), "Last Command Result",
                             kMbIconInformation);
}

void Commands::Rnd(CommandCall& call) {
  const int32_t n = call.interp.Vals().IntParam(call.params[0]);
  const uint32_t drawn = call.interp.State().random.Below(static_cast<uint32_t>(n));
  call.interp.Vals().SetResult(static_cast<int32_t>(drawn));
}

void Commands::TickCount(CommandCall& call) {
  const uint32_t ticks = call.interp.Platform().TickCount();
  if (ticks > INT32_MAX) throw Errors::Range();
  call.interp.Vals().SetResult(static_cast<int32_t>(ticks));
}
