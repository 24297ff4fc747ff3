// Festivo.exe, the seasonal reminder: started with a product switch, it shows a holiday
// greeting once per machine across the maker's products, opens the campaign page the user
// chose, reports the choice to the statistics service and ends. It always ends: every
// failure ends it at once, and the report is bounded in time.
#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <memory>
#include <thread>

#include "common/ini/settings.h"
#include "common/language/language.h"
#include "common/win/files.h"
#include "common/win/trace.h"
#include "reminder/open_link.h"
#include "reminder/reminder_form.h"
#include "reminder/reminder_rules.h"
#include "reminder/reminder_settings.h"
#include "reminder/shown_once.h"
#include "reminder/stats_report.h"
#include "ui/ui_thread.h"

namespace menuvo::reminder {
namespace {

constexpr wchar_t kLanguagePrefix[] = L"Festivo";
// Tests set today's date ("YYYY-MM-DD") through this variable.
constexpr wchar_t kTodayVariable[] = L"MENUVO_TEST_TODAY";
// However slow the statistics service is, the program is gone after this.
constexpr DWORD kReportBoundMs = 20'000;

std::wstring FirstArgument() {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  std::wstring first = args && count > 1 ? args[1] : L"";
  LocalFree(args);
  return first;
}

Date Today() {
  if (const std::wstring given = win::GetEnv(kTodayVariable); !given.empty())
    return ParseDate(given).value_or(kUnreadableDate);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  if (now.wYear == 0) return kUnreadableDate;
  return Date{now.wYear, now.wMonth, now.wDay};
}

RECT WorkArea() {
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

// Posts the report on a worker and waits for it, at most kReportBoundMs.
void ReportWithin(const std::wstring& host, const std::wstring& code, const Statistics& statistics) {
  const auto target = ReportTargetFor(host);
  if (!target) {
    Trace(L"Statistics host not usable:", host);
    return;
  }
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread worker([target = *target, code, statistics, done] {
    try {
      SendReport(target, code, statistics);
    } catch (...) {
    }
    *done = true;
  });
  const ULONGLONG end = GetTickCount64() + kReportBoundMs;
  while (!*done && GetTickCount64() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    ui::ProcessMessages();
  }
  if (*done) {
    worker.join();
  } else {
    worker.detach();  // ends with the process
  }
}

int Run() {
  const int product = ProductIndexOf(FirstArgument());
  if (product == kNoProduct) return 0;
  const std::wstring code = ApplicationCode(product);
  const ReminderSettings settings = ReadReminderSettings(win::ExeFolder() + kSettingsFileName, code);
  if (!ClaimShowing(SharedStoreFolder(), settings.otherSections)) return 0;

  ui::InitUiThread();
  // An error in any handler ends the program at once, as a failed start does.
  ui::SetErrorHandler([](std::exception_ptr) { ExitProcess(0); });
  ReminderForm form(ShowsChristmas(Today()), settings.links,
                    [&](const std::wstring& link, const Statistics& statistics) {
                      OpenLink(link);
                      ReportWithin(settings.statisticsHost, code, statistics);
                      ui::QuitMessageLoop(0);
                    });
  // The greeting's texts in the language the start menu program uses.
  language::TLanguage translator(kLanguagePrefix, win::ExeFolder() + L"Language");
  translator.LoadLanguage(ini::GetLanguageName());
  form.ApplyLanguage(translator);
  form.StartSlideIn(WorkArea());
  ui::RunMessageLoop();
  return 0;
}

}  // namespace
}  // namespace menuvo::reminder

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  try {
    menuvo::reminder::Run();
  } catch (...) {
  }
  ExitProcess(0);
}
