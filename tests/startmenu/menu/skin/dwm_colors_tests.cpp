// The system side of the colour rules under Wine, which has no DwmGetColorizationColor:
// the colour comes from the DWM registry values of the current user, as on a Windows whose
// window manager does not answer.
#include "startmenu/menu/skin/dwm_colors.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/win/registry.h"

namespace menuvo::menu::skin {
namespace {

constexpr wchar_t kDwmKey[] = L"Software\\Microsoft\\Windows\\DWM";

// Sets (or removes) the user's colourisation values for one test and puts back what was
// there before.
class DwmRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto key = win::RegKey::Open(HKEY_CURRENT_USER, kDwmKey);
    if (key.Valid()) {
      savedColour_ = key.ReadDword(L"ColorizationColor");
      savedBalance_ = key.ReadDword(L"ColorizationColorBalance");
    }
  }
  void TearDown() override {
    Write(savedColour_, savedBalance_);
  }
  static void Write(std::optional<uint32_t> colour, std::optional<uint32_t> balance) {
    const auto key = win::RegKey::Create(HKEY_CURRENT_USER, kDwmKey);
    ASSERT_TRUE(key.Valid());
    if (colour) key.WriteDword(L"ColorizationColor", *colour);
    else key.DeleteValue(L"ColorizationColor");
    if (balance) key.WriteDword(L"ColorizationColorBalance", *balance);
    else key.DeleteValue(L"ColorizationColorBalance");
  }

 private:
  std::optional<uint32_t> savedColour_, savedBalance_;
};

TEST_F(DwmRegistry, TintAndBackgroundFromTheRegistryColour) {
  Write(0xC4112233, std::nullopt);
  // Alpha 0xC4 = 196: each channel 19 lighter.
  EXPECT_EQ(GetDwmTint(), RGB(0x11 + 19, 0x22 + 19, 0x33 + 19));
  // The accent colour (balance 100 when missing: alpha 255, no shift) wins over the tint.
  EXPECT_EQ(CurrentMenuBackgroundColor(true), RGB(0x11, 0x22, 0x33));
  EXPECT_EQ(CurrentBackdropTint(true), RGB(0x11 + 19, 0x22 + 19, 0x33 + 19));
  EXPECT_EQ(CurrentMenuBackgroundColor(false), RGB(100, 159, 240));
  EXPECT_EQ(CurrentBackdropTint(false), RGB(100, 159, 240));
}

TEST_F(DwmRegistry, NoColourAnywhereGivesTheFixedBlue) {
  Write(std::nullopt, std::nullopt);
  EXPECT_EQ(GetDwmTint(), std::nullopt);
  EXPECT_EQ(CurrentMenuBackgroundColor(true), RGB(100, 159, 240));
  EXPECT_EQ(CurrentBackdropTint(true), RGB(100, 159, 240));
}

}  // namespace
}  // namespace menuvo::menu::skin
