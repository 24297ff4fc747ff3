#!/usr/bin/env bash
# Installs what is missing, builds, lays the programs out and starts them under Wine on a
# virtual desktop (Xvfb when there is no DISPLAY; MENUVO_USE_DISPLAY=0 forces Xvfb).
# Without a screen it saves screenshots under build/win/screenshots/run and keeps running
# until Ctrl+C, or for --seconds N.
#
# The taskbar is the stand-in in its plain mode, a taskbar that answers nothing, as the
# shell's; the start menu program starts Probik.exe /loaddll, which starts the hook program
# (Kelvra.exe /hook), which loads the hook component (TaskbarHook.dll) into that taskbar.
# Kelvra.exe --kelvra-win-only serves "Kelvra_Win" in the session in place of the product's
# service (it records what it is asked); the hook program serves "KelvraWinEnable_Name".
# --standin-taskbar starts the stand-in taskbar that answers in the hook's place instead,
# with Kelvra.exe serving both endpoints.
# MENUVO_TARGETS builds only the targets named (by default everything).
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$MENUVO_ROOT/scripts/wine-session.sh"

seconds=
taskbar_args="--plain --edge bottom"
server_args="--kelvra-win-only"   # "KelvraWinEnable_Name" is the hook program's
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --standin-taskbar) taskbar_args="--edge bottom"; server_args=""; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done

"$MENUVO_ROOT/scripts/deps.sh"
build_windows ${MENUVO_TARGETS:+--target $MENUVO_TARGETS}

export MENUVO_USE_DISPLAY=${MENUVO_USE_DISPLAY:-1}
had_screen=0
[ -n "${DISPLAY:-}" ] && [ "$MENUVO_USE_DISPLAY" = 1 ] && had_screen=1
start_wine_session run
echo "Wine prefix: $WINEPREFIX   display: $DISPLAY"
start_compositor

logs=$WIN_BUILD/run-logs
shots=$WIN_BUILD/screenshots/run
mkdir -p "$logs" "$shots"
: > "$logs/companions.log"   # this run's companions only
export MENUVO_COMPANION_LOG="Z:$logs/companions.log"

# What the run starts, in order: the taskbar, the start-screen stand-in, the companion
# server stand-in, then the start menu program (which starts the hook program itself).
# Each entry: executable and arguments.
plan=(
  "TaskbarDouble.exe $taskbar_args"
  "StartScreenDouble.exe"
  "Kelvra.exe $server_args"
  "Menuvo.exe"
)
started=()
for entry in "${plan[@]}"; do
  exe=${entry%% *}
  args=${entry#"$exe"}
  if [ -f "$DIST/$exe" ]; then
    (cd "$DIST" && wine "$exe" $args >"$logs/${exe%.exe}.log" 2>&1 &)
    started+=("$exe")
    sleep 1
  else
    echo "Not built yet: $exe"
  fi
done

if [ ${#started[@]} -eq 0 ]; then
  echo "Nothing to start yet: no program of the product has been built."
else
  echo "Started under Wine: ${started[*]}"
fi

# A Windows 8 desktop always has a colourisation colour; a fresh prefix has none.
wine reg add 'HKCU\Software\Microsoft\Windows\DWM' /v ColorizationColor /t REG_DWORD \
  /d 0xC42D7DD2 /f >/dev/null 2>&1 || true

# Opens the menu with a click on the Start button (bottom-left) and saves the screen.
menu_screenshot() {
  local name=$1 height
  height=$(xdpyinfo | awk '/dimensions/{print $2}' | cut -dx -f2)
  xdotool mousemove 40 $((height - 30)) sleep 0.3 mousemove 27 $((height - 20)) click 1
  sleep 2
  import -window root "$shots/$name.png" && echo "Screenshot: $shots/$name.png"
  xdotool mousemove 27 $((height - 20)) click 1   # and closes it again
  sleep 1
}

# Main.ini of the run's user, written before the program reads it.
write_style() {
  local folder="$WINEPREFIX/drive_c/users/$(whoami)/AppData/LocalLow/Zorvik/Menuvo"
  mkdir -p "$folder"
  printf '[Main]\r\nwin8Style=%s\r\n' "$1" > "$folder/Main.ini"
}

# Waits up to 20 s until the hook component (or the stand-in taskbar) has answered a
# heartbeat: the Start button shows a moment later.
wait_for_first_answer() {
  local i
  for i in $(seq 1 40); do
    grep -q -E 'Kelvra: hooked|TaskbarDouble: heartbeat [0-9]+ answered' "$logs/companions.log" \
      2>/dev/null && return 0
    sleep 0.5
  done
  echo "No heartbeat answer yet: see $logs/companions.log"
}

if [ "$had_screen" = 0 ]; then
  wait_for_first_answer
  sleep 3
  import -window root "$shots/desktop.png" && echo "Screenshot: $shots/desktop.png"
  if [ -f "$DIST/Menuvo.exe" ]; then
    # The menu in both styles: style 0, then the program started again with style 1.
    write_style 0
    sleep 3
    menu_screenshot menu_style0
    (cd "$DIST" && wine taskkill /f /im Menuvo.exe >/dev/null 2>&1) || true
    sleep 2
    write_style 1
    (cd "$DIST" && wine Menuvo.exe >"$logs/Menuvo.log" 2>&1 &)
    sleep 6
    menu_screenshot menu_style1
  fi
fi

if [ -n "$seconds" ]; then
  sleep "$seconds"
elif [ ${#started[@]} -gt 0 ]; then
  echo "Running. Press Ctrl+C to stop."
  while true; do sleep 3600; done
fi
