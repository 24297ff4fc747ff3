#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. The last line printed is
# CTest's summary. Extra arguments go to ctest (for example: -R ini_tests).
# Environment: MENUVO_BUILD (build folder, default ./build), MENUVO_TARGETS (build only these),
# MENUVO_DESKTOP_SLOTS (desktops for the tests that need one to themselves, default 3),
# MENUVO_TEST_JOBS (tests at once, default one more than the slots).
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$MENUVO_ROOT/scripts/wine-session.sh"

"$MENUVO_ROOT/scripts/deps.sh"
build_native   # small: the portable code only, always built whole
build_windows ${MENUVO_TARGETS:+--target $MENUVO_TARGETS}

# One session for the tests that can share a desktop, and slots for those that cannot.
slots=${MENUVO_DESKTOP_SLOTS:-3}
if ! [[ $slots =~ ^[1-9][0-9]*$ ]]; then
  echo "MENUVO_DESKTOP_SLOTS must be a positive number, not '$slots'" >&2
  exit 2
fi
start_wine_session tests
start_desktop_slots "$slots"
mkdir -p "$WIN_BUILD/traces" "$WIN_BUILD/screenshots"
set +e
ctest --test-dir "$WIN_BUILD" --output-on-failure -j "${MENUVO_TEST_JOBS:-$((slots + 1))}" \
  --resource-spec-file "$DESKTOP_SLOTS_DIR/resources.json" "$@" > "$WIN_BUILD/ctest.log" 2>&1
status=$?
set -e
stop_wine_sessions
trap - EXIT
# Everything CTest said, with its summary as the closing line.
grep -v -E '^[0-9]+% tests passed|^Total Test time' "$WIN_BUILD/ctest.log" || true
grep -E '^Total Test time' "$WIN_BUILD/ctest.log" || true
grep -E '^[0-9]+% tests passed' "$WIN_BUILD/ctest.log" || echo "ctest did not finish (exit $status)"
exit $status
