#!/usr/bin/env bash
# Builds and runs the menu benchmarks under Wine on a display of their own with the
# compositor running: the opening against a blank window, then the soak, then the Windows
# key to the first typed character (MENU_BENCH_WINKEY_RUNS runs, default 50).
#   bench/menu/run_bench.sh [--runs N] [--soak N] [--soak-every K] [--only open|lists|soak|winkey]
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
source "$MENUVO_ROOT/scripts/wine-session.sh"
runs=40
soak=2000
soak_every=250
only=
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --soak) soak=$2; shift 2 ;;
    --soak-every) soak_every=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
build_windows --target menu_bench winkey_bench
start_wine_session menu-bench
start_compositor
export MENUVO_DIST="Z:$DIST"
bench=$(find "$WIN_BUILD" -name menu_bench.exe | head -1)
part() { [ -z "$only" ] || [ "$only" = "$1" ]; }
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
part open && wine "$bench" --open "$runs"
[ "${MENU_BENCH_LISTS:-1}" = 1 ] && part lists && wine "$bench" --lists "$runs"
# No window manager runs on this display, and Wine waits two seconds for one at every hide of
# a window it lets a manager handle (the activated menu): the soak's Menuvo runs with Wine's
# window management off, so a cycle costs what the menu costs.
if part soak; then
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wine "$bench" --soak "$soak" "$soak_every"
fi
winkey=$(find "$WIN_BUILD" -name winkey_bench.exe | head -1)
part winkey && wine "$winkey" "${MENU_BENCH_WINKEY_RUNS:-50}"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
stop_wine_session
