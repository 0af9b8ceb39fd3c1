// Where the editor keeps what it remembers between sessions (its run settings, the main
// window's place, the recent files): named texts in sections, as an INI file holds them.
// Numbers and truth values are read from the texts by the INI wrapper's rules, so every
// store reads them alike.
#pragma once

#include <cstdint>
#include <string>

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Empty for a key the store does not hold.
  virtual std::string ReadString(const std::string& section, const std::string& key) = 0;
  // Failures are not reported: the settings are a convenience.
  virtual void WriteString(const std::string& section, const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& section, const std::string& key) = 0;

  // `def` when the key is missing or its text is not a number.
  int32_t ReadInteger(const std::string& section, const std::string& key, int32_t def);
  bool ReadBool(const std::string& section, const std::string& key, bool def);
  void WriteInteger(const std::string& section, const std::string& key, int32_t value);
  void WriteBool(const std::string& section, const std::string& key, bool value);
};
