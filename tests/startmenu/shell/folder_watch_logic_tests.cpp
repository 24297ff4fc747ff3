#include "startmenu/shell/folder_watch_logic.h"

#include <gtest/gtest.h>

namespace menuvo::startmenu {
namespace {

const std::wstring kPrograms = L"c:\\users\\u\\start menu\\programs\\";

struct PinnedCase {
  const char* name;
  long event;
  std::wstring path, newPath;
  std::wstring unpin, pin;
  bool changed, relayout;
};

TEST(DecidePinnedWatch, FolderRulesByEvent) {
  const PinnedCase cases[] = {
      {"created directly in Programs (any case)", kEventCreate,
       L"C:\\Users\\U\\Start Menu\\Programs\\Tool.lnk", L"", L"",
       L"C:\\Users\\U\\Start Menu\\Programs\\Tool.lnk", true, true},
      {"created in a subfolder", kEventCreate,
       L"C:\\Users\\U\\Start Menu\\Programs\\Sub\\Tool.lnk", L"", L"", L"", false, false},
      {"created beside Programs", kEventCreate, L"C:\\Users\\U\\Start Menu\\Tool.lnk", L"", L"",
       L"", false, false},
      {"no path", kEventCreate, L"", L"", L"", L"", false, false},
      {"renamed", kEventRenameItem, L"c:\\p\\Old.lnk", L"c:\\p\\New.lnk", L"c:\\p\\Old.lnk",
       L"c:\\p\\New.lnk", true, false},
      {"deleted", kEventDelete, L"c:\\p\\Gone.lnk", L"", L"c:\\p\\Gone.lnk", L"", true, true},
      {"folder made", kEventMakeDir, kPrograms + L"sub", L"", L"", L"", false, false},
      {"item updated", kEventUpdateItem, kPrograms + L"a.lnk", L"", L"", L"", false, false},
  };
  for (const PinnedCase& c : cases) {
    const PinnedWatchChange got = DecidePinnedWatch(c.event, c.path, c.newPath, kPrograms);
    EXPECT_EQ(got.unpin, c.unpin) << c.name;
    EXPECT_EQ(got.pin, c.pin) << c.name;
    EXPECT_EQ(got.markChanged, c.changed) << c.name;
    EXPECT_EQ(got.relayout, c.relayout) << c.name;
  }
}

struct StaleCase {
  const char* name;
  CatalogueWatch kind;
  long event;
  std::wstring path;
  bool stale;
};

TEST(MarksCatalogueStale, ItemsInTheFolderAndChangesOfTheFolderItself) {
  const std::wstring watched = L"c:\\all\\programs";
  const StaleCase cases[] = {
      {"shortcut created in it", CatalogueWatch::Programs, kEventCreate,
       L"C:\\All\\Programs\\App.lnk", true},
      {"shortcut deleted in it", CatalogueWatch::StartMenu, kEventDelete,
       L"c:\\all\\programs\\App.lnk", true},
      {"renamed in it", CatalogueWatch::StartMenu, kEventRenameItem, L"c:\\all\\programs\\a.lnk",
       true},
      {"shortcut in a subfolder", CatalogueWatch::Programs, kEventCreate,
       L"c:\\all\\programs\\sub\\App.lnk", false},
      {"folder made inside", CatalogueWatch::Programs, kEventMakeDir, L"c:\\all\\programs\\sub",
       false},
      {"the folder itself updated", CatalogueWatch::Programs, kEventUpdateItem,
       L"C:\\All\\Programs\\", true},
      {"the folder itself removed", CatalogueWatch::Programs, kEventRemoveDir,
       L"c:\\all\\programs", true},
      {"Start Menu watch ignores folder events", CatalogueWatch::StartMenu, kEventUpdateItem,
       L"c:\\all\\programs", false},
      {"other event", CatalogueWatch::Programs, 0x40, L"c:\\all\\programs\\a.lnk", false},
      {"no path", CatalogueWatch::Programs, kEventCreate, L"", false},
  };
  for (const StaleCase& c : cases)
    EXPECT_EQ(MarksCatalogueStale(c.kind, c.event, c.path, watched), c.stale) << c.name;
}

}  // namespace
}  // namespace menuvo::startmenu
