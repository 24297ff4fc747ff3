// Libravo.exe opening the user's Documents, Pictures and Music, and refusing anything else
// without opening a thing.
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

#include "common/text/text.h"
#include "common/win/files.h"
#include "companions/common/companion_app.h"
#include "desktop_support.h"

namespace menuvo::companions::desktop_test {
namespace {

using namespace std::chrono_literals;

std::wstring LibravoExe() { return win::GetEnv(L"MENUVO_DIST") + L"\\Libravo.exe"; }

std::wstring Caption(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

struct Opening {
  const wchar_t* arg;
  const KNOWNFOLDERID* library;
  const KNOWNFOLDERID* folder;
};

TEST(Libravo, OpensTheLibraryOrFolderItIsNamedAndShowsAWindowForIt) {
  const Opening openings[] = {{L"Doc", &FOLDERID_DocumentsLibrary, &FOLDERID_Documents},
                              {L"Pic", &FOLDERID_PicturesLibrary, &FOLDERID_Pictures},
                              {L"Mic", &FOLDERID_MusicLibrary, &FOLDERID_Music}};
  for (const Opening& o : openings) {
    SCOPED_TRACE(text::WideToUtf8(o.arg));
    const std::wstring log = UseFreshCompanionLog(L"libravo");
    // Where the system has libraries the library is opened, else the plain folder.
    std::wstring expected = KnownFolderPath(*o.library);
    const std::wstring kind = expected.empty() ? L"folder" : L"library";
    if (expected.empty()) expected = KnownFolderPath(*o.folder);
    ASSERT_FALSE(expected.empty());

    ProcessJob job;
    Process libravo(LibravoExe(), o.arg, &job);
    ASSERT_EQ(job.NextStartedProcess(10s), libravo.Id());
    EXPECT_EQ(libravo.WaitForExit(20s), 0u) << ReadLog(log);
    EXPECT_EQ(LastLogLine(log), text::WideToUtf8(L"Libravo: " + std::wstring(o.arg) + L" " + kind +
                                                  L" " + expected + L" opened"));
    // The shell opened it in a window of a process of its own.
    const DWORD viewer = job.NextStartedProcess(10s);
    ASSERT_NE(viewer, 0u);
    HWND window = WaitForProcessWindow(viewer);
    if (!window) {
      // In a fresh prefix the first viewer may hand the folder to another shell process it
      // starts; that one is in the job too.
      if (const DWORD next = job.NextStartedProcess(5s)) window = WaitForProcessWindow(next);
    }
    ASSERT_NE(window, nullptr);
    const std::wstring name = win::ExtractFileName(expected);
    EXPECT_NE(Caption(window).find(name), std::wstring::npos)
        << text::WideToUtf8(Caption(window)) << " does not name " << text::WideToUtf8(name);
    if (o.arg == std::wstring(L"Doc")) SaveScreenshot(L"companions", L"libravo_documents");
  }
}

TEST(Libravo, RefusesAnythingElseAndOpensNothing) {
  for (const wchar_t* args : {L"", L"doc", L"Videos", L"Doc Pic", L"C:\\Windows"}) {
    SCOPED_TRACE(text::WideToUtf8(args));
    const std::wstring log = UseFreshCompanionLog(L"libravo_refused");
    ProcessJob job;
    Process libravo(LibravoExe(), args, &job);
    EXPECT_EQ(libravo.WaitForExit(20s), 2u);
    EXPECT_EQ(LastLogLine(log), "Libravo: refused " + text::WideToUtf8(args));
    EXPECT_EQ(job.TotalProcesses(), 1u) << "it started something";
  }
}

}  // namespace
}  // namespace menuvo::companions::desktop_test
