/*
 * Turns a stop-key text into RegisterHotKey modifier bits and a virtual-key code, and back.
 * ParseHotKey splits the text at each '+' and takes every part before the last as a modifier from
 * kModifiers. It hands the last part to KeyCode, which tries a single letter or digit, then F1 to
 * F24, then kNamedKeys, then a decimal code. HotKeyText tries the same cases in the same order, so
 * a parsed key reads back in one spelling: "control+f5" becomes "Ctrl+F5", and "Break" becomes
 * "Pause".
 */
#include "editor/HotKey.h"

#include <cctype>

#include "common/NkStrings.h"

namespace {

struct NamedKey {
  const char* name;
  uint32_t code;
};

// Keys that have a name of their own; letters, digits and F1 to F24 are worked out.
constexpr NamedKey kNamedKeys[] = {
    {"Pause", 0x13}, {"Break", 0x13}, {"ScrollLock", 0x91}, {"Insert", 0x2D},      {"Delete", 0x2E},
    {"Home", 0x24},  {"End", 0x23},   {"PageUp", 0x21},     {"PageDown", 0x22},    {"Escape", 0x1B},
    {"Space", 0x20}, {"Tab", 0x09},   {"Enter", 0x0D},      {"Backspace", 0x08},   {"Left", 0x25},
    {"Up", 0x26},    {"Right", 0x27}, {"Down", 0x28},       {"PrintScreen", 0x2C}, {"NumLock", 0x90},
    {"Apps", 0x5D},
};

struct NamedModifier {
  const char* name;
  uint32_t bit;
};

constexpr NamedModifier kModifiers[] = {
    {"Ctrl", kHotKeyControl}, {"Control", kHotKeyControl}, {"Alt", kHotKeyAlt},
    {"Shift", kHotKeyShift},  {"Win", kHotKeyWin},
};

bool KeyCode(std::string_view name, uint32_t& code) {
  if (name.size() == 1) {
    // Letters and digits are their own virtual-key codes in upper case: "s" gives 'S', 0x53.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      code = static_cast<unsigned char>(c);
      return true;
    }
    return false;
  }
  // Only "F" with one or two more characters is tried as a function key, and it must be digits
  // from 1 to 24: "F5" gives 0x70 + 5 - 1 = 0x74, while "F0" and "F25" fail.
  if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
    int number = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return false;
      number = number * 10 + (c - '0');
    }
    if (number < 1 || number > 24) return false;
    code = 0x70 + static_cast<uint32_t>(number) - 1;
    return true;
  }
  for (const NamedKey& key : kNamedKeys)
    if (EqualsNoCaseAscii(name, key.name)) {
      code = key.code;
      return true;
    }
  // A virtual-key code in decimal, for keys without a name here.
  uint32_t number = 0;
  for (char c : name) {
    // The check comes before each digit is added, so the number stays at most 2559 and cannot
    // overflow on a long run of digits; "0" and codes above 254 are refused after the loop.
    if (c < '0' || c > '9' || number > 255) return false;
    number = number * 10 + static_cast<uint32_t>(c - '0');
  }
  if (number < 1 || number > 254) return false;
  code = number;
  return true;
}

}  // namespace

bool ParseHotKey(std::string_view text, HotKey& key) {
  HotKey parsed;
  const std::string whole = TrimBlanks(text);
  std::string_view rest = whole;
  for (;;) {
    const size_t plus = rest.find('+');
    // A "+" at the very end is the key itself only as a name, which it has none of here.
    const std::string part = TrimBlanks(rest.substr(0, plus));
    if (part.empty()) return false;
    if (plus == std::string_view::npos) {
      // The result goes through the local `parsed`, so `key` is written only when the whole text
      // parses.
      if (!KeyCode(part, parsed.virtualKey)) return false;
      key = parsed;
      return true;
    }
    bool known = false;
    for (const NamedModifier& modifier : kModifiers)
      if (EqualsNoCaseAscii(part, modifier.name)) {
        parsed.modifiers |= modifier.bit;
        known = true;
      }
    if (!known) return false;
    rest = rest.substr(plus + 1);
  }
}

HotKey DefaultStopKey() {
  HotKey key;
  // The result is not checked. "Pause" is in kNamedKeys, so the key gets code 0x13 and no
  // modifiers.
  ParseHotKey(kDefaultStopKey, key);
  return key;
}

std::string HotKeyText(const HotKey& key) {
  std::string text;
  if (key.modifiers & kHotKeyControl) text += "Ctrl+";
  if (key.modifiers & kHotKeyAlt) text += "Alt+";
  if (key.modifiers & kHotKeyShift) text += "Shift+";
  if (key.modifiers & kHotKeyWin) text += "Win+";
  const uint32_t code = key.virtualKey;
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return text + static_cast<char>(code);
  // 0x70 to 0x87 are the 24 codes KeyCode gives F1 to F24; for example, 0x74 reads as "F5".
  if (code >= 0x70 && code <= 0x87) return text + "F" + std::to_string(code - 0x70 + 1);
  // The first table entry with the code wins, so 0x13 always reads as "Pause", never "Break".
  for (const NamedKey& named : kNamedKeys)
    if (named.code == code) return text + named.name;
  // A code without a name comes back in decimal, which KeyCode accepts again for 1 to 254.
  return text + std::to_string(code);
}
