#pragma once
// The settings window: one labelled field per common key of Main.ini, Save and Cancel.
// Save writes the fields and tells the menu window that the settings changed; Cancel, Esc
// and the close box leave the file as it was.
#include <windows.h>

namespace menuvo::companions {

// Creates and shows the window with the values of Main.ini (the start menu's defaults for
// absent keys); null when it cannot be created.
HWND CreateSettingsDialog();
// Runs the window's messages, with the keyboard handling of a dialog (Tab, Enter, Esc).
int RunSettingsDialog(HWND dialog);

// Tells the menu window, when there is one, that Main.ini changed.
void AnnounceSettingsChanged();

}  // namespace menuvo::companions
