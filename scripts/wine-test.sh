#!/usr/bin/env bash
# CTest's launcher for a Windows test: runs it under Wine on the desktop slot CTest gave it
# (the resource "desktop": its own display, prefix and wineserver, made by
# scripts/desktop-slots.sh), or in the caller's session when it was given none.
# Usage: wine-test.sh TEST.exe [arguments]
set -euo pipefail

slot=${CTEST_RESOURCE_GROUP_0_DESKTOP:-}
if [ -n "$slot" ]; then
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
fi
exec wine "$@"
