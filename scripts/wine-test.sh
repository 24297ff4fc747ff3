#!/usr/bin/env bash
# CTest's launcher for a Windows test: runs it under Wine on the desktop slot CTest gave it
# (the resource "desktop": its own display, prefix and wineserver, made by
# scripts/desktop-slots.sh), or in the caller's session when it was given none.
# Usage: wine-test.sh TEST.exe [arguments]
set -euo pipefail

slot=${CTEST_RESOURCE_GROUP_0_DESKTOP:-}
if [ -z "$slot" ]; then
  exec wine "$@"
fi

# CTest writes "id:N,slots:1".
id=${slot#id:}
id=${id%%,*}
if ! [[ $id =~ ^[0-9]+$ ]] || [ -z "${MENUVO_DESKTOP_SLOTS_DIR:-}" ] \
   || [ ! -f "$MENUVO_DESKTOP_SLOTS_DIR/$id.env" ]; then
  echo "wine-test.sh: no desktop slot '$slot' (run the tests through scripts/test.sh)" >&2
  exit 1
fi
while IFS='=' read -r key value; do
  case $key in
    WINEPREFIX|DISPLAY) export "$key=$value" ;;
  esac
done < "$MENUVO_DESKTOP_SLOTS_DIR/$id.env"

# A test leaves its slot as it found it: whatever still runs there when it ends (a window the
# shell opened for it, a stand-in it killed before it could unregister, Wine's desktop process
# still closing) ends with the slot's wineserver, which starts afresh with Wine's background
# processes. A test that was killed before it could clean up leaves a mark, and the next test
# on the slot cleans up first.
dirty=$MENUVO_DESKTOP_SLOTS_DIR/$id.dirty
restart_slot_wine() {
  wineserver -k 2>/dev/null || true
  timeout 20 wineserver -w 2>/dev/null || true
  # Detached from CTest's pipes: CTest waits until nothing holds them.
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit 0 </dev/null >/dev/null 2>&1 || true
}
if [ -f "$dirty" ]; then restart_slot_wine; fi
touch "$dirty"
status=0
wine "$@" || status=$?
restart_slot_wine
rm -f "$dirty"
exit $status
