#pragma once
// The shell change-notification registrations of the hidden main window: one per watched
// folder, each delivering its own window message, removed in registration order.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace menuvo::startmenu {

// The window messages of the five watches.
inline constexpr UINT kMsgWatchPinned = WM_USER + 10;          // user Programs: pinned list
inline constexpr UINT kMsgWatchUserStartMenu = WM_USER + 11;
inline constexpr UINT kMsgWatchCommonStartMenu = WM_USER + 12;
inline constexpr UINT kMsgWatchUserPrograms = WM_USER + 13;
inline constexpr UINT kMsgWatchCommonPrograms = WM_USER + 14;

class FolderWatches {
 public:
  FolderWatches() = default;
  ~FolderWatches() { Clear(); }
  FolderWatches(const FolderWatches&) = delete;
  FolderWatches& operator=(const FolderWatches&) = delete;

  // Registers a recursive watch of every event on folder; a failure leaves that watch out
  // (it never fires). True when it was registered.
  bool Add(HWND window, UINT message, const std::wstring& folder);
  // Deregisters all, in the order they were added; errors are swallowed.
  void Clear();

 private:
  std::vector<ULONG> ids_;
};

// The two paths of a notification message (old delivery: wParam points to two item id
// lists); empty for a missing or non-file-system item.
std::pair<std::wstring, std::wstring> NotificationPaths(WPARAM wp);

}  // namespace menuvo::startmenu
