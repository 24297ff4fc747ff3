#pragma once
// TGetMetroInfo: the Metro apps found in the registry (per user, then the Store, then the
// machine) and in their package manifests, read with the system's XML parser. Runs on the
// loading thread; COM must be initialised there.
#include <windows.h>

#include <string>
#include <vector>

namespace menuvo::catalogue {

struct TnodeInfo {
  std::wstring AppId;
  std::wstring Name;
  std::wstring Logo;  // may list several paths separated by "|"
  COLORREF Color = 0;
  std::wstring Image;
  std::wstring Folder;  // with a trailing backslash
};

struct MetroSources {
  // Between keys, to keep the enumeration's load low (0 in tests).
  DWORD pauseMs = 10;
  // The Store's logo (empty: the system drive's Windows\WinStore\images\logo.scale-100.png).
  std::wstring storeLogo;
};

class TGetMetroInfo {
 public:
  explicit TGetMetroInfo(const MetroSources& sources = {});
  const std::vector<TnodeInfo>& Apps() const { return apps_; }
  bool First() {
    cursor_ = 0;
    return !apps_.empty();
  }
  bool Next() { return ++cursor_ < apps_.size(); }
  const TnodeInfo& Current() const { return apps_[cursor_]; }

 private:
  void ReadHive(HKEY hive);
  void ReadApp(HKEY hive, const std::wstring& appKeyPath, const std::wstring& appId);
  void AddStore();

  MetroSources sources_;
  std::vector<TnodeInfo> apps_;
  size_t cursor_ = 0;
};

// The manifest's logo and splash image for an application id (empty when the file is missing
// or malformed). Exposed for tests.
struct ManifestPictures {
  std::wstring logo;
  std::wstring splash;
};
ManifestPictures ReadAppxManifest(const std::wstring& path, const std::wstring& applicationId);
ManifestPictures ReadVisualElementsManifest(const std::wstring& path);
// The shell's indirect-string loader; empty when it fails.
std::wstring ResolveIndirectString(const std::wstring& reference);

}  // namespace menuvo::catalogue
