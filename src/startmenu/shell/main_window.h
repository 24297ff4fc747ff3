#pragma once
// TfrmMainForm: the program's hidden main window. It closes the menu when the program loses
// activation, ends the process when Windows ends the session, swallows system commands and
// answers a second copy's broadcast by toggling the menu. Its folder watches keep the pinned
// list and the Start Menu catalogue in step with the Start Menu folders.
#include <windows.h>

#include "common/win/handles.h"
#include "startmenu/shell/app_context.h"
#include "startmenu/shell/folder_watches.h"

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
  void RegisterFolderWatches();
  void OnPinnedFolderChange(WPARAM wp, LPARAM lp);
  void OnCatalogueFolderChange(UINT msg, WPARAM wp, LPARAM lp);

  AppContext& app_;
  UINT instanceMessage_;
  win::UniqueWindow window_;
  std::wstring userPrograms_;  // lower-cased, trailing backslash
  FolderWatches watches_;
};

}  // namespace menuvo::startmenu
