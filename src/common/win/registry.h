#pragma once
// Registry access through owned keys. Every read returns nullopt when the key or value is
// missing or of another type; writes return false on failure and never throw.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/win/handles.h"

namespace menuvo::win {

class RegKey {
 public:
  RegKey() = default;
  // Opens an existing key; check Valid().
  static RegKey Open(HKEY root, const std::wstring& subKey, REGSAM access = KEY_READ);
  // Opens or creates a key.
  static RegKey Create(HKEY root, const std::wstring& subKey, REGSAM access = KEY_READ | KEY_WRITE);

  bool Valid() const { return key_.Valid(); }
  HKEY Get() const { return key_.Get(); }

  std::optional<uint32_t> ReadDword(const wchar_t* name) const;
  // REG_SZ or REG_EXPAND_SZ (not expanded); the text ends at the first terminator.
  std::optional<std::wstring> ReadString(const wchar_t* name) const;
  // Raw bytes of any value kind, refused above maxBytes.
  std::optional<std::vector<uint8_t>> ReadBinary(const wchar_t* name,
                                                 size_t maxBytes = 1 << 20) const;
  bool WriteDword(const wchar_t* name, uint32_t value) const;
  bool WriteString(const wchar_t* name, const std::wstring& value) const;
  bool WriteBinary(const wchar_t* name, const void* data, size_t size) const;
  bool DeleteValue(const wchar_t* name) const;

  // Names of the values and of the subkeys, in the registry's order.
  std::vector<std::wstring> ValueNames() const;
  std::vector<std::wstring> SubKeyNames() const;

 private:
  explicit RegKey(HKEY key) : key_(key) {}
  UniqueResource<RegKeyTraits> key_;
};

// Deletes a key with everything below it; true when it is gone.
bool DeleteRegTree(HKEY root, const std::wstring& subKey);

}  // namespace menuvo::win
