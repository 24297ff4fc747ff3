#pragma once
// Gives the settings getters the real taskbar edge and work area.
namespace menuvo::shell {

// Installs the system-backed taskbar answer for the settings getters; the program calls it
// once at start-up.
void InstallTaskbarInfo();

}  // namespace menuvo::shell
