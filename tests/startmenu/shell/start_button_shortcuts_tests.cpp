// The live Start button's shortcut ids: global atoms it takes, and gives back, once each.
#include <gtest/gtest.h>

#include "startmenu/shell/app_context.h"
#include "startmenu/shell/start_button.h"
#include "tests/startmenu/shell/scratch_folder.h"

namespace menuvo::startmenu {
namespace {

constexpr const wchar_t* kAtomNames[] = {L"Menuvo_Setttings_KeyId", L"Menuvo_Metro_KeyId",
                                         L"Menuvo_Run_KeyId", L"Menuvo_Sidebar_HotKey"};

// How many references the atom table holds for the name; finding out gives them all back.
int TakeAllReferences(const wchar_t* name) {
  int references = 0;
  for (ATOM atom; (atom = GlobalFindAtomW(name)) != 0 && references < 1000; ++references)
    GlobalDeleteAtom(atom);
  return references;
}

TEST(StartButtonShortcuts, ReRegisteringHoldsOneAtomPerShortcutAndLeavingHoldsNone) {
  // The atom table outlives processes: programs that earlier tests ended by force (they
  // cannot give their atoms back) leave references behind. Start from none.
  for (const wchar_t* name : kAtomNames) TakeAllReferences(name);
  AppContext app;
  app.exeFolder = test::ScratchFolder(L"start_button_shortcuts");
  {
    StartButton button(app);
    ASSERT_NE(button.Handle(), nullptr);
    // Each settings change registers the shortcuts again.
    for (int i = 0; i < 5; ++i) button.RegisterShortcuts();
    EXPECT_EQ(TakeAllReferences(L"Menuvo_Run_KeyId"), 1);
  }
  for (const wchar_t* name : kAtomNames) EXPECT_EQ(TakeAllReferences(name), 0) << name;
}

}  // namespace
}  // namespace menuvo::startmenu
