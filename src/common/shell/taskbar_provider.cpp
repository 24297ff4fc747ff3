/*
 * Gives the settings getters a taskbar answer that queries the system again on every call, through
 * one static object installed by pointer that stays alive for the program's lifetime.
 */
#include "common/shell/taskbar_provider.h"

#include "common/ini/taskbar_info.h"
#include "common/shell/system_queries.h"

namespace menuvo::shell {
namespace {

class SystemTaskbarInfo final : public ini::TaskbarInfo {
 public:
  int Edge() override { return GetTaskbarEdge(); }
  RECT WorkArea() override { return GetTaskbarWorkArea(); }
};

}  // namespace

void InstallTaskbarInfo() {
  static SystemTaskbarInfo provider;  // lives until the program ends
  ini::SetTaskbarInfo(&provider);
}

}  // namespace menuvo::shell
