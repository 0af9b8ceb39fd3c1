/*
 * Keeps breakpoint lines per script path and stores them in the settings as keys File1 to File16,
 * each holding a value like "3,7,12|path". Paths compare case-insensitively after ANSI
 * upper-casing, so one file has at most one entry. Set normalizes every list: it drops lines below
 * 1 and duplicates, sorts the rest and cuts the list to kLineLimit. Load passes each parsed key
 * through Set. Save writes only the files of the recent list, in its order, and deletes the keys
 * it no longer fills.
 */
#include "editor/BreakpointMemory.h"

#include <algorithm>

#include "common/NkAnsiCase.h"

namespace {

// Enough keys for every recent file, and a few more so that a shorter list removes the rest.
constexpr int kKeySlots = 16;

std::string Key(int index) { return "File" + std::to_string(index + 1); }

bool SamePath(const std::string& a, const std::string& b) { return AnsiUpperCase(a) == AnsiUpperCase(b); }

// "3,7,12" into sorted distinct lines; false for anything else.
bool ReadLines(const std::string& text, std::vector<int>& lines) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    // An empty field, as in "3,,7" or after a trailing comma, fails the whole value. At most nine
    // digits keep the sum within int: 999999999 fits.
    if (end == at || end - at > 9) return false;
    int line = 0;
    for (size_t i = at; i < end; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      line = line * 10 + (text[i] - '0');
    }
    if (line < 1) return false;
    lines.push_back(line);
    at = end + 1;
  }
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return !lines.empty();
}

}  // namespace

const BreakpointMemory::Entry* BreakpointMemory::Find(const std::string& path) const {
  for (const Entry& entry : entries_)
    if (SamePath(entry.path, path)) return &entry;
  return nullptr;
}

std::vector<int> BreakpointMemory::Lines(const std::string& path) const {
  const Entry* entry = Find(path);
  return entry ? entry->lines : std::vector<int>();
}

void BreakpointMemory::Set(const std::string& path, std::vector<int> lines) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](const Entry& entry) { return SamePath(entry.path, path); }),
                 entries_.end());
  lines.erase(std::remove_if(lines.begin(), lines.end(), [](int line) { return line < 1; }), lines.end());
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  if (lines.size() > kLineLimit) lines.resize(kLineLimit);
  // A path with no lines left only loses its entry, so Set(path, {}) forgets that file.
  if (!path.empty() && !lines.empty()) entries_.push_back({path, std::move(lines)});
}

void BreakpointMemory::Load(SettingsStore& store) {
  entries_.clear();
  for (int i = 0; i < kKeySlots; ++i) {
    const std::string value = store.ReadString(kSection, Key(i));
    const size_t bar = value.find('|');
    // A value like "3,7|" has no path and is skipped. The path starts after the first bar, so it
    // may itself contain bars.
    if (bar == std::string::npos || bar + 1 == value.size()) continue;
    std::vector<int> lines;
    if (!ReadLines(value.substr(0, bar), lines)) continue;
    Set(value.substr(bar + 1), std::move(lines));
  }
}

void BreakpointMemory::Save(SettingsStore& store, const std::vector<std::string>& recent) const {
  int written = 0;
  for (const std::string& path : recent) {
    const Entry* entry = Find(path);
    if (!entry || written >= kKeySlots) continue;
    std::string value;
    for (int line : entry->lines) value += (value.empty() ? "" : ",") + std::to_string(line);
    store.WriteString(kSection, Key(written++), value + "|" + entry->path);
  }
  // Keys past the last one written are removed, so a list shrinking from five files to three
  // leaves no stale File4 or File5.
  for (int i = written; i < kKeySlots; ++i)
    if (!store.ReadString(kSection, Key(i)).empty()) store.DeleteKey(kSection, Key(i));
}
