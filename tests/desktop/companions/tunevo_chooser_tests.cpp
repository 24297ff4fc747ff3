// The settings window's choosers driven with real keys and clicks: the system colour dialog
// for a text colour, the file dialog for the account picture, the folder chooser for a
// menu's folders (each also cancelled), and a second Start button skin with its preview.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/text.h"
#include "common/win/files.h"
#include "desktop_support.h"
#include "tunevo_driver.h"
#include "ui/bitmap32.h"
#include "ui/picture.h"

namespace menuvo::companions::desktop_test {
namespace {

using namespace std::chrono_literals;

// The colour dialog's boxes for red, green and blue.
constexpr int kRedBox = 706, kGreenBox = 707, kBlueBox = 708;

// The screen's colour at a point, 0x00RRGGBB.
uint32_t PixelAt(POINT at) { return CaptureScreen({at.x, at.y, at.x + 1, at.y + 1}).at(0) & 0xFFFFFF; }

class TunevoChoosers : public testing::Test, public TunevoDriver {
 protected:
  void SetUp() override {
    ini_ = UseFreshTunevoProfile(L"tunevo_chooser_profile");
  }
  void WriteIni(const std::string& bytes) { ASSERT_TRUE(win::WriteFileAtomic(ini_, bytes)); }
  std::string IniBytes() const { return win::ReadFileBytes(ini_).value_or("<missing>"); }

  // The system dialog the window opened after a click on the button, waited for.
  HWND OpenDialogWith(HWND button) {
    auto dialog = [&] {
      HWND found = nullptr;
      for (HWND w = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); w && !found;
           w = FindWindowExW(nullptr, w, L"#32770", nullptr))
        if (IsWindowVisible(w) && GetWindow(w, GW_OWNER) == window_) found = w;
      return found;
    };
    ClickUntil(CenterOf(button), [&] { return dialog() != nullptr; }, 5s);
    WaitUntil([] { return false; }, 500ms);  // its controls filled
    return dialog();
  }
  static bool Closes(HWND dialog) { return WaitUntil([&] { return !IsWindow(dialog); }, 5s); }

  std::wstring ini_;
};

// Types a number into one of the colour dialog's boxes, over what it held.
void TypeChannel(HWND dialog, int box, const std::wstring& value) {
  ClickAt(CenterOf(GetDlgItem(dialog, box)));
  KeyChord({VK_END});
  KeyChord({VK_SHIFT, VK_HOME});
  TypeText(value);
}

TEST_F(TunevoChoosers, TheColourDialogSetsATextColourAndItsCancelKeepsIt) {
  WriteIni("[Main]\r\nFontColor_Left=255\r\n");  // red
  ASSERT_TRUE(Open());
  GoToPage(1);
  HWND choose = Control(WC_BUTTONW, L"Choose...");  // the left column's, the first
  ASSERT_NE(choose, nullptr);
  const RECT button = RectOfWindow(choose);
  const POINT inSwatch{button.left - 12, (button.top + button.bottom) / 2};
  EXPECT_EQ(PixelAt(inSwatch), 0xFF0000u);

  HWND dialog = OpenDialogWith(choose);
  ASSERT_NE(dialog, nullptr) << "no colour dialog";
  TypeChannel(dialog, kRedBox, L"18");
  TypeChannel(dialog, kGreenBox, L"52");
  TypeChannel(dialog, kBlueBox, L"86");
  SaveScreenshot(L"tunevo", L"tunevo_colour_dialog");
  ClickAt(CenterOf(GetDlgItem(dialog, IDOK)));
  ASSERT_TRUE(Closes(dialog));
  EXPECT_TRUE(WaitUntil([&] { return PixelAt(inSwatch) == 0x123456u; }, 3s)) << std::hex << PixelAt(inSwatch);

  // Cancelled: the colour stays.
  dialog = OpenDialogWith(choose);
  ASSERT_NE(dialog, nullptr);
  TypeChannel(dialog, kRedBox, L"200");
  Press(VK_ESCAPE);
  ASSERT_TRUE(Closes(dialog));
  WaitUntil([] { return false; }, 300ms);
  EXPECT_EQ(PixelAt(inSwatch), 0x123456u);

  ASSERT_EQ(CloseWithEnter(), 0u);
  EXPECT_EQ(IniBytes(), "[Main]\r\nFontColor_Left=" + std::to_string(0x12 + 0x34 * 256 + 0x56 * 65536) + "\r\n");
}

TEST_F(TunevoChoosers, ThePictureChooserFillsTheAccountPicturePath) {
  WriteIni("[Main]\r\n");
  const std::wstring picture = FreshTempFolder(L"tunevo_picture") + L"me.png";
  ui::Bitmap32 square(16, 16);
  square.Fill(0xFF3070B0);
  ASSERT_TRUE(ui::SavePng(square, picture));
  ASSERT_TRUE(Open());
  GoToPage(1);
  HWND path = Controls(WC_EDITW).at(0);
  EXPECT_EQ(Text(path), L"");

  // Cancelled: no path.
  HWND browse = Control(WC_BUTTONW, L"Browse...");
  HWND dialog = OpenDialogWith(browse);
  ASSERT_NE(dialog, nullptr) << "no file dialog";
  Press(VK_ESCAPE);
  ASSERT_TRUE(Closes(dialog));
  EXPECT_EQ(Text(path), L"");

  dialog = OpenDialogWith(browse);
  ASSERT_NE(dialog, nullptr);
  TypeText(picture);
  SaveScreenshot(L"tunevo", L"tunevo_picture_dialog");
  Press(VK_RETURN);
  ASSERT_TRUE(Closes(dialog));
  EXPECT_TRUE(WaitUntil([&] { return text::EqualsNoCase(Text(path), picture); }, 3s)) << text::WideToUtf8(Text(path));

  ASSERT_EQ(CloseWithEnter(), 0u);
  EXPECT_TRUE(text::EqualsNoCase(text::Utf8ToWide(IniBytes()), L"[Main]\r\nUserAvatar=" + picture + L"\r\n"))
      << IniBytes();
}

TEST_F(TunevoChoosers, TheFolderChooserOpensAtTheLastListedFolderAndAddsTheChosenOne) {
  const std::wstring base = FreshTempFolder(L"tunevo_folders");
  const std::wstring alpha = base + L"Alpha", beta = base + L"Beta";
  win::ForceDirectories(alpha);
  win::ForceDirectories(beta);
  WriteIni("[Doc]\r\n" + text::WideToUtf8(alpha) + "=1\r\n");
  ASSERT_TRUE(Open());
  GoToPage(2);
  HWND folders = Controls(WC_LISTBOXW).at(0);
  HWND add = Control(WC_BUTTONW, L"A&dd...");
  ASSERT_NE(add, nullptr);

  // Cancelled: nothing added.
  HWND dialog = OpenDialogWith(add);
  ASSERT_NE(dialog, nullptr) << "no folder chooser";
  Press(VK_ESCAPE);
  ASSERT_TRUE(Closes(dialog));
  EXPECT_EQ(SendMessageW(folders, LB_GETCOUNT, 0, 0), 1);

  // It opens at Alpha; the folder below it is Beta.
  dialog = OpenDialogWith(add);
  ASSERT_NE(dialog, nullptr);
  SaveScreenshot(L"tunevo", L"tunevo_folder_chooser");
  Press(VK_DOWN);
  ClickAt(CenterOf(GetDlgItem(dialog, IDOK)));
  ASSERT_TRUE(Closes(dialog));
  EXPECT_TRUE(WaitUntil([&] { return SendMessageW(folders, LB_GETCOUNT, 0, 0) == 2; }, 3s));

  ASSERT_EQ(CloseWithEnter(), 0u);
  EXPECT_TRUE(text::EqualsNoCase(text::Utf8ToWide(IniBytes()),
                                 L"[Doc]\r\n" + alpha + L"=1\r\n" + beta + L"=1\r\n"))
      << IniBytes();
}

// A program folder of its own, with two skins whose states are plain squares of a colour each.
struct SkinColours {
  const wchar_t* name;
  uint32_t states[3];  // normal, hover, pressed
};
constexpr SkinColours kSkins[] = {{L"Amber", {0xE09020, 0xF0B040, 0xA06010}},
                                  {L"Teal", {0x209080, 0x40B0A0, 0x106050}}};

std::wstring ProgramWithTwoSkins() {
  const std::wstring folder = FreshTempFolder(L"tunevo_skins");
  const std::wstring dist = win::IncludeTrailingBackslash(win::GetEnv(L"MENUVO_DIST"));
  CopyFileW((dist + L"Tunevo.exe").c_str(), (folder + L"Tunevo.exe").c_str(), FALSE);
  win::ForceDirectories(folder + L"Language");
  CopyFileW((dist + L"Language\\English.lng").c_str(), (folder + L"Language\\English.lng").c_str(), FALSE);
  win::ForceDirectories(folder + L"StartButtonSkin");
  const wchar_t* suffixes[] = {L"_normal.png", L"_hover.png", L"_click.png"};
  for (const SkinColours& skin : kSkins)
    for (int i = 0; i < 3; ++i) {
      ui::Bitmap32 state(30, 30);
      state.Fill(0xFF000000 | skin.states[i]);
      ui::SavePng(state, folder + L"StartButtonSkin\\" + skin.name + suffixes[i]);
    }
  return folder + L"Tunevo.exe";
}

TEST_F(TunevoChoosers, ASecondSkinIsChosenWithItsThreeStatesPreviewed) {
  WriteIni("[Main]\r\nSkinName=Amber\r\n");
  ASSERT_TRUE(Open(ProgramWithTwoSkins()));
  GoToPage(3);
  HWND skins = Controls(WC_COMBOBOXW).at(0);
  EXPECT_EQ(SendMessageW(skins, CB_GETCOUNT, 0, 0), 2);
  ASSERT_EQ(Text(skins), L"Amber");
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u) << "the preview";
  const RECT preview = RectOfWindow(boxes[0]);
  const int cell = (preview.right - preview.left) / 3;
  auto shows = [&](const SkinColours& skin) {
    for (int i = 0; i < 3; ++i)
      if (PixelAt({preview.left + i * cell + cell / 2, preview.top + cell / 2}) != skin.states[i]) return false;
    return true;
  };
  EXPECT_TRUE(WaitUntil([&] { return shows(kSkins[0]); }, 3s));

  Focus(skins);
  Press(VK_DOWN);
  ASSERT_EQ(Text(skins), L"Teal");
  EXPECT_TRUE(WaitUntil([&] { return shows(kSkins[1]); }, 3s))
      << std::hex << PixelAt({preview.left + cell / 2, preview.top + cell / 2});
  SaveScreenshot(L"tunevo", L"tunevo_second_skin");

  ASSERT_EQ(CloseWithEnter(), 0u);
  EXPECT_EQ(IniBytes(), "[Main]\r\nSkinName=Teal\r\n");
}

}  // namespace
}  // namespace menuvo::companions::desktop_test
