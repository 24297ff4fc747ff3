#!/usr/bin/env bash
# Search as you type under Wine: keystroke-to-results latency after the typing pause, with
# the volume index of a 1,000,000-file tree opened, and the whole fallback search without an
# index on a Start Menu of 2,000 shortcuts. Prints p50 and p95 per query (milliseconds).
#
#   bench/search/run_bench.sh [--runs N] [--files N --folders N] [--only index|fallback]
#                             [--dist DIR]
#
# --dist runs the programs of another build's dist folder (a copy kept from an older commit),
# so old and new can be measured in turn on the same loaded machine.
#
# The tree (the index benchmark's generator: 1,000,000 files in 50,000 folders, the same on
# every run) lives in $MENUVO_BUILD/search-bench-data, never in the repository. The index is
# built natively from the tree and this run's Start Menu and opened by Menuvo through the
# hand-over, with the benchmark in the companion's and the search-index program's place.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
source "$MENUVO_ROOT/scripts/wine-session.sh"
runs=30 files=1000000 folders=50000 only= dist=
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --files) files=$2; shift 2 ;;
    --folders) folders=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --dist) dist=$(readlink -f "$2"); shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
build_native --target trovix_gen_tree search_bench_index >/dev/null
build_windows --target search_bench >/dev/null
DATA=$MENUVO_BUILD/search-bench-data
TREE=$DATA/tree-$files-$folders
mkdir -p "$DATA"
if [ ! -f "$TREE.done" ]; then
  rm -rf "$TREE"
  echo "Generating the tree ($files files in $folders folders)..."
  "$NATIVE_BUILD/trovix-bench/trovix_gen_tree" "$TREE" "$files" "$folders" >/dev/null
  touch "$TREE.done"
fi
TREE=$(readlink -f "$TREE")

start_wine_session search-bench
export MENUVO_DIST="Z:${dist:-$DIST}"
echo "Programs from ${dist:-$DIST}"
bench=$WIN_BUILD/bench/search/search_bench.exe
wine "$bench" --make-start-menu | tr -d '\r'

# Wine shows the Linux root as Z: and the prefix's drive_c as C:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
START_MENU="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu"
INDEX=$DATA/VolumeIndex.dat
"$NATIVE_BUILD/search-bench/search_bench_index" "$INDEX" \
  "$TREE=$(windows_path "$TREE")" \
  "$START_MENU=C:\\ProgramData\\Microsoft\\Windows\\Start Menu" \
  "$WINEPREFIX/drive_c/windows=C:\\windows"

echo
echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) (shared)"
[ "$only" = fallback ] || wine "$bench" --index "$(windows_path "$INDEX")" --runs "$runs" | tr -d '\r'
echo
[ "$only" = index ] || wine "$bench" --fallback --runs "$runs" | tr -d '\r'
echo "load average afterwards $(cut -d' ' -f1-3 /proc/loadavg)"
stop_wine_session
trap - EXIT
