/*
 * Keeps the recent-file list as a vector of names, newest first and at most kLimit long. Names are
 * compared after AnsiUpperCase, so a file never shows twice. Add, Remove and Choose change the
 * list in memory. Load and Save map it to the keys "File1" to "File8" of the settings section.
 */
#include "editor/RecentFiles.h"

#include <algorithm>

#include "common/NkAnsiCase.h"

namespace {

// Keys count from 1: index 0 is "File1".
std::string KeyOf(size_t index) { return "File" + std::to_string(index + 1); }

}  // namespace

void RecentFiles::Remove(const std::string& name) {
  const std::string folded = AnsiUpperCase(name);
  names_.erase(std::remove_if(names_.begin(), names_.end(),
                              [&](const std::string& entry) { return AnsiUpperCase(entry) == folded; }),
               names_.end());
}

void RecentFiles::Add(const std::string& name) {
  if (name.empty()) return;
  // Removing the name first moves an existing entry to the top instead of duplicating it, keeping
  // the spelling just given.
  Remove(name);
  names_.insert(names_.begin(), name);
  if (names_.size() > kLimit) names_.resize(kLimit);
}

std::string RecentFiles::Choose(size_t index, const std::function<bool(const std::string&)>& exists) {
  if (index >= names_.size()) return {};
  const std::string name = names_[index];
  if (exists(name)) return name;
  // A missing file is dropped at once, so the entries after it move up one index.
  names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(index));
  return {};
}

void RecentFiles::Load(SettingsStore& store) {
  names_.clear();
  for (size_t i = 0; i < kLimit; ++i) {
    const std::string name = store.ReadString(kSection, KeyOf(i));
    if (name.empty()) continue;
    const std::string folded = AnsiUpperCase(name);
    if (std::none_of(names_.begin(), names_.end(),
                     [&](const std::string& entry) { return AnsiUpperCase(entry) == folded; }))
      names_.push_back(name);
  }
}

void RecentFiles::Save(SettingsStore& store) const {
  for (size_t i = 0; i < kLimit; ++i) {
    // Every key up to the limit is written or deleted, so entries left over from a longer list do
    // not come back on the next Load.
    if (i < names_.size())
      store.WriteString(kSection, KeyOf(i), names_[i]);
    else
      store.DeleteKey(kSection, KeyOf(i));
  }
}

std::string RecentFileCaption(size_t index, const std::string& name) {
  std::string caption = "&" + std::to_string(index + 1) + " ";
  for (char c : name) {
    // Menus read "&" as the mark of an access key, so it is doubled: entry 0 named "R&D.txt" gives
    // "&1 R&&D.txt".
    if (c == '&') caption += '&';
    caption += c;
  }
  return caption;
}
