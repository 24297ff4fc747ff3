#pragma once
// TfrmMainForm: the program's hidden main window. It closes the menu when the program loses
// activation, ends the process when Windows ends the session, swallows system commands and
// answers a second copy's broadcast by toggling the menu.
#include <windows.h>

#include "common/win/handles.h"
#include "startmenu/shell/app_context.h"

namespace menuvo::startmenu {

class MainWindow {
 public:
  // instanceMessage: the registered message a second copy broadcasts.
  MainWindow(AppContext& app, UINT instanceMessage);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  HWND Handle() const { return window_.Get(); }

 private:
  static LRESULT CALLBACK WndProc(HWND window, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);

  AppContext& app_;
  UINT instanceMessage_;
  win::UniqueWindow window_;
};

}  // namespace menuvo::startmenu
