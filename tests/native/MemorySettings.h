// A settings store in memory, holding texts as an INI file does and noting the order of the
// keys written.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "editor/SettingsStore.h"

class MemorySettings : public SettingsStore {
 public:
  std::map<std::string, std::string> values;  // "Section/Key" -> text
  std::vector<std::string> writes;            // keys in the order written

  std::string ReadString(const std::string& section, const std::string& key) override {
    const auto it = values.find(section + "/" + key);
    return it == values.end() ? std::string() : it->second;
  }
  void WriteString(const std::string& section, const std::string& key, const std::string& value) override {
    values[section + "/" + key] = value;
    writes.push_back(key);
  }
  void DeleteKey(const std::string& section, const std::string& key) override {
    values.erase(section + "/" + key);
  }
};
