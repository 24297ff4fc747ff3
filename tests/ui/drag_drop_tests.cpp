/*
 * Tests the drag and drop helpers: when a mouse move starts a drag, and how the drop source
 * answers keys during a drag. It also covers building and reading the shell's file data object,
 * and complete system drags onto a registered window. The OleThread fixture initialises OLE for
 * each test and writes small files into a temporary folder for the data objects.
 */
#include <gtest/gtest.h>

#include <shlobj.h>

#include <fstream>
#include <string>
#include <vector>

#include "test_support.h"
#include "ui/drag_drop.h"
#include "ui/form.h"

namespace menuvo::ui {
namespace {

TEST(DragStartDetector, AMoveCountsAsADragOnlyBeyondTheRectangleAroundThePress) {
  struct Case {
    POINT at;
    bool drag;
  };
  // With a 4 by 4 rectangle, a move of up to 4 pixels from the press on each axis stays a click. A
  // move of 5 pixels on either axis starts a drag.
  const Case cases[] = {
      {{100, 100}, false}, {{104, 100}, false}, {{96, 104}, false}, {{104, 96}, false},
      {{105, 100}, true},  {{95, 100}, true},   {{100, 105}, true},  {{100, 95}, true},
      {{150, 160}, true},
  };
  DragStartDetector detector(SIZE{4, 4});
  EXPECT_FALSE(detector.IsDrag(POINT{300, 300})) << "no press, no drag";
  detector.Press(POINT{100, 100});
  for (const Case& c : cases)
    EXPECT_EQ(detector.IsDrag(c.at), c.drag) << c.at.x << "," << c.at.y;
  detector.Release();
  EXPECT_FALSE(detector.IsDrag(POINT{150, 160})) << "after the button went up";
}

TEST(DragStartDetector, TheSystemsRectangleIsTheDefault) {
  DragStartDetector detector;
  detector.Press(POINT{0, 0});
  const int cx = GetSystemMetrics(SM_CXDRAG);
  // Moving exactly SM_CXDRAG pixels is not yet a drag, and one pixel more is.
  EXPECT_FALSE(detector.IsDrag(POINT{cx, 0}));
  EXPECT_TRUE(detector.IsDrag(POINT{cx + 1, 0}));
}

TEST(DropSourceRule, EscapeAndTheRightButtonCancelReleasingTheLeftDrops) {
  struct Case {
    bool escape;
    DWORD keys;
    HRESULT expected;
  };
  // Escape or the right button cancels, whatever the left button does. With the left button up the
  // drag drops, and while it is held the drag goes on. Shift and Control change nothing.
  const Case cases[] = {
      {false, MK_LBUTTON, S_OK},
      {false, MK_LBUTTON | MK_SHIFT, S_OK},
      {true, MK_LBUTTON, DRAGDROP_S_CANCEL},
      {false, MK_LBUTTON | MK_RBUTTON, DRAGDROP_S_CANCEL},
      {false, MK_RBUTTON, DRAGDROP_S_CANCEL},
      {false, 0, DRAGDROP_S_DROP},
      {false, MK_CONTROL, DRAGDROP_S_DROP},
  };
  // The DropSource object answers by the same rule as the free DragContinuation function.
  win::ComPtr<IDropSource> source = DropSource::Create();
  for (const Case& c : cases) {
    EXPECT_EQ(DragContinuation(c.escape, c.keys), c.expected) << c.escape << " " << c.keys;
    EXPECT_EQ(source->QueryContinueDrag(c.escape, c.keys), c.expected);
  }
  EXPECT_EQ(source->GiveFeedback(DROPEFFECT_LINK), DRAGDROP_S_USEDEFAULTCURSORS);
}

class OleThread : public ::testing::Test {
 protected:
  void SetUp() override {
    // OLE must be initialised on this thread before data objects or drags are used, and TearDown
    // balances it.
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    folder_ = testing::TempFolder(L"menuvo_drag");
  }
  void TearDown() override { OleUninitialize(); }
  std::wstring MakeFile(const std::wstring& name) {
    const std::wstring path = folder_ + name;
    std::ofstream(path.c_str()) << "x";
    return path;
  }
  std::wstring folder_;
};

TEST_F(OleThread, TheShellsDataObjectCarriesTheFilesOfOneFolder) {
  const std::vector<std::wstring> files = {MakeFile(L"Editor.lnk"), MakeFile(L"Notes \u00e9t\u00e9.txt")};
  win::ComPtr<IDataObject> data = MakeFileDataObject(files);
  ASSERT_TRUE(data);
  const std::vector<std::wstring> carried = FilesOfDataObject(data.Get());
  ASSERT_EQ(carried.size(), 2u);
  // Paths come back in the order given and are compared without regard to case.
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(lstrcmpiW(carried[i].c_str(), files[i].c_str()), 0);
}

TEST_F(OleThread, NoDataObjectForNothingAMissingFileOrFilesOfTwoFolders) {
  const std::wstring here = MakeFile(L"Here.txt");
  const std::wstring sub = testing::TempFolder(L"menuvo_drag_other") + L"There.txt";
  std::ofstream(sub.c_str()) << "x";
  // Each call lacks something: it has no files, a file that does not exist, files from two
  // folders, or a name with no folder.
  EXPECT_FALSE(MakeFileDataObject({}));
  EXPECT_FALSE(MakeFileDataObject({folder_ + L"Gone.txt"}));
  EXPECT_FALSE(MakeFileDataObject({here, sub}));
  EXPECT_FALSE(MakeFileDataObject({L"NoFolder.txt"}));
}

// A real system drag: the pointer rests on a window that takes drops, the drag starts with
// no button held, so the source drops at once and the target receives the files.
TEST_F(OleThread, ASystemDragDropsTheFilesOnTheWindowUnderThePointer) {
  Form form;
  form.SetBounds(200, 200, 200, 150);
  form.ShowNoActivate();
  ASSERT_TRUE(form.Handle());
  std::vector<std::wstring> dropped;
  DWORD offered = 0;
  bool entered = false;
  DropHandlers handlers;
  handlers.OnEnter = [&](IDataObject*, POINT, DWORD, DWORD allowed) {
    entered = true;
    offered = allowed;
    return DWORD(DROPEFFECT_LINK);
  };
  handlers.OnOver = [](POINT, DWORD, DWORD) { return DWORD(DROPEFFECT_LINK); };
  handlers.OnDrop = [&](IDataObject* data, POINT, DWORD, DWORD) {
    dropped = FilesOfDataObject(data);
    return DWORD(DROPEFFECT_LINK);
  };
  DropRegistration registration(form.Handle(), handlers);
  ASSERT_TRUE(registration.Registered());
  // The pointer goes to the form's centre (200 + 100 and 200 + 75). Messages are then pumped so
  // the window under it is ready before the drag.
  SetCursorPos(300, 275);
  testing::PumpFor(100);

  const std::wstring file = MakeFile(L"Calculator.lnk");
  win::ComPtr<IDataObject> data = MakeFileDataObject({file});
  ASSERT_TRUE(data);
  // No mouse button is held, so the drop source drops at once on the window under the pointer.
  const DWORD effect = RunDrag(data.Get(), DROPEFFECT_LINK);
  EXPECT_TRUE(entered);
  EXPECT_EQ(offered, DWORD(DROPEFFECT_LINK));
  EXPECT_EQ(effect, DWORD(DROPEFFECT_LINK));
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(lstrcmpiW(dropped[0].c_str(), file.c_str()), 0);
}

TEST_F(OleThread, ATargetThatRefusesLeavesTheDragWithoutEffect) {
  Form form;
  form.SetBounds(200, 200, 200, 150);
  form.ShowNoActivate();
  bool dropCalled = false;
  DropHandlers handlers;
  handlers.OnEnter = [](IDataObject*, POINT, DWORD, DWORD) { return DWORD(DROPEFFECT_NONE); };
  handlers.OnDrop = [&](IDataObject*, POINT, DWORD, DWORD) {
    dropCalled = true;
    return DWORD(DROPEFFECT_COPY);  // more than allowed: masked away
  };
  DropRegistration registration(form.Handle(), handlers);
  SetCursorPos(300, 275);
  testing::PumpFor(100);
  win::ComPtr<IDataObject> data = MakeFileDataObject({MakeFile(L"Refused.txt")});
  ASSERT_TRUE(data);
  // OnEnter refuses with DROPEFFECT_NONE, so the drag ends with no effect and OnDrop is never
  // called.
  EXPECT_EQ(RunDrag(data.Get(), DROPEFFECT_LINK), DWORD(DROPEFFECT_NONE));
  EXPECT_FALSE(dropCalled) << "a refused drag is not dropped";
}

}  // namespace
}  // namespace menuvo::ui
