#pragma once
// A throwaway profile for the store tests: USERPROFILE points at a scratch folder (so the
// data folder and Main.ini live there), with a pinned folder and fake programs beside it.
#include <gtest/gtest.h>

#include <string>

#include "common/ini/settings.h"

namespace menuvo::catalogue {

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes key=value into [Main] of Main.ini.
  void SetMain(const wchar_t* key, const std::wstring& value);
  // A fake program file under the scratch folder's "apps\" (created once).
  std::wstring Program(const std::wstring& relative);
  // A shortcut made by the shell; relative to the scratch root unless absolute.
  std::wstring Shortcut(const std::wstring& path, const std::wstring& target,
                        const std::wstring& arguments = L"");
  std::string DataFileText(const std::wstring& name) const;

  std::wstring root_;         // scratch root, trailing backslash
  std::wstring dataFolder_;   // per-user data folder
  ini::SettingsState settings_;

 private:
  std::wstring savedProfile_;
};

}  // namespace menuvo::catalogue
