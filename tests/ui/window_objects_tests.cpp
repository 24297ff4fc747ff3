// Every message finds the object of its window through FromHandle: the form, a window of our
// own class and a subclassed system control each find themselves, a window the form layer
// did not make finds nothing, and a window that went finds nothing any more. And showing and
// hiding a window with its erase left to the next paint.
#include <gtest/gtest.h>

#include "test_support.h"
#include "ui/form.h"
#include "ui/panel.h"
#include "ui/tree_view.h"

namespace menuvo::ui {
namespace {

template <class T>
T* ChildOf(Form& form, int top, int height) {
  auto* child = new T(&form);
  child->SetBounds(10, top, 200, height);
  child->SetParent(&form);
  return child;
}

TEST(WindowObjects, EachWindowFindsItsOwnControlAndNoOther) {
  Form form;
  form.SetBounds(100, 100, 300, 200);
  auto* panel = ChildOf<Panel>(form, 10, 50);
  auto* tree = ChildOf<TreeView>(form, 70, 100);
  form.ShowNoActivate();
  ASSERT_TRUE(form.Handle() && panel->Handle() && tree->Handle());

  EXPECT_EQ(WindowedControl::FromHandle(form.Handle()), &form);
  EXPECT_EQ(WindowedControl::FromHandle(panel->Handle()), panel);
  EXPECT_EQ(WindowedControl::FromHandle(tree->Handle()), tree);
  EXPECT_EQ(WindowedControl::FromHandle(nullptr), nullptr);

  HWND foreign = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, form.Handle(),
                                   nullptr, nullptr, nullptr);
  ASSERT_TRUE(foreign);
  EXPECT_EQ(WindowedControl::FromHandle(foreign), nullptr);
  ::DestroyWindow(foreign);

  // Destroyed by its control, and from outside.
  const HWND treeWindow = tree->Handle();
  delete tree;
  EXPECT_EQ(WindowedControl::FromHandle(treeWindow), nullptr);
  const HWND panelWindow = panel->Handle();
  ::DestroyWindow(panelWindow);
  EXPECT_EQ(WindowedControl::FromHandle(panelWindow), nullptr);
  EXPECT_EQ(panel->HandleIfCreated(), nullptr);
  EXPECT_EQ(WindowedControl::FromHandle(form.Handle()), &form) << "the others stay";
}

// A window hidden with its erase deferred is hidden as by Hide(): invisible, and a focus it
// held goes to its parent; shown again it is visible and its area waits for a paint.
TEST(WindowObjects, HidingWithTheEraseDeferredHidesAsHideDoes) {
  Form form;
  form.SetBounds(100, 100, 300, 200);
  auto* tree = ChildOf<TreeView>(form, 10, 100);
  form.Show();
  ASSERT_TRUE(testing::PumpUntil([&] { return ::GetForegroundWindow() == form.Handle(); }));
  ::SetFocus(tree->Handle());
  ASSERT_EQ(::GetFocus(), tree->Handle());

  tree->SetVisibleDeferringErase(false);
  EXPECT_FALSE(tree->Visible());
  EXPECT_FALSE(::IsWindowVisible(tree->Handle()));
  EXPECT_EQ(::GetFocus(), form.Handle()) << "the keyboard must not stay in a hidden window";

  ::ValidateRect(tree->Handle(), nullptr);
  tree->SetVisibleDeferringErase(true);
  EXPECT_TRUE(tree->Visible());
  EXPECT_TRUE(::IsWindowVisible(tree->Handle()));
  RECT dirty{};
  EXPECT_TRUE(::GetUpdateRect(tree->Handle(), &dirty, FALSE)) << "shown, it waits for its paint";
}

}  // namespace
}  // namespace menuvo::ui
