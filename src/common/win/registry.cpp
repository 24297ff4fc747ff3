/*
 * Wraps registry calls behind RegKey, which owns its HKEY. Open and Create hand back an empty key
 * on failure, and every read, write and listing first checks Valid, so a failed open flows through
 * as nullopt, false or an empty list.
 */
#include "registry.h"

namespace menuvo::win {

RegKey RegKey::Open(HKEY root, const std::wstring& subKey, REGSAM access) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, subKey.c_str(), 0, access, &key) != ERROR_SUCCESS) return RegKey();
  return RegKey(key);
}

RegKey RegKey::Create(HKEY root, const std::wstring& subKey, REGSAM access) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(root, subKey.c_str(), 0, nullptr, 0, access, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return RegKey();
  return RegKey(key);
}

std::optional<uint32_t> RegKey::ReadDword(const wchar_t* name) const {
  if (!Valid()) return std::nullopt;
  DWORD type = 0, value = 0, size = sizeof(value);
  // Rejects any value that is not exactly a four-byte REG_DWORD.
  if (RegQueryValueExW(key_.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof(value))
    return std::nullopt;
  return value;
}

std::optional<std::vector<uint8_t>> RegKey::ReadBinary(const wchar_t* name,
                                                       size_t maxBytes) const {
  if (!Valid()) return std::nullopt;
  DWORD type = 0, size = 0;
  // The first query only asks for the size, refused above maxBytes; if the value grows before the
  // second query that read fails, and if it shrinks the vector is cut to the size returned.
  if (RegQueryValueExW(key_.Get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      size > maxBytes)
    return std::nullopt;
  std::vector<uint8_t> data(size);
  if (RegQueryValueExW(key_.Get(), name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
    return std::nullopt;
  data.resize(size);
  return data;
}

std::optional<std::wstring> RegKey::ReadString(const wchar_t* name) const {
  if (!Valid()) return std::nullopt;
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key_.Get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ) || size > (1u << 20))
    return std::nullopt;
  // One spare character guarantees a terminator even for a value stored without one: a 10-byte
  // value gets a 6-character buffer, offered as 12 bytes.
  std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
  size = DWORD(value.size() * sizeof(wchar_t));
  if (RegQueryValueExW(key_.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                       &size) != ERROR_SUCCESS)
    return std::nullopt;
  value.resize(size / sizeof(wchar_t));
  // Cuts at the first null, which drops the stored terminator and anything after an embedded null.
  const size_t end = value.find(L'\0');
  if (end != std::wstring::npos) value.resize(end);
  return value;
}

bool RegKey::WriteDword(const wchar_t* name, uint32_t value) const {
  return Valid() && RegSetValueExW(key_.Get(), name, 0, REG_DWORD,
                                   reinterpret_cast<const BYTE*>(&value),
                                   sizeof(value)) == ERROR_SUCCESS;
}

bool RegKey::WriteString(const wchar_t* name, const std::wstring& value) const {
  // The byte count includes the terminator: "ab" is written as 6 bytes.
  return Valid() && RegSetValueExW(key_.Get(), name, 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(value.c_str()),
                                   DWORD((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool RegKey::WriteBinary(const wchar_t* name, const void* data, size_t size) const {
  return Valid() && RegSetValueExW(key_.Get(), name, 0, REG_BINARY,
                                   static_cast<const BYTE*>(data), DWORD(size)) == ERROR_SUCCESS;
}

bool RegKey::DeleteValue(const wchar_t* name) const {
  return Valid() && RegDeleteValueW(key_.Get(), name) == ERROR_SUCCESS;
}

std::vector<std::wstring> RegKey::ValueNames() const {
  std::vector<std::wstring> names;
  if (!Valid()) return names;
  // 16384 characters hold the longest value name the registry allows plus its terminator.
  wchar_t buffer[16384];
  for (DWORD index = 0;; ++index) {
    DWORD length = DWORD(std::size(buffer));
    const LONG result =
        RegEnumValueW(key_.Get(), index, buffer, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_NO_MORE_ITEMS) break;
    // An entry that cannot be read is skipped and enumeration goes on with the next index.
    if (result != ERROR_SUCCESS) continue;
    names.emplace_back(buffer, length);
  }
  return names;
}

std::vector<std::wstring> RegKey::SubKeyNames() const {
  std::vector<std::wstring> names;
  if (!Valid()) return names;
  // Key names are limited to 255 characters, so 256 fits any of them with its terminator.
  wchar_t buffer[256];
  for (DWORD index = 0;; ++index) {
    DWORD length = DWORD(std::size(buffer));
    const LONG result =
        RegEnumKeyExW(key_.Get(), index, buffer, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS) continue;
    names.emplace_back(buffer, length);
  }
  return names;
}

bool DeleteRegTree(HKEY root, const std::wstring& subKey) {
  const LONG result = RegDeleteTreeW(root, subKey.c_str());
  // A key that is already missing counts as deleted; the extra RegDeleteKeyW targets the key
  // itself and its result is ignored.
  if (result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND) {
    RegDeleteKeyW(root, subKey.c_str());
    return true;
  }
  return false;
}

}  // namespace menuvo::win
