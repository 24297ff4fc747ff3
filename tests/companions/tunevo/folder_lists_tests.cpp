// The folder lists of the Documents, Pictures and Music menus as the window edits them.
#include <gtest/gtest.h>

#include "companions/tunevo/folder_lists.h"

namespace menuvo::tunevo {
namespace {

TEST(FolderLists, AddRemoveAndTickWriteOnlyTheirKeys) {
  IniDocument doc = IniDocument::Parse(
      "[Doc]\r\nC:\\Work=1\r\nD:\\Old=0\r\nE:\\Keep=junk\r\n; note\r\n[Pic]\r\nP:\\Shots=1\r\n");
  FolderLists lists(doc);
  ASSERT_EQ(lists.Entries(0).size(), 3u);
  EXPECT_TRUE(lists.Entries(0)[2].shown) << "not a number: the default, shown";
  EXPECT_FALSE(lists.Entries(0)[1].shown);
  EXPECT_TRUE(lists.Entries(2).empty()) << "no Mic section: the menu's own folders";

  EXPECT_FALSE(lists.Add(0, L"c:\\work")) << "listed already";
  for (const wchar_t* bad : {L"", L"  ", L"C:\\a=b", L";C:\\x", L"[C:\\x", L"C:\\a\r\nX"})
    EXPECT_FALSE(lists.Add(1, bad)) << bad;
  EXPECT_TRUE(lists.Add(2, L" M:\\Songs "));
  lists.Remove(0, 0);
  lists.SetShown(0, 0, true);  // D:\Old ticked
  EXPECT_TRUE(lists.Changed());
  lists.ApplyTo(doc);
  EXPECT_EQ(doc.Bytes(),
            "[Doc]\r\nD:\\Old=1\r\nE:\\Keep=junk\r\n; note\r\n[Pic]\r\nP:\\Shots=1\r\n[Mic]\r\nM:\\Songs=1\r\n");
  EXPECT_FALSE(lists.Changed());
}

}  // namespace
}  // namespace menuvo::tunevo
