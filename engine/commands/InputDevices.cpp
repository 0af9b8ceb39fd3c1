// Commands that act like a user at the mouse and keyboard. All input is synthesised at the
// system level, so it reaches whatever window has the focus, after the command returns.
#include "common/NkScriptError.h"
#include "engine/CommandTable.h"
#include "engine/Interpreter.h"

namespace {

constexpr uint32_t kLeftDown = 0x0002, kLeftUp = 0x0004, kRightDown = 0x0008, kRightUp = 0x0010;
constexpr uint32_t kKeyUp = 0x0002;

// Cursor sums and differences are signed 32-bit; beyond that is an overflow, not a wrap.
int32_t Offset(int32_t position, int64_t distance) {
  const int64_t result = position + distance;
  if (result < INT32_MIN || result > INT32_MAX) throw Errors::IntegerOverflow();
  return static_cast<int32_t>(result);
}

void CheckByte(int32_t value) {
  if (value < 0 || value > 255) throw Errors::Range();
}

void PressAndRelease(Desktop& desktop, uint32_t key, bool press, bool release) {
  if (press) desktop.KeyEvent(key, desktop.ScanCode(key), 0);
  if (release) desktop.KeyEvent(key, desktop.ScanCode(key), kKeyUp);
}

}  // namespace

void Commands::Mouse(CommandCall& call) {
  call.params.resize(3);
  Values& values = call.interp.Vals();
  const int32_t distance = values.IntParam(call.params[1]);  // an empty item gives 0
  const std::string verb = LowerAscii(call.params[0]);
  Desktop& desktop = call.interp.Platform();
  int32_t x = 0, y = 0;
  desktop.CursorPos(x, y);
  if (verb == "up") {
    desktop.MoveCursor(x, Offset(y, -static_cast<int64_t>(distance)));
  } else if (verb == "right") {
    desktop.MoveCursor(Offset(x, distance), y);
  } else if (verb == "down") {
    desktop.MoveCursor(x, Offset(y, distance));
  } else if (verb == "left") {
    desktop.MoveCursor(Offset(x, -static_cast<int64_t>(distance)), y);
  } else if (verb == "pos") {
    const int32_t newX = values.IntParam(call.params[1]);
    desktop.MoveCursor(newX, values.IntParam(call.params[2]));
  } else if (verb == "leftclk") {
    desktop.MouseButtons(kLeftDown | kLeftUp);
  } else if (verb == "rightclk") {
    desktop.MouseButtons(kRightDown | kRightUp);
  } else if (verb == "dblclk") {
    desktop.MouseButtons(kLeftDown | kLeftUp);
    desktop.MouseButtons(kLeftDown | kLeftUp);
  }
}

void Commands::SendVKey(CommandCall& call) {
  const int32_t key = call.interp.Vals().IntParam(call.params[0]);
  const int32_t mode = call.interp.Vals().IntParam(call.params[1]);
  if (mode < 0 || mode > 2) return;  // a mode that sends nothing checks nothing
  CheckByte(key);
  PressAndRelease(call.interp.Platform(), static_cast<uint32_t>(key), mode >= 1, mode != 1);
}

void Commands::SendText(CommandCall& call) {
  const std::string text = call.interp.Vals().StrParam(call.params[0]);
  Desktop& desktop = call.interp.Platform();
  // The character code is the key code: no shift is added, so letters type in the
  // keyboard's current case and other characters press the key of that code.
  for (char c : text) {
    uint32_t key = static_cast<unsigned char>(c);
    if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
    PressAndRelease(desktop, key, true, true);
  }
}

void Commands::GetKeyState(CommandCall& call) {
  const int32_t key = call.interp.Vals().IntParam(call.params[0]);
  const uint16_t state = static_cast<uint16_t>(call.interp.Platform().KeyState(key));
  call.interp.Vals().SetResult((state & 0x8000) ? 1 : 0);
}

void Commands::SetKeyState(CommandCall& call) {
  Desktop& desktop = call.interp.Platform();
  std::string table = desktop.ReadKeyTable();
  const int32_t value = call.interp.Vals().IntParam(call.params[1]);
  const int32_t key = call.interp.Vals().IntParam(call.params[0]);
  CheckByte(value);
  CheckByte(key);
  table.resize(256);
  table[static_cast<size_t>(key)] = static_cast<char>(value);
  desktop.WriteKeyTable(table);
}
