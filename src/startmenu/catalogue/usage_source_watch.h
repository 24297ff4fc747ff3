#pragma once
// Tells the usage store whether its sources may have changed since it last read them, so an
// opening of the menu does not read the registry and the record anew when nothing changed:
// the UserAssist key through a registry change notification, "UserData.ini" through its size
// and last write time, and anything else its owner reports (a setting, a Start Menu folder).
#include <windows.h>

#include <string>

#include "common/win/handles.h"
#include "common/win/registry.h"

namespace menuvo::catalogue {

class UsageSourceWatch {
 public:
  UsageSourceWatch(HKEY root, std::wstring subKey, std::wstring file);
  // True when a read is due. The watch is armed again before it answers, so a change made
  // while the caller reads is seen at the next question.
  bool TakeChange();
  void Invalidate() { due_ = true; }

 private:
  struct FileStamp {
    bool exists = false;
    ULONGLONG size = 0;
    FILETIME written{};
    bool operator==(const FileStamp& o) const {
      return exists == o.exists && size == o.size &&
             CompareFileTime(&written, &o.written) == 0;
    }
  };
  static FileStamp StampOf(const std::wstring& file);
  // Opens the key and asks to be told of its next change; false when the key is missing.
  bool ArmKey();

  HKEY root_;
  std::wstring subKey_, file_;
  win::RegKey key_;
  win::UniqueHandle event_;
  bool armed_ = false;
  FileStamp stamp_;
  bool due_ = true;
};

}  // namespace menuvo::catalogue
