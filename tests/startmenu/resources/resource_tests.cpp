// This test program carries Menuvo.exe's resources and reads them back from its own file.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "startmenu/resources/version.h"

namespace {

using menuvo::text::FindNoCase;

std::vector<char> OwnVersionInfo() {
  const std::wstring path = menuvo::win::ExePath();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  std::vector<char> block(size);
  if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, block.data())) block.clear();
  return block;
}

std::optional<std::wstring> VersionString(std::vector<char>& block, const wchar_t* name) {
  struct Translation {
    WORD language;
    WORD codePage;
  }* translations = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translations), &length) ||
      length < sizeof(Translation))
    return std::nullopt;
  wchar_t query[128];
  swprintf(query, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translations[0].language,
           translations[0].codePage, name);
  wchar_t* value = nullptr;
  if (!VerQueryValueW(block.data(), query, reinterpret_cast<void**>(&value), &length) || !value)
    return std::nullopt;
  return std::wstring(value, length > 0 ? length - 1 : 0);
}

std::string OwnManifest() {
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  if (!found) return {};
  HGLOBAL loaded = LoadResource(nullptr, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  return data ? std::string(static_cast<const char*>(data), SizeofResource(nullptr, found))
              : std::string();
}

TEST(Resources, VersionStrings) {
  std::vector<char> block = OwnVersionInfo();
  ASSERT_FALSE(block.empty()) << "no version resource";
  const std::pair<const wchar_t*, const wchar_t*> expected[] = {
      {L"CompanyName", L"Zorvik"},
      {L"FileDescription", L"Menuvo Start menu"},
      {L"FileVersion", L"1.0.0.0"},
      {L"ProductName", L"Menuvo"},
      {L"ProductVersion", L"1.0.0.0"},
      {L"OriginalFilename", L"Menuvo.exe"},
      {L"LegalCopyright", L"Copyright (C) Zorvik"},
  };
  for (const auto& [name, value] : expected)
    EXPECT_EQ(VersionString(block, name).value_or(L"<missing>"), value)
        << menuvo::text::WideToUtf8(name);

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), MENUVO_VERSION_MAJOR);
  EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), MENUVO_VERSION_MINOR);
  EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));
}

TEST(Resources, ManifestContents) {
  const std::string manifest = OwnManifest();
  ASSERT_FALSE(manifest.empty()) << "no manifest resource 1";
  const std::wstring text = menuvo::text::Utf8ToWide(manifest);
  const wchar_t* required[] = {
      L"level=\"asInvoker\"",
      L"uiAccess=\"false\"",
      L"{e2011457-1546-43c5-a5fe-008deee3d3f0}",  // Vista
      L"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
      L"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
      L"{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
      L"name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
  };
  for (const wchar_t* piece : required)
    EXPECT_NE(FindNoCase(text, piece), std::wstring::npos) << menuvo::text::WideToUtf8(piece);
  EXPECT_EQ(FindNoCase(text, L"dpiAware"), std::wstring::npos);
  EXPECT_EQ(FindNoCase(text, L"requireAdministrator"), std::wstring::npos);
}

TEST(Resources, TheLoaderAppliesTheManifest) {
  // The dependency in the manifest makes the loader take comctl32 from the side-by-side
  // store's version 6 assembly instead of the system folder.
  menuvo::win::UniqueModule comctl(LoadLibraryW(L"comctl32.dll"));
  ASSERT_TRUE(comctl);
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(comctl.Get(), path, MAX_PATH);
  const std::wstring loaded = path;
  EXPECT_NE(FindNoCase(loaded, L"\\winsxs\\"), std::wstring::npos)
      << menuvo::text::WideToUtf8(loaded);
  EXPECT_NE(FindNoCase(loaded, L"common-controls_6595b64144ccf1df_6."), std::wstring::npos)
      << menuvo::text::WideToUtf8(loaded);
}

}  // namespace
