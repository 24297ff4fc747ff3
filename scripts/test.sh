#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. The last line printed is
# CTest's summary. Extra arguments go to ctest (for example: -R ini_tests).
# Environment: MENUVO_BUILD (build folder, default ./build), MENUVO_TARGETS (build only these).
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$MENUVO_ROOT/scripts/wine-session.sh"

"$MENUVO_ROOT/scripts/deps.sh"
build_native   # small: the portable code only, always built whole
build_windows ${MENUVO_TARGETS:+--target $MENUVO_TARGETS}

start_wine_session tests
mkdir -p "$WIN_BUILD/traces" "$WIN_BUILD/screenshots"
set +e
ctest --test-dir "$WIN_BUILD" --output-on-failure -j "${MENUVO_TEST_JOBS:-2}" "$@" > "$WIN_BUILD/ctest.log" 2>&1
status=$?
set -e
stop_wine_session
trap - EXIT
# Everything CTest said, with its summary as the closing line.
grep -v -E '^[0-9]+% tests passed|^Total Test time' "$WIN_BUILD/ctest.log" || true
grep -E '^Total Test time' "$WIN_BUILD/ctest.log" || true
grep -E '^[0-9]+% tests passed' "$WIN_BUILD/ctest.log" || echo "ctest did not finish (exit $status)"
exit $status
