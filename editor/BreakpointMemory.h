// The breakpoints of the recent files, kept in Kelvar.ini between sessions: section
// "[Breakpoints]", one key per file ("File1" onwards, in the recent files' order), each value
// the lines (counted from 1) and the file's full path: "3,7,12|C:\Scripts\backup.kvs".
#pragma once

#include <string>
#include <vector>

#include "editor/SettingsStore.h"

class BreakpointMemory {
 public:
  static constexpr const char* kSection = "Breakpoints";
  // Lines beyond this many per file are not kept: a file marked all over is no use to keep.
  static constexpr size_t kLineLimit = 1000;

  // The lines of a file (counted from 1, sorted), empty when none are kept; the path's
  // letter case does not count, as Windows compares paths.
  std::vector<int> Lines(const std::string& path) const;
  // Keeps a file's lines (none: forgets the file).
  void Set(const std::string& path, std::vector<int> lines);

  // Entries that do not read are skipped.
  void Load(SettingsStore& store);
  // Writes the entries of the files in `recent` only, in its order, and removes the keys it
  // no longer needs.
  void Save(SettingsStore& store, const std::vector<std::string>& recent) const;

 private:
  struct Entry {
    std::string path;
    std::vector<int> lines;
  };
  const Entry* Find(const std::string& path) const;
  std::vector<Entry> entries_;
};
