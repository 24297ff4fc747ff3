#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "common/win/registry.h"
#include "common/win/trace.h"
#include "shared_append_line.h"
#include "tests/common/temp/temp_folder.h"

namespace menuvo::win {
namespace {

std::wstring TempFolder() { return menuvo::testing::FreshTempFolder(L"menuvo_win_tests"); }

TEST(Handles, OwnerClosesAndMovesOwnership) {
  UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ASSERT_TRUE(event);
  HANDLE raw = event.Get();
  UniqueHandle moved(std::move(event));
  EXPECT_FALSE(event.Valid());
  EXPECT_EQ(moved.Get(), raw);
  moved.Reset();
  DWORD flags = 0;
  EXPECT_FALSE(GetHandleInformation(raw, &flags)) << "the handle should be closed";
}

TEST(Handles, GdiObjectsAreDeleted) {
  const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  for (int i = 0; i < 50; ++i) UniqueBrush brush(CreateSolidBrush(RGB(i, 0, 0)));
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before);
}

TEST(Files, PathPieces) {
  EXPECT_EQ(ExtractFileDir(L"C:\\a\\b.txt"), L"C:\\a");
  EXPECT_EQ(ExtractFileName(L"C:\\a\\b.txt"), L"b.txt");
  EXPECT_EQ(ExtractFileExt(L"C:\\a.d\\b"), L"");
  EXPECT_EQ(ExtractFileExt(L"x.Tar.LNK"), L".LNK");
  EXPECT_EQ(IncludeTrailingBackslash(L"C:\\a"), L"C:\\a\\");
  EXPECT_EQ(IncludeTrailingBackslash(L"C:\\a\\"), L"C:\\a\\");
  EXPECT_EQ(ExcludeTrailingBackslash(L"C:\\a\\\\"), L"C:\\a");
}

TEST(Files, AtomicWriteReplacesAndSurvivesReadOnlyTarget) {
  const std::wstring folder = TempFolder() + L"deep\\er\\";
  ASSERT_TRUE(ForceDirectories(folder));
  const std::wstring path = folder + L"store.dat";
  ASSERT_TRUE(WriteFileAtomic(path, "first"));
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
  ASSERT_TRUE(WriteFileAtomic(path, "second, longer"));
  EXPECT_EQ(ReadFileBytes(path).value_or(""), "second, longer");
  // No temporary file is left behind.
  WIN32_FIND_DATAW data;
  UniqueFind find(FindFirstFileW((folder + L"*.tmp*").c_str(), &data));
  EXPECT_FALSE(find.Valid());
}

TEST(Files, AtomicWriteIntoMissingFolderFailsWithoutCreatingAnything) {
  const std::wstring path = TempFolder() + L"no_such_folder\\x.dat";
  EXPECT_FALSE(WriteFileAtomic(path, "data"));
  EXPECT_FALSE(FileExists(path));
}

TEST(Files, ReadRefusesFilesAboveTheLimit) {
  const std::wstring path = TempFolder() + L"big.dat";
  ASSERT_TRUE(WriteFileAtomic(path, std::string(1000, 'x')));
  EXPECT_FALSE(ReadFileBytes(path, 999).has_value());
  EXPECT_EQ(ReadFileBytes(path, 1000)->size(), 1000u);
  EXPECT_FALSE(ReadFileBytes(path + L".missing").has_value());
}

TEST(Registry, ValuesRoundTripAndWrongTypesAreRefused) {
  const std::wstring path = L"Software\\MenuvoTests\\Registry" + std::to_wstring(GetCurrentProcessId());
  {
    RegKey key = RegKey::Create(HKEY_CURRENT_USER, path);
    ASSERT_TRUE(key.Valid());
    EXPECT_TRUE(key.WriteDword(L"n", 42));
    EXPECT_TRUE(key.WriteString(L"s", L"text"));
    EXPECT_EQ(key.ReadDword(L"n"), 42u);
    EXPECT_EQ(key.ReadString(L"s"), L"text");
    EXPECT_FALSE(key.ReadDword(L"s").has_value());
    EXPECT_FALSE(key.ReadString(L"n").has_value());
    EXPECT_FALSE(key.ReadDword(L"missing").has_value());
    EXPECT_EQ(key.ValueNames().size(), 2u);
  }
  EXPECT_TRUE(DeleteRegTree(HKEY_CURRENT_USER, path));
  EXPECT_FALSE(RegKey::Open(HKEY_CURRENT_USER, path).Valid());
}

TEST(Trace, AppendsToTheTraceFileWhenAsked) {
  const std::wstring path = TempFolder() + L"trace.log";
  DeleteFileW(path.c_str());
  SetEnvironmentVariableW(L"MENUVO_TRACE_FILE", path.c_str());
  Trace(L"TIdx Error:", 5, L" ", std::wstring(L"C:\\x"));
  const std::string log = ReadFileBytes(path).value_or("");
  EXPECT_NE(log.find("TIdx Error:5 C:\\x"), std::string::npos) << log;
}

// Writers in separate processes append at once: no line may land over another, none may be
// lost.
TEST(Files, SharedAppendKeepsEveryLineOfConcurrentProcesses) {
  const std::wstring path = TempFolder() + L"shared.log";
  DeleteFileW(path.c_str());
  constexpr int kWriters = 4, kLines = 300;
  std::vector<UniqueHandle> writers;
  for (int w = 0; w < kWriters; ++w) {
    std::wstring command = L"\"" + ExeFolder() + L"shared_append_writer.exe\" \"" + path +
                           L"\" " + std::to_wstring(w) + L" " + std::to_wstring(kLines);
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    CloseHandle(process.hThread);
    writers.emplace_back(process.hProcess);
  }
  for (auto& writer : writers) {
    ASSERT_EQ(WaitForSingleObject(writer.Get(), 60000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(writer.Get(), &code);
    EXPECT_EQ(code, 0u);
  }
  const std::string log = ReadFileBytes(path).value_or("");
  std::set<std::string> seen;
  size_t lines = 0;
  for (size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1, ++lines)
    seen.insert(log.substr(at, end - at));
  for (int w = 0; w < kWriters; ++w)
    for (int i = 0; i < kLines; ++i)
      ASSERT_TRUE(seen.count(SharedAppendLine(w, i))) << "writer " << w << " line " << i
                                                      << " lost or damaged";
  EXPECT_EQ(lines, size_t(kWriters * kLines)) << "extra or broken lines";
}

}  // namespace
}  // namespace menuvo::win
