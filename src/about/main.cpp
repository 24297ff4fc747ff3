// Menuvo_About.exe: the product's About box. One copy per session: a second start brings the
// running window to the front and ends.
#include <windows.h>

#include <memory>

#include "about/about_setup.h"
#include "common/ini/data_folder.h"
#include "common/shell/single_instance.h"
#include "common/win/crash_report.h"
#include "common/win/files.h"
#include "ui/ui_thread.h"

namespace menuvo::about {
namespace {

// Everything the program holds, for its lifetime; the window goes before the translator.
struct AboutContext {
  explicit AboutContext(const std::wstring& exeFolder)
      : language(kLanguagePrefix, exeFolder + L"Language") {}
  language::TListedLanguage language;
  std::unique_ptr<AboutForm> form;
};

int Run() {
  win::InstallCrashReporter(ini::DataFolder());
  ui::InitUiThread();
  shell::SingleInstance instance(win::ExtractFileName(win::ExePath()));
  switch (instance.Acquire()) {
    case shell::SingleInstance::Outcome::Failed: return 0;
    case shell::SingleInstance::Outcome::Second:
      instance.BroadcastToRunningCopy();
      return 0;
    case shell::SingleInstance::Outcome::First: break;
  }

  const std::wstring exeFolder = win::ExeFolder();
  AboutContext context(exeFolder);
  context.form = CreateAboutWindow(exeFolder, context.language);
  context.form->SetActivationMessage(instance.Message());
  context.form->ShowAbout();
  const int code = ui::RunMessageLoop();
  context.form.reset();
  return code;
}

}  // namespace
}  // namespace menuvo::about

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  try {
    return menuvo::about::Run();
  } catch (...) {
    menuvo::win::ReportCurrentExceptionAndExit();
  }
}
