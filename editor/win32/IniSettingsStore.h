// The editor's settings store on Windows: "Kelvar.ini" beside the program, through TNkIni.
#pragma once

#include <string>

#include "common/win32/NkIni.h"
#include "editor/SettingsStore.h"

class IniSettingsStore : public SettingsStore {
 public:
  explicit IniSettingsStore(const std::string& fileName) : ini_(fileName) {}

  std::string ReadString(const std::string& section, const std::string& key) override {
    return ini_.ReadString(section, key, "");
  }
  void WriteString(const std::string& section, const std::string& key, const std::string& value) override {
    ini_.WriteString(section, key, value);
  }
  void DeleteKey(const std::string& section, const std::string& key) override {
    ini_.DeleteKey(section, key);
  }

 private:
  TNkIni ini_;
};

// The settings file of the editor in `programFolder` (which ends in a separator).
inline std::string SettingsFileName(const std::string& programFolder) { return programFolder + "Kelvar.ini"; }
