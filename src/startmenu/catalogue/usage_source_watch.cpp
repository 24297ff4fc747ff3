#include "startmenu/catalogue/usage_source_watch.h"

namespace menuvo::catalogue {

UsageSourceWatch::UsageSourceWatch(HKEY root, std::wstring subKey, std::wstring file)
    : root_(root),
      subKey_(std::move(subKey)),
      file_(std::move(file)),
      event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

UsageSourceWatch::FileStamp UsageSourceWatch::StampOf(const std::wstring& file) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  FileStamp stamp;
  if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data)) return stamp;
  stamp.exists = true;
  stamp.size = (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  stamp.written = data.ftLastWriteTime;
  return stamp;
}

bool UsageSourceWatch::ArmKey() {
  armed_ = false;
  if (!event_) return false;
  if (!key_.Valid()) key_ = win::RegKey::Open(root_, subKey_, KEY_READ | KEY_NOTIFY);
  if (!key_.Valid()) return false;
  ResetEvent(event_.Get());
  // Values written or removed, subkeys made or deleted (the key itself going away included).
  const DWORD filter = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;
  if (RegNotifyChangeKeyValue(key_.Get(), TRUE, filter, event_.Get(), TRUE) != ERROR_SUCCESS) {
    key_ = win::RegKey();
    return false;
  }
  armed_ = true;
  return true;
}

bool UsageSourceWatch::TakeChange() {
  bool changed = due_;
  due_ = false;
  if (armed_) {
    if (WaitForSingleObject(event_.Get(), 0) == WAIT_OBJECT_0) {
      changed = true;
      key_ = win::RegKey();  // the key may have been deleted and made again
      ArmKey();
    }
  } else if (ArmKey()) {
    changed = true;  // the key has appeared (or could be watched again)
  } else {
    // Without a notification there is no cheap way to know: read each time.
    changed = changed || !event_;
  }
  const FileStamp now = StampOf(file_);
  if (!(now == stamp_)) {
    changed = true;
    stamp_ = now;
  }
  return changed;
}

}  // namespace menuvo::catalogue
