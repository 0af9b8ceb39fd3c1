// The editor's settings store on Windows: "Kelvar.ini" beside the program, through TNkIni.
// Writes never touch the file itself: they go to a copy in the temporary folder, which takes
// the file's place in one step when the store is done, so that a crash or a kill part-way
// through a save never leaves a cut settings file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/win32/NkIni.h"
#include "editor/SettingsStore.h"

class IniSettingsStore : public SettingsStore {
 public:
  explicit IniSettingsStore(const std::string& fileName) : file_(fileName) {}
  // Commits what was written.
  ~IniSettingsStore() override;
  IniSettingsStore(const IniSettingsStore&) = delete;
  IniSettingsStore& operator=(const IniSettingsStore&) = delete;

  // Reads see the writes made so far.
  std::string ReadString(const std::string& section, const std::string& key) override;
  void WriteString(const std::string& section, const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& section, const std::string& key) override;

  // The file takes in what was written, in one step. Answers 0 (also when nothing was
  // written), or the system's error code: the file is then as it was. Later writes start a
  // new copy.
  uint32_t Commit();

 private:
  // Where writes go: the copy, made at the first write; the file itself when no copy can be
  // made, as the settings are a convenience.
  const TNkIni& Target();

  TNkIni file_;
  std::unique_ptr<TNkIni> copy_;
};

// The settings file of the editor in `programFolder` (which ends in a separator).
inline std::string SettingsFileName(const std::string& programFolder) { return programFolder + "Kelvar.ini"; }
