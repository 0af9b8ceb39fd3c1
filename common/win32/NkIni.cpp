/*
 * Each TNkIni call goes straight to the system's private-profile functions for FileName. Integers
 * and booleans are stored as decimal text through ReadString and WriteString. The destructor
 * flushes the system's cache of the file.
 */
#include "common/win32/NkIni.h"

#include <windows.h>

#include "common/NkIniValues.h"

TNkIni::~TNkIni() {
  // A write with no section, key or value flushes the system's cache of the file.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, FileName.c_str());
}

std::string TNkIni::ReadString(const std::string& section, const std::string& key,
                               const std::string& def) const {
  char buffer[4096];
  const DWORD copied = GetPrivateProfileStringA(section.c_str(), key.c_str(), def.c_str(), buffer,
                                                sizeof buffer, FileName.c_str());
  // GetPrivateProfileStringA answers the count copied without its null; the bound keeps the string
  // within the buffer.
  return std::string(buffer, copied < sizeof buffer ? copied : sizeof buffer - 1);
}

bool TNkIni::WriteString(const std::string& section, const std::string& key, const std::string& value) const {
  return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), FileName.c_str()) != 0;
}

int32_t TNkIni::ReadInteger(const std::string& section, const std::string& key, int32_t def) const {
  // Reads with an empty default, so a missing key and a value that ParseIniInteger rejects both
  // give def.
  return ParseIniInteger(ReadString(section, key, "")).value_or(def);
}

bool TNkIni::WriteInteger(const std::string& section, const std::string& key, int32_t value) const {
  return WriteString(section, key, std::to_string(value));
}

bool TNkIni::ReadBool(const std::string& section, const std::string& key, bool def) const {
  // def becomes 1 or 0 before the read, so a missing key passes that number to IniBoolFromInteger.
  return IniBoolFromInteger(ReadInteger(section, key, def ? 1 : 0));
}

bool TNkIni::WriteBool(const std::string& section, const std::string& key, bool value) const {
  // Stored as 1 or 0, the text that ReadBool reads back as an integer.
  return WriteInteger(section, key, value ? 1 : 0);
}

bool TNkIni::DeleteKey(const std::string& section, const std::string& key) const {
  // A null value deletes the key.
  return WritePrivateProfileStringA(section.c_str(), key.c_str(), nullptr, FileName.c_str()) != 0;
}
