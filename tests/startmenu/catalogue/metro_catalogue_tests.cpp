// The Metro apps catalogue: its rules as tables, then apps registered in the test prefix's
// registry with real manifest files, read with the system's XML parser, bad data included.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/text/text.h"
#include "common/win/com.h"
#include "common/win/registry.h"
#include "startmenu/catalogue/metro_catalogue.h"
#include "startmenu/catalogue/metro_rules.h"

namespace menuvo::catalogue {
namespace {

namespace fs = std::filesystem;

// "#RRGGBB" is read as hex in either case, and "white" is matched without regard to case. Bad
// digits, a bare "#", empty text, too many digits, "transparent" and "black" all give RGB(0, 0,
// 0).
TEST(MetroRules, TileColours) {
  struct Case {
    const wchar_t* text;
    COLORREF color;
  } cases[] = {{L"#1E90FF", RGB(0x1E, 0x90, 0xFF)}, {L"#00a300", RGB(0, 0xA3, 0)},
               {L"White", RGB(255, 255, 255)},      {L"WHITE", RGB(255, 255, 255)},
               {L"transparent", RGB(0, 0, 0)},     {L"black", RGB(0, 0, 0)},
               {L"#zz0000", RGB(0, 0, 0)},         {L"#", RGB(0, 0, 0)},
               {L"", RGB(0, 0, 0)},                {L"#123456789", RGB(0, 0, 0)}};
  // The text is printed with each failure so the failing case can be seen.
  for (const Case& c : cases) EXPECT_EQ(ParseTileColor(c.text), c.color) << text::WideToUtf8(c.text);
}

TEST(MetroRules, NamesFoldersLogosAndCaptions) {
  // A plain name is kept. An unresolvable "@{...}" resource name gives empty text unless the third
  // argument supplies a fallback.
  EXPECT_EQ(MetroDisplayName(L"a!b", L"Mail", L""), L"Mail");
  EXPECT_EQ(MetroDisplayName(L"a!b", L"@{pkg?ms-resource://x}", L""), L"");  // unresolvable: left out
  EXPECT_EQ(MetroDisplayName(L"a!b", L"@{pkg?ms-resource://x}", L"Mail"), L"Mail");
  // This particular app id is given a fixed display name instead of the one passed in.
  EXPECT_EQ(MetroDisplayName(L"defaultbrowser_nopublisherid!microsoft.internetexplorer.default", L"IE", L""),
            L"Internet Explorer");
  // The application id is the text after '!'. Without a '!' it is empty.
  EXPECT_EQ(ApplicationIdOf(L"fam_1x!App"), L"App");
  EXPECT_EQ(ApplicationIdOf(L"nobang"), L"");

  // In these cases a package folder is one whose name contains '_' (version and architecture
  // parts), and it is returned with a trailing backslash. An indirect "@{path?...}" uses the
  // folder of the file named in it. A bare package name is placed under the system's WindowsApps
  // folder. Malformed or folderless text gives empty text.
  struct Folder {
    const wchar_t* image;
    const wchar_t* folder;
  } folders[] = {
      {L"C:\\Apps\\Maps_1.0_x64__8we\\Assets\\Splash.png", L"C:\\Apps\\Maps_1.0_x64__8we\\"},
      {L"C:\\Apps\\Plain\\Assets\\Splash.png", L""},
      {L"@{C:\\Apps\\Mail_1_x64__8we\\resources.pri?ms-resource:///Files/s.png}", L"C:\\Apps\\Mail_1_x64__8we\\"},
      {L"@{Mail_1_x64__8we?ms-resource:///Files/s.png}", L"C:\\Program Files\\WindowsApps\\Mail_1_x64__8we\\"},
      {L"@{broken", L""},
      {L"@", L""},
      {L"Splash.png", L""},
  };
  for (const Folder& f : folders) EXPECT_EQ(PackageFolderFromImage(f.image), f.folder) << text::WideToUtf8(f.image);

  // The splash part of the image is found without regard to case (SPLASH against Splash) and
  // replaced by the small logo. Inside an indirect resource the backslashes become forward
  // slashes. Empty logo or splash names leave the image unchanged.
  EXPECT_EQ(LogoFromImage(L"C:\\P_1\\Assets\\SPLASH.png", L"Assets\\Small.png", L"Assets\\Splash.png"),
            L"C:\\P_1\\Assets\\Small.png");
  EXPECT_EQ(LogoFromImage(L"@{P_1?ms-resource:///Files/Assets/Splash.png}", L"Assets\\Small.png", L"Assets\\Splash.png"),
            L"@{P_1?ms-resource:///Files/Assets/Small.png}");
  EXPECT_EQ(LogoFromImage(L"C:\\x.png", L"", L""), L"C:\\x.png");

  // Candidates are split on '|' and trimmed. Here the last existing candidate wins (c.png, not
  // b.png). When none exists, the first non-empty candidate is returned. Only all-empty input
  // gives empty text.
  auto exists = [](const std::wstring& p) { return p == L"b.png" || p == L"c.png"; };
  EXPECT_EQ(ChooseLogoPath(L"a.png| b.png |c.png", exists), L"c.png");
  EXPECT_EQ(ChooseLogoPath(L"| x.png |y.png", exists), L"x.png");
  EXPECT_EQ(ChooseLogoPath(L"||", exists), L"");
  // A single '&' in a menu caption marks an accelerator, so it is doubled to show as itself.
  EXPECT_EQ(MenuCaptionOf(L"Fish & Chips"), L"Fish && Chips");
}

// Packages registered for the test user, with their folders and manifests on disk.
class MetroCatalogue : public ::testing::Test {
 protected:
  // The registry branch the catalogue reads apps from. SetUp and TearDown delete it whole, so each
  // test sees only the keys it creates.
  static constexpr wchar_t kRoot[] =
      L"SOFTWARE\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\SystemAppData";
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps concurrent test processes from sharing a folder.
    base_ = fs::path(temp) / (L"metro-" + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(base_);
    RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
  }
  void TearDown() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
    std::error_code ignored;
    fs::remove_all(base_, ignored);
  }
  // A package folder named like a real one, with a manifest (empty text: none).
  std::wstring Package(const std::wstring& name, const std::string& manifest) {
    const fs::path folder = base_ / name;
    fs::create_directories(folder / L"Assets");
    // An empty manifest means no AppxManifest.xml is written, which lets tests cover packages
    // without one.
    if (!manifest.empty()) std::ofstream(folder / L"AppxManifest.xml") << manifest;
    // The trailing backslash matches the form PackageFolderFromImage returns, so Folder can be
    // compared directly.
    return folder.wstring() + L"\\";
  }
  win::RegKey App(const std::wstring& package, const std::wstring& appId) {
    // Each app is a key named by its app id under the package's SplashScreen key.
    return win::RegKey::Create(HKEY_CURRENT_USER, std::wstring(kRoot) + L"\\" + package + L"\\SplashScreen\\" + appId);
  }
  static std::string Manifest(const char* appId, const char* extra) {
    // A minimal manifest with a SmallLogo and a splash image. extra adds attributes to
    // VisualElements, such as a square logo.
    return std::string("<?xml version=\"1.0\"?><Package xmlns=\"http://schemas.microsoft.com/appx/2010/manifest\" "
                       "xmlns:m2=\"http://schemas.microsoft.com/appx/2013/manifest\"><Applications>"
                       "<Application Id=\"") + appId + "\"><m2:VisualElements SmallLogo=\"Assets\\Small.png\" " +
           extra + "><m2:SplashScreen Image=\"Assets\\Splash.png\"/></m2:VisualElements></Application>"
                   "</Applications></Package>";
  }
  fs::path base_;
};

TEST_F(MetroCatalogue, RegisteredAppsWithManifestsGiveNamesColoursAndLogos) {
  // COM stays initialised for the whole test because the manifests are read with the system's XML
  // parser.
  win::ComScope com;
  const std::wstring maps = Package(L"Maps_1.0_x64__8we", Manifest("App", "Square30x30Logo=\"Assets\\Square.png\""));
  auto key = App(L"Maps_8we", L"Maps_8we!App");
  key.WriteString(L"AppName", L"Maps & Places");
  key.WriteString(L"BackgroundColor", L"#1E90FF");
  key.WriteString(L"Image", maps + L"Assets\\Splash.png");

  const std::wstring news = Package(L"News_1.0_x64__8we", Manifest("NewsApp", ""));
  auto newsKey = App(L"News_8we", L"News_8we!NewsApp");
  newsKey.WriteString(L"AppName", L"News");
  newsKey.WriteString(L"BackgroundColor", L"white");
  newsKey.WriteString(L"Image", news + L"Assets\\Splash.png");

  MetroSources sources;
  // No pause, so the catalogue is built at once.
  sources.pauseMs = 0;
  // Points the Store logo at a file that does not exist, which keeps the Store entry out of the
  // count.
  sources.storeLogo = (base_ / L"no-store.png").wstring();
  TGetMetroInfo info(sources);
  ASSERT_EQ(info.Apps().size(), 2u);
  // The order of Apps is not fixed, so each entry is picked by its AppId.
  const TnodeInfo& a = info.Apps()[0].AppId == L"Maps_8we!App" ? info.Apps()[0] : info.Apps()[1];
  const TnodeInfo& b = &a == &info.Apps()[0] ? info.Apps()[1] : info.Apps()[0];
  EXPECT_EQ(a.Name, L"Maps & Places");
  EXPECT_EQ(a.Color, RGB(0x1E, 0x90, 0xFF));
  EXPECT_EQ(a.Folder, maps);
  // The manifest's square logo is preferred over its small logo.
  EXPECT_EQ(a.Logo, maps + L"Assets\\Square.png");  // the square logo replaces the small one
  EXPECT_EQ(b.Name, L"News");
  EXPECT_EQ(b.Color, RGB(255, 255, 255));
  // Without a square logo the small logo from the manifest is used.
  EXPECT_EQ(b.Logo, news + L"Assets\\Small.png");
}

TEST_F(MetroCatalogue, BadRegistryValuesAndManifestsLeaveAppsOutOrWithoutALogo) {
  win::ComScope com;
  // A number where a text belongs: skipped.
  auto typed = App(L"Typed_8we", L"Typed_8we!App");
  // A DWORD where text belongs makes the app be skipped.
  typed.WriteDword(L"AppName", 5);
  typed.WriteString(L"BackgroundColor", L"#000000");
  typed.WriteString(L"Image", Package(L"Typed_1_x64__8we", "") + L"Assets\\Splash.png");
  // A missing colour: skipped.
  auto noColour = App(L"NoColour_8we", L"NoColour_8we!App");
  noColour.WriteString(L"AppName", L"No colour");
  noColour.WriteString(L"Image", Package(L"NoColour_1_x64__8we", "") + L"Assets\\Splash.png");
  // An unresolvable indirect name: skipped.
  auto indirect = App(L"Indirect_8we", L"Indirect_8we!App");
  indirect.WriteString(L"AppName", L"@{Indirect_1_x64__8we?ms-resource://nothing/here}");
  indirect.WriteString(L"BackgroundColor", L"#102030");
  indirect.WriteString(L"Image", Package(L"Indirect_1_x64__8we", "") + L"Assets\\Splash.png");
  // A manifest that does not parse, and a folder without a package name: kept without a
  // manifest logo, and left out.
  const std::wstring broken = Package(L"Broken_1_x64__8we", "<Package><Applications><Application Id=");
  auto brokenKey = App(L"Broken_8we", L"Broken_8we!App");
  brokenKey.WriteString(L"AppName", L"Broken");
  brokenKey.WriteString(L"BackgroundColor", L"transparent");
  brokenKey.WriteString(L"Image", broken + L"Assets\\Splash.png");
  // (The test folder's own name has no "_", so nothing above the image names a package.)
  auto plain = App(L"Plain", L"Plain!App");
  plain.WriteString(L"AppName", L"Plain");
  plain.WriteString(L"BackgroundColor", L"#FFFFFF");
  plain.WriteString(L"Image", (base_ / L"plain" / L"Splash.png").wstring());

  MetroSources sources;
  sources.pauseMs = 0;
  sources.storeLogo = (base_ / L"no-store.png").wstring();
  TGetMetroInfo info(sources);
  // Only "Broken" survives. A manifest that fails to parse costs the app its logo, not its place
  // in the list.
  ASSERT_EQ(info.Apps().size(), 1u);
  EXPECT_EQ(info.Apps()[0].Name, L"Broken");
  // "transparent" reads as RGB(0, 0, 0), the same as any colour that cannot be parsed.
  EXPECT_EQ(info.Apps()[0].Color, RGB(0, 0, 0));
  EXPECT_EQ(info.Apps()[0].Logo, broken + L"Assets\\Splash.png");  // no manifest logo: the image stays
}

TEST_F(MetroCatalogue, TheStoreIsOfferedOnlyWithItsLogo) {
  win::ComScope com;
  MetroSources sources;
  sources.pauseMs = 0;
  sources.storeLogo = (base_ / L"logo.scale-100.png").wstring();
  // With no file at storeLogo the Store is left out entirely.
  EXPECT_TRUE(TGetMetroInfo(sources).Apps().empty());
  fs::create_directories(base_);
  std::ofstream(base_ / L"logo.scale-100.png") << "png";
  TGetMetroInfo info(sources);
  ASSERT_EQ(info.Apps().size(), 1u);
  EXPECT_EQ(info.Apps()[0].Name, L"Store");
  EXPECT_EQ(info.Apps()[0].AppId, L"winstore_cw5n1h2txyewy!Windows.Store");
  // A fixed colour value for the Store entry.
  EXPECT_EQ(info.Apps()[0].Color, COLORREF(35328));
}

}  // namespace
}  // namespace menuvo::catalogue
