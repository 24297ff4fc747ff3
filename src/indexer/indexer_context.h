#pragma once
// Everything the search-index program holds, owned in one place for the process' lifetime.
#include <windows.h>

#include <atomic>
#include <thread>

#include "common/messaging/pellum_client.h"
#include "common/volume_index/volume_index.h"

namespace menuvo::indexer {

// Private messages of the main window besides the exit message 0x8136.
inline constexpr UINT kMsgIndexThreadDone = WM_APP + 1;     // the index thread has ended
inline constexpr UINT kMsgDispatchPending = WM_APP + 2;     // sent by the index thread

struct IndexerContext {
  HWND mainWindow = nullptr;
  messaging::PellumLibrary pellum;
  volume_index::VolumeIndex index;
  // Written by the index thread before it ends, read after its end notification.
  std::atomic<bool> indexReady{false};
  std::thread indexThread;
};

}  // namespace menuvo::indexer
