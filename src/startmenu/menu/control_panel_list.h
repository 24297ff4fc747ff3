#pragma once
// TControlPanelManage: the Control Panel items the service installer hands over. A hidden
// receiver window asks the service window for the list once it exists and collects the
// WM_COPYDATA records (each checked before it is read) until the list is complete.
#include <windows.h>

#include <string>
#include <vector>

#include "common/win/handles.h"

namespace menuvo::menu {

struct ControlPanelEntry {
  std::wstring name;
  win::UniqueIcon icon;  // a copy of the service's icon
};

class ControlPanelList {
 public:
  // waitMs: how long creation waits (handling messages) for the service window before it
  // goes on; the request is then sent as soon as the window appears.
  ControlPanelList(HWND parent, DWORD waitMs);
  ~ControlPanelList();
  ControlPanelList(const ControlPanelList&) = delete;
  ControlPanelList& operator=(const ControlPanelList&) = delete;

  HWND Receiver() const { return window_.Get(); }
  // Sends the request now if the service window exists, else on the first timer tick that
  // finds it. True when it was sent now.
  bool Request();
  // WM_COPYDATA 3530 / 3531; other codes and malformed records are refused (false). Records
  // gather in a list of their own that replaces the shown one when it is complete, so a new
  // send from the service (or a new request) never appends to the old list; records past
  // kMaxEntries are refused.
  bool OnCopyData(const COPYDATASTRUCT* data);
  static constexpr size_t kMaxEntries = 1024;
  // A list that came complete but empty is asked for again, a second later, this many times
  // at most: the service waits only so long for each record while this thread is busy (at
  // start-up, under load) and then gives up, which leaves nothing but the completion notice.
  static constexpr int kEmptyAnswerRetries = 3;

  bool Complete() const { return complete_; }
  const std::vector<ControlPanelEntry>& Entries() const { return entries_; }

 private:
  static LRESULT CALLBACK WndProc(HWND window, UINT msg, WPARAM wp, LPARAM lp);

  win::UniqueWindow window_;
  std::vector<ControlPanelEntry> entries_;
  std::vector<ControlPanelEntry> incoming_;
  bool receiving_ = false;  // a request was sent or records arrived since the last completion
  bool complete_ = false;
  bool pending_ = false;  // a request waits for the service window (or for the retry)
  int emptyAnswers_ = 0;
};

}  // namespace menuvo::menu
