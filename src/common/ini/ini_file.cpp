#include "common/ini/ini_file.h"

#include <windows.h>

#include "common/win/files.h"
#include "common/win/handles.h"

namespace menuvo::ini {

namespace {

constexpr int kFolderRounds = 101;
// Values are read into a buffer that grows until the text fits, up to this many characters.
constexpr DWORD kFirstBuffer = 2048;
constexpr DWORD kLargestBuffer = 64u * 1024 * 1024;

void MakeFolderExist(const std::wstring& folder) {
  if (folder.empty()) return;
  for (int round = 0; round < kFolderRounds; ++round) {
    if (win::DirectoryExists(folder)) return;
    win::ForceDirectories(folder);
  }
}

void ClearReadOnly(const std::wstring& fileName) {
  const DWORD attributes = GetFileAttributesW(fileName.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  if (attributes & FILE_ATTRIBUTE_READONLY)
    SetFileAttributesW(fileName.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Runs a profile read that copies into a buffer and reports how much it copied; a result of
// size - truncatedGap means the buffer was too small, so it is doubled and the read repeated.
template <typename Fill>
std::wstring ReadGrowing(DWORD truncatedGap, Fill fill) {
  std::wstring buffer(kFirstBuffer, L'\0');
  for (;;) {
    const DWORD size = DWORD(buffer.size());
    const DWORD copied = fill(buffer.data(), size);
    if (copied + truncatedGap < size || size >= kLargestBuffer) {
      buffer.resize(std::min(copied, size));
      return buffer;
    }
    buffer.assign(size_t(size) * 2, L'\0');
  }
}

// Splits a list of texts each ended by a null character.
std::vector<std::wstring> SplitNullList(const std::wstring& list) {
  std::vector<std::wstring> items;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find(L'\0', start);
    if (end == std::wstring::npos) end = list.size();
    if (end == start) break;
    items.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

// A line break inside a name or value would spill into new lines of the file and be read
// back as other keys or sections, so such writes are refused.
bool FitsOnOneLine(const std::wstring& text) {
  return text.find_first_of(L"\r\n") == std::wstring::npos;
}

// The profile functions write a new file in the system code page, where a later value
// outside it (a picture path, a library folder) would be stored as "?". A file that starts
// with a UTF-16 byte-order mark is kept in UTF-16 by them, so a file we create gets one.
// CREATE_NEW leaves an existing file, and its encoding, alone.
void CreateAsUtf16(const std::wstring& fileName) {
  win::UniqueFile file(CreateFileW(fileName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;
  static const char kUtf16Bom[] = {'\xFF', '\xFE'};
  DWORD written = 0;
  WriteFile(file.Get(), kUtf16Bom, sizeof kUtf16Bom, &written, nullptr);
}

}  // namespace

TIniFile::TIniFile(std::wstring fileName) : fileName_(std::move(fileName)) {
  MakeFolderExist(win::ExtractFileDir(fileName_));
  ClearReadOnly(fileName_);
}

std::wstring TIniFile::ReadString(const std::wstring& section, const std::wstring& key,
                                  const std::wstring& def) const {
  // A marker default tells a missing key from a present empty one without a second call.
  static const wchar_t kMissing[] = L"\x1\x2missing\x2\x1";
  std::wstring value = ReadGrowing(1, [&](wchar_t* buffer, DWORD size) {
    return GetPrivateProfileStringW(section.c_str(), key.c_str(), kMissing, buffer, size,
                                    fileName_.c_str());
  });
  return value == kMissing ? def : value;
}

void TIniFile::WriteString(const std::wstring& section, const std::wstring& key,
                           const std::wstring& value) {
  if (!FitsOnOneLine(section) || !FitsOnOneLine(key) || !FitsOnOneLine(value)) return;
  CreateAsUtf16(fileName_);
  WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), fileName_.c_str());
}

std::vector<std::wstring> TIniFile::ReadSection(const std::wstring& section) const {
  return SplitNullList(ReadGrowing(2, [&](wchar_t* buffer, DWORD size) {
    return GetPrivateProfileStringW(section.c_str(), nullptr, L"", buffer, size,
                                    fileName_.c_str());
  }));
}

std::vector<std::wstring> TIniFile::ReadSections() const {
  return SplitNullList(ReadGrowing(2, [&](wchar_t* buffer, DWORD size) {
    return GetPrivateProfileSectionNamesW(buffer, size, fileName_.c_str());
  }));
}

std::vector<std::wstring> TIniFile::ReadSectionValues(const std::wstring& section) const {
  std::vector<std::wstring> lines;
  for (const std::wstring& key : ReadSection(section))
    lines.push_back(key + L"=" + ReadString(section, key, std::wstring()));
  return lines;
}

void TIniFile::EraseSection(const std::wstring& section) {
  WritePrivateProfileStringW(section.c_str(), nullptr, nullptr, fileName_.c_str());
}

void TIniFile::DeleteKey(const std::wstring& section, const std::wstring& key) {
  WritePrivateProfileStringW(section.c_str(), key.c_str(), nullptr, fileName_.c_str());
}

void TIniFile::UpdateFile() {
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, fileName_.c_str());
}

}  // namespace menuvo::ini
