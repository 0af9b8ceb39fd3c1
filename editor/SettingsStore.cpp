/*
 * Builds typed reads and writes on top of the three text calls a store supplies. Integers pass
 * through ParseIniInteger and std::to_string, and truth values are stored as the integers 1 and 0.
 */
#include "editor/SettingsStore.h"

#include "common/NkIniValues.h"

int32_t SettingsStore::ReadInteger(const std::string& section, const std::string& key, int32_t def) {
  return ParseIniInteger(ReadString(section, key)).value_or(def);
}

bool SettingsStore::ReadBool(const std::string& section, const std::string& key, bool def) {
  // The default goes in as 1 or 0 and comes out through the same conversion as a stored value.
  return IniBoolFromInteger(ReadInteger(section, key, def ? 1 : 0));
}

void SettingsStore::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void SettingsStore::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteInteger(section, key, value ? 1 : 0);
}
