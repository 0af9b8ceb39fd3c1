// The File menu's list of the scripts opened or saved last, most recent first, kept in
// Kelvar.ini as "[Recent Files]" "File1" to "File8".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/SettingsStore.h"

class RecentFiles {
 public:
  static constexpr size_t kLimit = 8;
  static constexpr const char* kSection = "Recent Files";

  const std::vector<std::string>& Names() const { return names_; }

  // Puts the name first; an entry naming the same file (letter case ignored, as Windows
  // compares paths) goes, and so does the oldest beyond the limit.
  void Add(const std::string& name);
  void Remove(const std::string& name);
  // The name at `index` when `exists` says it is still there; otherwise it is removed from
  // the list and the answer is empty.
  std::string Choose(size_t index, const std::function<bool(const std::string&)>& exists);

  // Empty and duplicate entries in the file are skipped.
  void Load(SettingsStore& store);
  // Writes "File1" onwards and removes the keys of entries the list no longer has.
  void Save(SettingsStore& store) const;

 private:
  std::vector<std::string> names_;
};

// The menu caption of entry `index` (0-based): "&1 NAME" and so on; an "&" of the name is
// doubled so that it shows as itself.
std::string RecentFileCaption(size_t index, const std::string& name);
