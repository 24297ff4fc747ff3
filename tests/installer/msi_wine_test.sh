#!/usr/bin/env bash
# The built installer under Wine, in a throwaway prefix of its own (a copy of the template
# prefix, with its own wineserver): a silent install of an older build of the same package,
# a pinned list, usage record and settings in the user's data folder, the silent upgrade to
# the built version (files, service, logon start, uninstall entry, shortcuts; the user's
# files untouched), then the silent uninstall (everything gone but the user's files).
# Usage: msi_wine_test.sh MSI SOURCE_ROOT DIST WORK_DIR
# Environment: MENUVO_BUILD (the build folder holding the template prefix).
set -uo pipefail

msi=$1 source_root=$2 dist=$3 work=$4
failures=0

check() {  # description, command...
  local what=$1
  shift
  if "$@"; then
    echo "ok:   $what"
  else
    echo "FAIL: $what"
    failures=$((failures + 1))
  fi
}

source "$source_root/scripts/common.sh"
source "$source_root/scripts/wine-session.sh"
prepare_wine_template >/dev/null

rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cp -a "$WINE_TEMPLATE" "$WINEPREFIX"
xvfb_pid=
finish() {
  WINEPREFIX=$WINEPREFIX wineserver -k 2>/dev/null || true
  WINEPREFIX=$WINEPREFIX timeout 20 wineserver -w 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  [ "${MENUVO_KEEP_PREFIX:-0}" = 1 ] || rm -rf "$WINEPREFIX"
}
trap finish EXIT
# A display of its own, there before the prefix's first program (Wine's desktop process takes
# the display it starts with): the last part shows the taskbar and the start menu program.
start_xvfb "$work/display" || exit 1
xvfb_pid=$XVFB_STARTED_PID
export DISPLAY=$XVFB_STARTED_DISPLAY
# The service lives as long as the wineserver: one for the whole test.
wineserver -p
wine cmd /c exit 0 </dev/null >/dev/null 2>&1 || true

version=$(head -n1 "$source_root/VERSION" | tr -d '[:space:]')
# An older version of the same package: the first of major.minor.patch that can go down.
IFS=. read -r major minor patch build <<< "$version"
if [ "$patch" -gt 0 ]; then older="$major.$minor.$((patch - 1)).$build"
elif [ "$minor" -gt 0 ]; then older="$major.$((minor - 1)).$patch.$build"
elif [ "$major" -gt 0 ]; then older="$((major - 1)).$minor.$patch.$build"
else echo "FAIL: no version below $version"; exit 1; fi
older_msi=$(python3 "$source_root/installer/package.py" --source "$source_root" --dist "$dist" \
  --out "$work/older" --version "$older" --no-zip | tail -n1) ||
  { echo "FAIL: older build"; exit 1; }

unix_path() { winepath -u "$1" 2>/dev/null; }
win_program_dir='C:\Program Files\Zorvik\Menuvo'
program_dir=$(unix_path "$win_program_dir")
profile=$(unix_path "$(wine cmd /c 'echo %USERPROFILE%' 2>/dev/null | tr -d '\r')")
data_dir=$profile/AppData/LocalLow/Zorvik/Menuvo
user_programs=$profile/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs
common_programs=$(unix_path 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs')
run_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'
service_key='HKLM\System\CurrentControlSet\Services\MenuvoService'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
event_source_key='HKLM\System\CurrentControlSet\Services\EventLog\Application\MenuvoService'

msiexec() {  # action (i or x), package, log name
  wine msiexec "/$1" "$(winepath -w "$2")" /qn /l*v "$(winepath -w "$work/$3.log")" \
    </dev/null >/dev/null 2>&1
}
reg_value() {  # key, value name: the value's data
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v n="$2" '$1 == n { $1 = ""; $2 = ""; sub(/^  */, ""); print }'
}
# The uninstall entries whose display name is Menuvo, as "version" lines.
menuvo_entries() {
  wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | awk '
    /^HKEY/ { name = ""; ver = "" }
    $1 == "DisplayName" { $1 = ""; $2 = ""; sub(/^  */, ""); name = $0 }
    $1 == "DisplayVersion" { ver = $3 }
    name == "Menuvo" && ver != "" { print ver; name = "" }'
}
service_state() {
  wine sc query MenuvoService 2>/dev/null | tr -d '\r' | awk '$1 == "STATE" { print $4 }'
}
has_shortcut() { [ -f "$user_programs/Menuvo/$1.lnk" ] || [ -f "$common_programs/Menuvo/$1.lnk" ]; }
same_file() { cmp -s "$1" "$2"; }
logged() {  # text, seconds: the companions' log has the text within that time
  local i
  for i in $(seq 1 $(($2 * 5))); do
    grep -q "$1" "$work/companions.log" 2>/dev/null && return 0
    sleep 0.2
  done
  return 1
}
# Files left below the program folder, one per line.
left_over() { [ -d "$program_dir" ] && (cd "$program_dir" && find . -type f | sed 's|^\./||'); }
none() { [ -z "$1" ]; }
no_key() { ! wine reg query "$1" >/dev/null 2>&1; }
equal() { [ "$1" = "$2" ]; }

shipped=(Menuvo.exe Trawlix.exe Menuvo_About.exe Festivo.exe Kelvra.exe Probik.exe Servira64.exe
         Tunevo.exe Libravo.exe MenuvoService.exe Pellum.dll Trovix.dll Lunetto.dll TaskbarHook.dll
         Language/English.lng Resources/Computer.png StartButtonSkin/Rid8avovi_normal.png)
all_installed() {
  local f
  for f in "${shipped[@]}"; do [ -f "$program_dir/$f" ] || { echo "  missing $f"; return 1; }; done
  [ -d "$program_dir/Data" ]
}
no_stand_ins() {
  [ ! -e "$program_dir/TaskbarDouble.exe" ] && [ ! -e "$program_dir/StartScreenDouble.exe" ]
}

echo "== install $older (older build of the same package)"
check "msiexec /i of the older build succeeds" msiexec i "$older_msi" install-older
check "its uninstall entry shows $older" equal "$(menuvo_entries)" "$older"
check "its service runs" equal "$(service_state)" RUNNING

# What the user has by now: a pinned list, a usage record and settings.
mkdir -p "$data_dir" "$work/user"
printf 'pinned list\r\n' > "$work/user/UserPinData.dat"
printf '[Usage]\r\nCount=3\r\n' > "$work/user/UserData.ini"
printf '[Setting]\r\nwin8Style=1\r\n' > "$work/user/Main.ini"
cp "$work/user/"* "$data_dir/"

echo "== upgrade to $version"
# The companions write what they did here (Probik.exe among them, run by each removal).
export MENUVO_COMPANION_LOG
MENUVO_COMPANION_LOG=$(winepath -w "$work/companions.log")
check "msiexec /i of the built package succeeds" msiexec i "$msi" install-new
check "removing the older version ran its Probik.exe /Exit" \
  grep -q "Probik: /Exit" "$work/companions.log"
rm -f "$work/companions.log"
check "one uninstall entry, showing $version" equal "$(menuvo_entries)" "$version"
check "every shipped file is in Program Files\\Zorvik\\Menuvo" all_installed
check "the test stand-ins are not" no_stand_ins
check "the installed Menuvo.exe is the built one" \
  same_file "$program_dir/Menuvo.exe" "$(dirname "$msi")/stage/Menuvo.exe"
check "Menuvo.exe starts at logon" \
  equal "$(reg_value "$run_key" Menuvo)" "\"$win_program_dir\\Menuvo.exe\""
check "the service is registered as MenuvoService" \
  equal "$(reg_value "$service_key" DisplayName)" "Menuvo companion service"
check "  as LocalSystem" equal "$(reg_value "$service_key" ObjectName)" LocalSystem
check "  started automatically" equal "$(reg_value "$service_key" Start)" 0x2
check "  in its own process" equal "$(reg_value "$service_key" Type)" 0x10
# Wine writes the path without quotes: either form is taken.
check "  from the installed file" \
  equal "$(reg_value "$service_key" ImagePath | tr -d '"')" "$win_program_dir\\MenuvoService.exe"
check "  and runs" equal "$(service_state)" RUNNING
check "  with its event source" \
  equal "$(reg_value "$event_source_key" EventMessageFile)" "$win_program_dir\\MenuvoService.exe"
# Automatic start: Wine starts such services with each new wineserver, as Windows at boot.
wineserver -k 2>/dev/null; timeout 20 wineserver -w 2>/dev/null
wineserver -p
check "  and runs again after a restart" equal "$(service_state)" RUNNING
check "the settings shortcut is in the Start menu" has_shortcut "Menuvo Settings"
check "the About shortcut is in the Start menu" has_shortcut "About Menuvo"
for f in UserPinData.dat UserData.ini Main.ini; do
  check "the user's $f survived the upgrade" same_file "$data_dir/$f" "$work/user/$f"
done

echo "== uninstall"
# The search-index program's index, made after the install.
printf 'index' > "$program_dir/VolumeIndex.dat"
check "msiexec /x succeeds" msiexec x "$msi" uninstall
check "it ran Probik.exe /Exit first, which found no start menu program to end" \
  grep -q "Probik: start menu program not running" "$work/companions.log"
check "no uninstall entry" none "$(menuvo_entries)"
check "Program Files\\Zorvik is gone, the index with it" test ! -e "$(dirname "$program_dir")"
check "the service is gone" \
  none "$(wine reg query "$service_key" 2>/dev/null | tr -d '\r' | grep -i ImagePath)"
check "  and stopped" none "$(service_state)"
check "  with its event source" no_key "$event_source_key"
check "no logon start" none "$(reg_value "$run_key" Menuvo)"
check "no shortcuts" test ! -e "$user_programs/Menuvo" -a ! -e "$common_programs/Menuvo"
for f in UserPinData.dat UserData.ini Main.ini; do
  check "the user's $f is still there" same_file "$data_dir/$f" "$work/user/$f"
done

echo "== uninstall while the start menu program runs (on a taskbar that behaves like the shell's)"
rm -f "$work/companions.log"
check "msiexec /i succeeds again" msiexec i "$msi" install-again
wine "$(winepath -w "$dist/TaskbarDouble.exe")" --plain --edge bottom </dev/null >/dev/null 2>&1 &
check "the taskbar is up" logged "TaskbarDouble: started" 20
# What Windows does at a logon: the programs of the Run keys start (Wine does it on a boot).
wineboot </dev/null >/dev/null 2>&1 &
check "the logon start ran the installed Menuvo.exe, with the hook program in the taskbar" \
  logged "Kelvra: hooked" 60
check "  and has asked for the Control Panel list" logged "Servira64: sent" 30
shots=$WIN_BUILD/screenshots/installer
mkdir -p "$shots"
import -display "$DISPLAY" -window root "$shots/installed_and_running.png" 2>/dev/null
check "msiexec /x succeeds" msiexec x "$msi" uninstall-running
check "Probik.exe /Exit ended the start menu program as its Exit command does" \
  logged "Probik: start menu program ended" 1
check "  not by force" test -z "$(grep "by force" "$work/companions.log")"
check "the hook program gave the taskbar back" logged "Kelvra: taskbar given back" 5
# Wine never unloads a hook DLL from the process it was loaded into, so the taskbar keeps
# TaskbarHook.dll in use (Windows unloads it once the hook is gone).
check "every other file is gone" equal "$(left_over)" TaskbarHook.dll
check "no uninstall entry" none "$(menuvo_entries)"
import -display "$DISPLAY" -window root "$shots/after_uninstall.png" 2>/dev/null

if [ "$failures" -ne 0 ]; then
  for log in install-older install-new uninstall install-again uninstall-running; do
    echo "--- $log.log (errors)"
    tr -d '\000' < "$work/$log.log" 2>/dev/null | grep -i -E "error|fail|return value 3" | head -20
  done
  echo "--- companions.log"
  cat "$work/companions.log" 2>/dev/null
  echo "$failures check(s) failed"
  exit 1
fi
echo "MSI WINE TEST PASSED"
