/*
 * Loads one language file from a folder into an INI reader and answers text look-ups from it.
 * Names from settings pass IsPlainName so they stay inside the folder. LoadLanguage picks the
 * requested name or the fallback. LoadFile replaces every text, then keeps the display name and a
 * copy of the message section prefix + "_M" for GetMessage.
 */
#include "common/language/language.h"

#include "common/win/files.h"

namespace menuvo::language {

namespace {

// Language files are small; anything larger is not one.
constexpr uint64_t kLargestFile = 64ull * 1024 * 1024;

// The name comes from the settings file: it may name a file in the language folder and
// nothing outside it.
bool IsPlainName(const std::wstring& name) {
  // Empty names and the two dot names are refused outright.
  if (name.empty() || name == L"." || name == L"..") return false;
  for (wchar_t c : name) {
    // Control characters, both slashes and the colon are refused, so no drive, stream or subfolder
    // can be named; for example "..\x" fails on its backslash.
    if (c < L' ' || c == L'\\' || c == L'/' || c == L':') return false;
  }
  return true;
}

}  // namespace

TLanguage::TLanguage(std::wstring prefix)
    : TLanguage(std::move(prefix), win::ExeFolder() + L"Language") {}

TLanguage::TLanguage(std::wstring prefix, std::wstring folder)
    : prefix_(std::move(prefix)), folder_(std::move(folder)) {}

TLanguage TLanguage::CreateIn(std::wstring prefix, std::wstring folder) {
  return TLanguage(std::move(prefix), std::move(folder));
}

std::wstring TLanguage::FilePath(const std::wstring& name) const {
  return win::IncludeTrailingBackslash(folder_) + name + L".lng";
}

bool TLanguage::Available(const std::wstring& name) const {
  return IsPlainName(name) && win::FileExists(FilePath(name));
}

void TLanguage::LoadLanguage(const std::wstring& name) {
  const std::wstring chosen = Available(name) ? name : std::wstring(kFallbackLanguage);
  // When neither the name nor the fallback can be loaded, nothing is cleared.
  if (!Available(chosen)) return;
  LoadFile(chosen);
}

void TLanguage::LoadFile(const std::wstring& name) {
  currentName_ = name;
  displayName_.clear();
  // The texts are cleared before reading, so an unreadable or oversized file leaves nothing of the
  // previous language, and every look-up then returns its default.
  texts_.Clear();
  if (const auto bytes = win::ReadFileBytes(FilePath(name), kLargestFile))
    texts_.LoadFromBytes(*bytes);
  // A file without [Main] DisplayName shows under its file name.
  displayName_ = ReadText(L"Main", L"DisplayName", currentName_);
  const ini::IniSection* section = texts_.Section(prefix_ + L"_M");
  // A missing section leaves an empty one, so every GetMessage returns its default.
  messages_ = section ? *section : ini::IniSection();
}

std::wstring TLanguage::GetMessage(const std::wstring& key, const std::wstring& def) const {
  const std::wstring* text = messages_.Find(key);
  return text ? *text : def;
}

std::wstring TLanguage::GetMessage(const MessageText& message) const {
  return GetMessage(std::wstring(message.key), std::wstring(message.text));
}

std::wstring TLanguage::ReadText(const std::wstring& section, const std::wstring& key,
                                 const std::wstring& def) const {
  return texts_.ReadString(section, key, def);
}

}  // namespace menuvo::language
