/*
 * Gives each catalogue test a scratch user profile. SetUp saves USERPROFILE, points it at the
 * scratch folder, and only then asks for the data folder, so the data folder and Main.ini resolve
 * inside the scratch folder. TearDown puts the saved value back. Helpers write [Main] keys, create
 * stub program files under "apps\\" and make real shell shortcuts.
 */
#include "catalogue_fixture.h"

#include <windows.h>

#include "common/ini/data_folder.h"
#include "common/ini/ini_file.h"
#include "common/shell/shortcuts.h"
#include "common/win/files.h"
#include "test_support.h"

namespace menuvo::catalogue {

void CatalogueTest::SetUp() {
  savedProfile_ = win::GetEnv(L"USERPROFILE");
  root_ = testing::NewScratchFolder(L"catalogue");
  SetEnvironmentVariableW(L"USERPROFILE", (root_ + L"profile").c_str());
  // Must follow the change of USERPROFILE, or the data folder would point into the real profile.
  dataFolder_ = ini::DataFolder();
  ASSERT_TRUE(win::ForceDirectories(dataFolder_));
  SetMain(L"IconSize", L"1");
  SetMain(L"recentprogramNumber", L"10");
  // Reads the icon size written just above into settings_. Tests that change IconSize must call it
  // again.
  ini::GetIconSize(settings_);
}

void CatalogueTest::TearDown() {
  SetEnvironmentVariableW(L"USERPROFILE", savedProfile_.c_str());
}

void CatalogueTest::SetMain(const wchar_t* key, const std::wstring& value) {
  ini::TIniFile(ini::MainIniPath()).WriteString(L"Main", key, value);
}

std::wstring CatalogueTest::Program(const std::wstring& relative) {
  const std::wstring path = root_ + L"apps\\" + relative;
  // A two-byte "MZ" stub is enough for a target that exists. An existing file is left as it is.
  if (!win::FileExists(path)) testing::WriteBytes(path, "MZ");
  return path;
}

std::wstring CatalogueTest::Shortcut(const std::wstring& path, const std::wstring& target,
                                     const std::wstring& arguments) {
  // A drive letter followed by ':' marks an absolute path; anything else goes under root_, which
  // ends in a backslash.
  const std::wstring full = path.size() > 1 && path[1] == L':' ? path : root_ + path;
  // The shell does not create missing folders for a shortcut, so the parent folder is made first.
  win::ForceDirectories(win::ExtractFileDir(full));
  EXPECT_TRUE(shell::CreateShortcut(target, arguments, full, L""));
  return full;
}

std::string CatalogueTest::DataFileText(const std::wstring& name) const {
  return testing::ReadBytes(dataFolder_ + name);
}

}  // namespace menuvo::catalogue
