#include "startmenu/menu/program_tree_worker.h"

#include "common/shell/redirection.h"
#include "common/shell/shell_info.h"
#include "common/shell/shortcuts.h"
#include "common/win/com.h"
#include "common/win/crash_report.h"
#include "common/win/trace.h"
#include "startmenu/menu/program_lists_logic.h"

namespace menuvo::menu {

int ProgramIconIndex(const std::wstring& path, int kind, bool is64BitWindows) {
  try {
    shell::RedirectionOff redirectionOff;
    std::wstring resolved = path;
    if (kind == catalogue::kShellItemFile) {
      resolved = shell::ResolveShortcutTarget(path);
      if (resolved.empty() || GetFileAttributesW(resolved.c_str()) == INVALID_FILE_ATTRIBUTES)
        resolved = path;
    }
    int index = 0;
    for (const std::wstring& candidate : IconCandidates(path, resolved, is64BitWindows)) {
      index = shell::GetSysIconIndex(candidate, false);
      if (index >= 1) break;
    }
    return index;
  } catch (...) {
    return 0;
  }
}

ProgramTreeWorker::~ProgramTreeWorker() {
  {
    std::lock_guard guard(mailbox_->lock);
    mailbox_->stopping = true;
  }
  mailbox_->wake.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ProgramTreeWorker::Start(HWND window, UINT doneMessage, bool is64BitWindows) {
  if (thread_.joinable()) return;
  thread_ = std::thread(&ProgramTreeWorker::Run, mailbox_, window, doneMessage, is64BitWindows);
}

void ProgramTreeWorker::ReadTopLevel(const catalogue::StartMenuFolders& folders) {
  {
    std::lock_guard guard(mailbox_->lock);
    mailbox_->topLevelWanted = folders;
  }
  mailbox_->wake.notify_all();
}

bool ProgramTreeWorker::ReadingTopLevel() const {
  std::lock_guard guard(mailbox_->lock);
  return mailbox_->topLevelWanted || mailbox_->topLevelUnderWay || mailbox_->topLevel;
}

std::optional<catalogue::TopLevelRead> ProgramTreeWorker::TakeTopLevel() {
  std::lock_guard guard(mailbox_->lock);
  std::optional<catalogue::TopLevelRead> read = std::move(mailbox_->topLevel);
  mailbox_->topLevel.reset();
  return read;
}

void ProgramTreeWorker::LookUpIcons(std::vector<IconRequest> rows) {
  {
    std::lock_guard guard(mailbox_->lock);
    for (IconRequest& row : rows) mailbox_->iconsWanted.push_back(std::move(row));
  }
  mailbox_->wake.notify_all();
}

std::vector<IconAnswer> ProgramTreeWorker::TakeIcons() {
  std::lock_guard guard(mailbox_->lock);
  return std::exchange(mailbox_->icons, {});
}

void ProgramTreeWorker::Run(std::shared_ptr<Mailbox> mailbox, HWND window, UINT doneMessage,
                            bool is64Bit) {
  win::RunThreadGuarded([&] {
    const win::ComScope com;  // shortcuts and the shell's icons
    // Icons answer a few at a time, so the first rows show theirs while the rest are looked up.
    constexpr size_t kIconsPerAnswer = 8;
    std::unique_lock guard(mailbox->lock);
    for (;;) {
      mailbox->wake.wait(guard, [&] {
        return mailbox->stopping || mailbox->topLevelWanted || !mailbox->iconsWanted.empty();
      });
      if (mailbox->stopping) return;
      if (mailbox->topLevelWanted) {
        const catalogue::StartMenuFolders folders = std::move(*mailbox->topLevelWanted);
        mailbox->topLevelWanted.reset();
        mailbox->topLevelUnderWay = true;
        guard.unlock();
        std::optional<catalogue::TopLevelRead> read;
        try {
          read = catalogue::TStartMenuManage::ReadTopLevel(folders);
        } catch (...) {
          Trace(L"Reading the Start Menu top level failed");
        }
        guard.lock();
        mailbox->topLevelUnderWay = false;
        if (read) mailbox->topLevel = std::move(read);
      } else {
        std::vector<IconRequest> rows;
        while (!mailbox->iconsWanted.empty() && rows.size() < kIconsPerAnswer) {
          rows.push_back(std::move(mailbox->iconsWanted.front()));
          mailbox->iconsWanted.pop_front();
        }
        guard.unlock();
        std::vector<IconAnswer> answers;
        for (IconRequest& row : rows) {
          const int index = ProgramIconIndex(row.path, row.kind, is64Bit);
          answers.push_back({std::move(row.path), row.kind, index});
        }
        guard.lock();
        for (IconAnswer& answer : answers) mailbox->icons.push_back(std::move(answer));
      }
      guard.unlock();
      PostMessageW(window, doneMessage, 0, 0);
      guard.lock();
    }
  });
}

}  // namespace menuvo::menu
