#pragma once
// A list view in a shown form, driven by real window messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "controls/listview/rd_list_view.h"
#include "test_support.h"
#include "ui/form.h"

namespace menuvo::controls::testing {

class ListWindow : public ::testing::Test {
 protected:
  void MakeList(int width, int height) {
    form_.SetBounds(20, 20, width + 40, height + 40);
    list_ = ui::MakeNamed<TRdListView>(&form_, L"TestList");
    list_->SetBounds(0, 0, width, height);
    list_->SetParent(&form_);
    list_->SetShowVertScroll(false);
    list_->SetShowHorzScroll(false);
    form_.Show();
    ASSERT_TRUE(list_->Handle());
  }
  HWND Hwnd() const { return list_->HandleIfCreated(); }
  void Move(POINT p) { ::SendMessageW(Hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y)); }
  void Down(POINT p) {
    Move(p);
    ::SendMessageW(Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  }
  void Up(POINT p) { ::SendMessageW(Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y)); }
  void Click(POINT p) {
    Down(p);
    Up(p);
  }
  // The cursor the list sets over a point.
  HCURSOR CursorOver(POINT p) {
    Move(p);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    ::SendMessageW(Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return ::GetCursor();
  }
  POINT RowPoint(int row, int x) const {
    const RECT r = list_->RowRect(row);
    return POINT{x, (r.top + r.bottom) / 2};
  }

  ui::Form form_;
  TRdListView* list_ = nullptr;
};

}  // namespace menuvo::controls::testing
