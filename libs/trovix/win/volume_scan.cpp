/*
 * Fills an IndexBuilder from one root. ScanRoot turns '/' into '\', rejects anything that is not
 * an existing directory and registers the root. It then tries EnumerateVolume, which works only
 * for a whole NTFS volume root it can open. That function reads every file record through
 * FSCTL_ENUM_USN_DATA into a UsnTree and hands the tree to the builder only at the end. Otherwise
 * ScanRoot falls back to WalkDirectories, an iterative depth-first listing that keeps an explicit
 * stack of folders still to visit.
 */
#include "volume_scan.h"

#include <windows.h>
#include <winioctl.h>

#include <vector>

#include "common/win/files.h"
#include "common/win/handles.h"
#include "usn_records.h"
#include "usn_tree.h"

namespace trovix::win {
namespace {

using menuvo::win::UniqueFile;
using menuvo::win::UniqueFind;

int64_t UnixSeconds(const FILETIME& t) {
  // FILETIME splits a 64-bit count of 100-nanosecond ticks into two 32-bit halves; the halves are
  // joined before conversion.
  const int64_t ticks = int64_t((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime);
  return FileTimeToUnixSeconds(ticks);
}

// "C:\" or "C:" (a whole volume) -> 'C'; anything else -> 0.
wchar_t VolumeLetter(const std::wstring& root) {
  // The size check short-circuits before root[1] or root[2] is read. For example, "c:" and "C:\"
  // give 'C', while "C:\Data" and "\\srv" give 0.
  const bool shape = (root.size() == 2 || (root.size() == 3 && root[2] == L'\\')) && root[1] == L':';
  return shape && iswalpha(root[0]) ? wchar_t(towupper(root[0])) : 0;
}

// Long paths: the walk uses the \\?\ form for drive paths so deep trees are not cut off.
std::wstring LongForm(const std::wstring& path) {
  // "C:\Data" becomes "\\?\C:\Data"; UNC and relative paths pass through unchanged.
  if (path.size() >= 2 && path[1] == L':') return L"\\\\?\\" + path;
  return path;
}

}  // namespace

size_t WalkDirectories(const std::wstring& root, FolderId rootFolder, IndexBuilder& builder) {
  std::vector<std::pair<std::wstring, FolderId>> pending{
      {menuvo::win::IncludeTrailingBackslash(LongForm(root)), rootFolder}};
  size_t added = 0;
  WIN32_FIND_DATAW data;
  while (!pending.empty()) {
    // The pair is moved out before pop_back destroys it, so folder stays valid during the whole
    // listing.
    const auto [folder, id] = std::move(pending.back());
    pending.pop_back();
    UniqueFind find(FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &data,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    // A folder that cannot be listed, for example because access is denied, is skipped; its own
    // entry is already in the builder.
    if (!find) continue;
    do {
      const wchar_t* name = data.cFileName;
      // Skips only "." and ".."; names such as ".git" or "..x" are kept.
      if (name[0] == L'.' && (!name[1] || (name[1] == L'.' && !name[2]))) continue;
      EntryInfo entry;
      entry.name = std::u16string_view(reinterpret_cast<const char16_t*>(name), wcslen(name));
      entry.parent = id;
      entry.attributes = data.dwFileAttributes;
      entry.size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
      entry.lastWrite = UnixSeconds(data.ftLastWriteTime);
      // A result other than kNoFolder is the id under which this entry's children are added, so
      // the entry is queued for listing unless it is a reparse point.
      const FolderId sub = builder.Add(entry);
      ++added;
      if (sub != kNoFolder && !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        pending.emplace_back(folder + name + L"\\", sub);
    } while (FindNextFileW(find.Get(), &data));
  }
  // The count covers every entry added under the root, not the root itself.
  return added;
}

bool EnumerateVolume(const std::wstring& volumeRoot, FolderId rootFolder, IndexBuilder& builder) {
  const wchar_t letter = VolumeLetter(volumeRoot);
  if (!letter) return false;
  const std::wstring rootPath = std::wstring(1, letter) + L":\\";
  wchar_t fileSystem[MAX_PATH + 1] = {};
  if (!GetVolumeInformationW(rootPath.c_str(), nullptr, 0, nullptr, nullptr, nullptr, fileSystem,
                             MAX_PATH + 1) ||
      _wcsicmp(fileSystem, L"NTFS") != 0)
    return false;
  // Opening \\.\C: needs rights that an ordinary process may lack. The root directory is opened
  // with no access rights, and FILE_FLAG_BACKUP_SEMANTICS is required to open a directory at all.
  UniqueFile volume(CreateFileW((L"\\\\.\\" + std::wstring(1, letter) + L":").c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  UniqueFile rootDir(CreateFileW(rootPath.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!volume || !rootDir || !GetFileInformationByHandle(rootDir.Get(), &info)) return false;
  // The root directory's 64-bit file index identifies the root among the enumerated records.
  const FileId rootId{(uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow, 0};

  UsnTree tree;
  MFT_ENUM_DATA request{};  // version 0 of the request: records come as USN_RECORD_V2
  // HighUsn at its maximum and a StartFileReferenceNumber of zero request every record on the
  // volume from the start.
  request.HighUsn = MAXLONGLONG;
  std::vector<uint8_t> buffer(1 << 20);
  for (;;) {
    DWORD got = 0;
    if (!DeviceIoControl(volume.Get(), FSCTL_ENUM_USN_DATA, &request, sizeof request,
                         buffer.data(), DWORD(buffer.size()), &got, nullptr)) {
      // ERROR_HANDLE_EOF marks the end of the enumeration, not a failure.
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      return false;  // no journal or no rights: the caller walks the folders instead
    }
    uint64_t next = 0;
    if (!ParseUsnBuffer(buffer.data(), got, next, [&](const UsnRecord& r) { tree.Add(r); }))
      return false;
    // Stops if the reference number to continue from does not advance, which would otherwise
    // repeat the same batch forever.
    if (next <= uint64_t(request.StartFileReferenceNumber)) break;
    request.StartFileReferenceNumber = DWORDLONG(next);
  }
  // Hands over the root folder and the root's file id only after the whole loop has succeeded.
  tree.Feed(builder, rootFolder, rootId);
  return true;
}

ScanMethod ScanRoot(const std::wstring& given, IndexBuilder& builder) {
  // Roots may be written with forward slashes; the \\?\ form used by the walk takes
  // backslashes only.
  std::wstring root = given;
  // For example, "C:/" becomes "C:\", which VolumeLetter accepts.
  for (wchar_t& c : root)
    if (c == L'/') c = L'\\';
  if (root.empty()) return ScanMethod::None;
  const DWORD attributes = GetFileAttributesW(root.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    return ScanMethod::None;
  // The root is added before either method runs, so both hang their entries under the same folder
  // id.
  const FolderId folder = builder.AddRoot(U16(root));
  // The enumeration feeds the builder only after it has read the whole volume, so a failure
  // leaves nothing behind and the walk starts clean.
  if (EnumerateVolume(root, folder, builder)) return ScanMethod::VolumeEnumeration;
  WalkDirectories(root, folder, builder);
  return ScanMethod::DirectoryWalk;
}

}  // namespace trovix::win
