#include "companions/tunevo/settings_dialog.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/ini/data_folder.h"
#include "common/ini/ini_file.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "companions/common/companion_app.h"
#include "companions/common/companion_log.h"

namespace menuvo::companions {
namespace {

constexpr wchar_t kProgram[] = L"Tunevo";
constexpr wchar_t kSection[] = L"Main";

struct Field {
  const wchar_t* key;
  const wchar_t* label;
  const wchar_t* fallback;  // the start menu's default, shown when the key is absent
  bool numeric;
  HWND edit = nullptr;
};

std::array<Field, 6> g_fields = {{
    {L"Language", L"Language:", L"English", false},
    {L"Frequently_Sytle", L"Frequent list (0 off, 1 by name, 2 by use):", L"2", true},
    {L"recentprogramNumber", L"Frequent programs shown:", L"10", true},
    {L"IconSize", L"Icon size (1 large, 0 small):", L"1", true},
    {L"Windows_Style", L"Menu style:", L"win8", false},
    {L"SkinName", L"Start button skin:", L"Rid8avovi", false},
}};

HFONT g_font = nullptr;

// The font dialogs use on this system.
HFONT DialogFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    if (HFONT font = CreateFontIndirectW(&metrics.lfMessageFont)) return font;
  }
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

struct Extent {
  int cx, cy;
};

Extent TextSize(HWND window, const wchar_t* text) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, g_font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text, int(wcslen(text)), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return {int(size.cx), int(size.cy)};
}

HWND AddControl(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle,
                int x, int y, int w, int h, int id = 0) {
  HWND control = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h,
                                 parent, HMENU(INT_PTR(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, WPARAM(g_font), FALSE);
  return control;
}

std::wstring TextOf(HWND control) {
  std::wstring text(size_t(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(size_t(GetWindowTextW(control, text.data(), int(text.size()))));
  return text;
}

// An emptied field removes its key, so the start menu falls back to its default.
void SaveFields() {
  ini::TIniFile file(ini::MainIniPath());
  for (const Field& f : g_fields) {
    const std::wstring value = TextOf(f.edit);
    if (value.empty()) {
      file.DeleteKey(kSection, f.key);
      LogEvent(kProgram, std::wstring(L"removed Main.") + f.key);
    } else {
      file.WriteString(kSection, f.key, value);
      LogEvent(kProgram, std::wstring(L"set Main.") + f.key + L"=" + value);
    }
  }
  file.UpdateFile();
  AnnounceSettingsChanged();
}

LRESULT CALLBACK SettingsProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  try {
    switch (msg) {
      case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
          SaveFields();
          DestroyWindow(window);
        } else if (LOWORD(wp) == IDCANCEL) {
          LogEvent(kProgram, L"cancelled");
          DestroyWindow(window);
        }
        return 0;
      case WM_CLOSE:
        LogEvent(kProgram, L"cancelled");
        DestroyWindow(window);
        return 0;
      case protocol::kMsgSidebarToggled:
        LogEvent(kProgram, L"side bar toggled");
        return 0;
      case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
  } catch (...) {
    return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

// Lays the rows out from the font's own measurements, so no label is cut whatever the font.
void AddFields(HWND window) {
  ini::TIniFile file(ini::MainIniPath());
  const Extent letter = TextSize(window, L"Xg");
  const int margin = letter.cy, gap = letter.cy / 2;
  const int editHeight = letter.cy + 8, rowHeight = editHeight + gap;
  int labelWidth = 0;
  for (const Field& f : g_fields) labelWidth = std::max(labelWidth, TextSize(window, f.label).cx);
  const int editX = margin + labelWidth + letter.cy, editWidth = letter.cx * 12;
  int y = margin;
  for (Field& f : g_fields) {
    AddControl(window, L"STATIC", f.label, SS_LEFT | SS_NOPREFIX, 0, margin, y + 4, labelWidth,
               letter.cy);
    const std::wstring value = file.ReadString(kSection, f.key, f.fallback);
    f.edit = AddControl(window, L"EDIT", value.c_str(),
                        WS_TABSTOP | ES_AUTOHSCROLL | (f.numeric ? ES_NUMBER : 0),
                        WS_EX_CLIENTEDGE, editX, y, editWidth, editHeight);
    y += rowHeight;
  }
  const int buttonWidth = std::max(75, TextSize(window, L"Cancel").cx + 2 * letter.cy);
  const int buttonHeight = letter.cy + 12, right = editX + editWidth;
  y += gap;
  AddControl(window, L"BUTTON", L"Save", WS_TABSTOP | BS_DEFPUSHBUTTON, 0,
             right - 2 * buttonWidth - gap, y, buttonWidth, buttonHeight, IDOK);
  AddControl(window, L"BUTTON", L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, 0, right - buttonWidth, y,
             buttonWidth, buttonHeight, IDCANCEL);
  RECT frame{0, 0, right + margin, y + buttonHeight + margin};
  const DWORD style = DWORD(GetWindowLongPtrW(window, GWL_STYLE));
  AdjustWindowRectEx(&frame, style, FALSE, DWORD(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  // Centred on the work area, where a settings window is looked for.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void AnnounceSettingsChanged() {
  HWND menu = FindProtocolWindow(protocol::kMenuWindowClass, protocol::kMenuWindowCaption);
  if (menu) SendMessageTimeoutW(menu, protocol::kMsgSettingsChanged, 0, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
  LogEvent(kProgram, menu ? L"settings changed sent" : L"settings saved, no menu window");
}

HWND CreateSettingsDialog() {
  g_font = DialogFont();
  HWND window = CreateCompanionWindow(protocol::kSettingsWindowClass,
                                      protocol::kSettingsWindowCaption, SettingsProc,
                                      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                      WS_EX_CONTROLPARENT, RECT{200, 150, 600, 450});
  if (!window) return nullptr;
  AddFields(window);
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  // As in a dialog: the first field has the focus with its text selected.
  SetFocus(g_fields[0].edit);
  SendMessageW(g_fields[0].edit, EM_SETSEL, 0, -1);
  return window;
}

int RunSettingsDialog(HWND dialog) {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (IsWindow(dialog) && IsDialogMessageW(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return int(msg.wParam);
}

}  // namespace menuvo::companions
