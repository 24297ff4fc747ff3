#pragma once
// The All Programs view's slow reads, off the UI thread: the merged top level of both
// programs folders (read ahead, so a click on the All Programs row only shows it) and the
// icons of the rows on the screen (the captions paint first, the icons follow). One worker
// thread takes the jobs in order; it knows only the window's handle and a mailbox it shares
// with this object: results wait there and the window gets a message to take them.
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "startmenu/catalogue/start_menu_catalogue.h"

namespace menuvo::menu {

struct IconRequest {
  std::wstring path;
  int kind = catalogue::kShellItemFile;
};

struct IconAnswer {
  std::wstring path;
  int kind = catalogue::kShellItemFile;
  int index = 0;  // in the system image list
};

// The system image list's index of a row's icon (the shortcut's target first on 64-bit
// Windows); 0 when none is found. Runs on any thread that initialised COM.
int ProgramIconIndex(const std::wstring& path, int kind, bool is64BitWindows);

class ProgramTreeWorker {
 public:
  ProgramTreeWorker() = default;
  ~ProgramTreeWorker();  // the job under way ends, the rest are dropped
  ProgramTreeWorker(const ProgramTreeWorker&) = delete;
  ProgramTreeWorker& operator=(const ProgramTreeWorker&) = delete;

  // Where results are announced: doneMessage is posted to window after each job.
  void Start(HWND window, UINT doneMessage, bool is64BitWindows);

  // Reads the top level of folders; a read asked for while one waits replaces it.
  void ReadTopLevel(const catalogue::StartMenuFolders& folders);
  bool ReadingTopLevel() const;  // asked for and not yet taken
  std::optional<catalogue::TopLevelRead> TakeTopLevel();

  // Looks up the icons of rows; rows asked for while earlier ones wait join them.
  void LookUpIcons(std::vector<IconRequest> rows);
  std::vector<IconAnswer> TakeIcons();

 private:
  struct Mailbox {
    mutable std::mutex lock;
    std::condition_variable wake;
    bool stopping = false;
    std::optional<catalogue::StartMenuFolders> topLevelWanted;
    bool topLevelUnderWay = false;
    std::optional<catalogue::TopLevelRead> topLevel;
    std::deque<IconRequest> iconsWanted;
    std::vector<IconAnswer> icons;
  };
  static void Run(std::shared_ptr<Mailbox> mailbox, HWND window, UINT doneMessage, bool is64Bit);

  std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
  std::thread thread_;
};

}  // namespace menuvo::menu
