// A small wrapper around the system's private-profile functions: named values in an INI
// file, read and written straight through, with no copy of its own.
#pragma once

#include <cstdint>
#include <string>

class TNkIni {
 public:
  // The file is not touched until the first read or write.
  explicit TNkIni(std::string fileName) : FileName(std::move(fileName)) {}
  // Asks the system to write its cached copy of the file to disk.
  virtual ~TNkIni();
  TNkIni(const TNkIni&) = delete;
  TNkIni& operator=(const TNkIni&) = delete;

  // At most 4095 characters of a stored value are read.
  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
  bool WriteString(const std::string& section, const std::string& key, const std::string& value) const;
  int32_t ReadInteger(const std::string& section, const std::string& key, int32_t def) const;
  bool WriteInteger(const std::string& section, const std::string& key, int32_t value) const;
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;
  bool WriteBool(const std::string& section, const std::string& key, bool value) const;
  // Removes the key and its value; true when the key is gone.
  bool DeleteKey(const std::string& section, const std::string& key) const;

  const std::string FileName;
};
