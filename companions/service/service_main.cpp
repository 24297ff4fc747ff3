// MenuvoService.exe: the companion service. Without arguments it runs as the Windows service
// "MenuvoService" (LocalSystem, its own process) that serves "Kelvra_Win"; "/install" and
// "/uninstall" register and remove it for development and tests.
#include <windows.h>

#include "companions/common/companion_app.h"
#include "companions/service/service_host.h"
#include "companions/service/service_identity.h"
#include "companions/service/service_install.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  using namespace menuvo::service;
  const auto args = menuvo::companions::CommandArgs();
  if (menuvo::companions::HasArg(args, kInstallSwitch)) return InstallService();
  if (menuvo::companions::HasArg(args, kUninstallSwitch)) return UninstallService();
  return RunAsService();
}
