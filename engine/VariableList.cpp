/*
 * Keeps variables as "name=value" lines in order. An index maps each upper-cased name to the first
 * line that carries it, and the length of the longest indexed name is kept beside it. Set rewrites
 * the indexed line or appends a new one. Append adds raw lines that may repeat a name. Remove
 * erases a line and rebuilds the whole index, because every later line's position moves.
 */
#include "engine/VariableList.h"

#include <algorithm>

#include "common/NkAnsiCase.h"
#include "common/NkScriptError.h"
#include "engine/Limits.h"

void CheckTextLength(size_t length) {
  if (length > kMaxTextValue)
    throw ScriptError("The text is too long: a text may hold at most " + std::to_string(kMaxTextValue) +
                      " characters.");
}

// The line is cut at the first "=", and a line without one is all name. S="ab" gives name S and
// text ab, marked as text. A lone quote after "=" stays a raw value.
VariableView ViewOfLine(std::string_view line) {
  VariableView view;
  const size_t equals = line.find('=');
  view.name = line.substr(0, equals);
  if (equals == std::string_view::npos) return view;
  view.value = line.substr(equals + 1);
  if (view.value.size() >= 2 && view.value.front() == '"' && view.value.back() == '"') {
    view.text = true;
    view.value = view.value.substr(1, view.value.size() - 2);
  }
  return view;
}

std::string VariableList::Key(std::string_view name) { return AnsiUpperCase(name); }

std::optional<std::string_view> VariableList::Find(std::string_view name) const {
  // No indexed name is longer, so such a lookup skips the case folding. The returned view points
  // into the stored line and holds only until the list next changes.
  if (name.size() > longestName_) return std::nullopt;
  auto it = firstLine_.find(Key(name));
  if (it == firstLine_.end()) return std::nullopt;
  const Entry& entry = lines_[it->second];
  return std::string_view(entry.text).substr(entry.valueStart);
}

std::string VariableList::Get(std::string_view name) const {
  // An unknown name and an empty value both give "".
  auto value = Find(name);
  return value ? std::string(*value) : std::string();
}

void VariableList::IndexLine(size_t index) {
  const Entry& entry = lines_[index];
  if (entry.valueStart == std::string::npos) return;  // a line without "=" has no name
  longestName_ = std::max(longestName_, entry.valueStart - 1);
  // emplace keeps an existing key. Of two lines whose names fold alike, such as "a=1" and then
  // "A=2", the first is the one found.
  firstLine_.emplace(Key(std::string_view(entry.text).substr(0, entry.valueStart - 1)), index);
}

void VariableList::Append(std::string_view line) {
  size_t eq = line.find('=');
  lines_.push_back({std::string(line), eq == std::string_view::npos ? std::string::npos : eq + 1});
  IndexLine(lines_.size() - 1);
}

void VariableList::Set(std::string_view name, std::string_view value) {
  // A text value is stored with its two quotes.
  if (value.size() > 2) CheckTextLength(value.size() - 2);
  std::string text;
  text.reserve(name.size() + 1 + value.size());
  text.append(name).append(1, '=').append(value);
  std::string key = Key(name);
  auto it = firstLine_.find(key);
  if (it == firstLine_.end()) {
    const size_t eq = text.find('=');
    lines_.push_back({std::move(text), eq + 1});
    // A name with "=" in it is cut there when read back: index the name the line has.
    if (eq == name.size()) {
      longestName_ = std::max(longestName_, name.size());
      firstLine_.emplace(std::move(key), lines_.size() - 1);
    } else {
      IndexLine(lines_.size() - 1);
    }
    return;
  }
  // The new name folds to the same key, so the index stays right.
  Entry& entry = lines_[it->second];
  entry.valueStart = text.find('=') + 1;
  entry.text = std::move(text);
}

void VariableList::Remove(std::string_view name) {
  auto it = firstLine_.find(Key(name));
  if (it == firstLine_.end()) return;
  // After the rebuild, a later line that repeated the removed name becomes the one found, and
  // longestName_ can shrink.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(it->second));
  firstLine_.clear();
  longestName_ = 0;
  for (size_t i = 0; i < lines_.size(); ++i) IndexLine(i);
}
