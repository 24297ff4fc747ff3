#!/usr/bin/env bash
# Benchmark of the volume index against plocate and find on a synthetic tree (about 1,000,000
# files in 50,000 folders, the same tree on every run). Prints side-by-side medians of
# repeated, warm-cache runs: query time, build time (the Linux walker of the benchmark), the
# shipped NTFS path fed a synthetic enumeration of the same names, file size, resident
# memory, first query in a fresh process, and (with --wine) the Windows directory walk under
# Wine. Exits non-zero when a count differs from plocate's.
#
#   bench/trovix/run_bench.sh [--files N] [--folders N] [--runs N] [--wine] [--wine-files N]
#
# Environment: MENUVO_BUILD (build folder, default ./build). The tree and the databases live
# in $MENUVO_BUILD/trovix-bench-data, never in the repository.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"

FILES=1000000 FOLDERS=50000 RUNS=15 WINE=0 WINE_FILES=100000
while [ $# -gt 0 ]; do
  case $1 in
    --files) FILES=$2; shift 2 ;;
    --folders) FOLDERS=$2; shift 2 ;;
    --runs) RUNS=$2; shift 2 ;;
    --wine) WINE=1; shift ;;
    --wine-files) WINE_FILES=$2; shift 2 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
done
QUERIES=(5987baf1 driver ab lib .dll x)
RARE_QUERY=5987baf1 COMMON_QUERY=x  # the rarest and the most common of them

# Debian's tools, installed when missing.
missing=()
command -v plocate >/dev/null || missing+=(plocate)
command -v find >/dev/null || missing+=(findutils)
command -v hyperfine >/dev/null || missing+=(hyperfine)
command -v python3 >/dev/null || missing+=(python3)
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

build_native --target trovix_gen_tree trovix_build trovix_query trovix_inprocess trovix_usn_bench >/dev/null
TOOLS=$NATIVE_BUILD/trovix-bench
DATA=$MENUVO_BUILD/trovix-bench-data
TREE=$DATA/tree-$FILES-$FOLDERS
OURS=$DATA/trovix.idx
PLOCATE_DB=$DATA/plocate.db
mkdir -p "$DATA"
if [ ! -f "$TREE.done" ]; then
  rm -rf "$TREE"
  echo "Generating the tree ($FILES files in $FOLDERS folders)..."
  "$TOOLS/trovix_gen_tree" "$TREE" "$FILES" "$FOLDERS"
  touch "$TREE.done"
fi
# The tree may be a link to one generated elsewhere: walk the real folder (find and our walk
# do not follow a link given as the root).
TREE=$(readlink -f "$TREE")
# plocate's updatedb prunes by its configuration (/tmp among others): index exactly the tree.
# It reuses what an existing output database holds, so both builds are timed into files of
# their own, removed before every run (from scratch); queries use the files made here.
updatedb_script() {  # script output-database
  printf '#!/bin/sh\nexec updatedb -l 0 -U "%s" -o "%s" -e "" -n "" -f ""\n' "$TREE" "$2" > "$1"
  chmod +x "$1"
}
UPDATEDB=$DATA/updatedb.sh
UPDATEDB_TIMED=$DATA/updatedb-timed.sh
TIMED_DB=$DATA/plocate-timed.db
updatedb_script "$UPDATEDB" "$PLOCATE_DB"
updatedb_script "$UPDATEDB_TIMED" "$TIMED_DB"
"$TOOLS/trovix_build" "$TREE" "$OURS" >/dev/null
rm -f "$PLOCATE_DB"
"$UPDATEDB"
find "$TREE" -fprint /dev/null  # warm the caches

JSON=$DATA/json
mkdir -p "$JSON"
median() {  # median wall, user and system times (ms) of a hyperfine export
  python3 - "$1" <<'PY'
import json, statistics, sys
r = json.load(open(sys.argv[1]))["results"][0]
print("%.2f %.2f %.2f" % (statistics.median(r["times"]) * 1000, r["user"] * 1000, r["system"] * 1000))
PY
}
measure() {  # name runs command...: prints "wall user system" medians in ms
  local name=$1 runs=$2
  shift 2
  hyperfine -N --warmup 2 --runs "$runs" --export-json "$JSON/$name.json" --style none "$@" >/dev/null 2>&1
  median "$JSON/$name.json"
}

echo
echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) (shared: figures are medians)"
echo "Tree: $FILES files in $FOLDERS folders"
echo
echo "== Query (fresh process each run, warm cache, median of $RUNS; ms wall [user])"
printf '%-10s %10s %10s %16s %16s %8s\n' query ours plocate "ours (ms)" "plocate (ms)" speedup
DIFFERING=()
for q in "${QUERIES[@]}"; do
  ours=$("$TOOLS/trovix_query" "$OURS" "$q")
  theirs=$(plocate -d "$PLOCATE_DB" -b -c -i "$q")
  [ "$ours" = "$theirs" ] || DIFFERING+=("$q: ours $ours, plocate $theirs")
  read -r ow ou _ < <(measure "q-ours-$q" "$RUNS" "$TOOLS/trovix_query $OURS $q")
  read -r pw pu _ < <(measure "q-plocate-$q" "$RUNS" "plocate -d $PLOCATE_DB -b -c -i $q")
  flag=""; [ "$ours" = "$theirs" ] || flag="  COUNTS DIFFER"
  printf '%-10s %10s %10s %9s [%5s] %9s [%5s] %7.1fx%s\n' "$q" "$ours" "$theirs" "$ow" "$ou" "$pw" "$pu" \
    "$(python3 -c "print($pw/$ow)")" "$flag"
done

echo
echo "== In-process (open once, then search + count + first five of every category; median of 15)"
"$TOOLS/trovix_inprocess" "$OURS" "${QUERIES[@]}"

echo
echo "== Build from scratch (median of 5; ms wall [user + system])"
read -r bw bu bs < <(measure build-ours 5 --prepare "rm -f $DATA/trovix-timed.idx" "$TOOLS/trovix_build $TREE $DATA/trovix-timed.idx")
read -r fw fu fs < <(measure build-find 5 "find $TREE -fprint /dev/null")
read -r uw uu us < <(measure build-updatedb 5 --prepare "rm -f $TIMED_DB" "$UPDATEDB_TIMED")
printf '%-28s %9s ms [%6.0f + %6.0f]\n' "ours (walk + index + write)" "$bw" "$bu" "$bs"
printf '%-28s %9s ms [%6.0f + %6.0f]  ours is %.2fx faster\n' "find -fprint /dev/null" "$fw" "$fu" "$fs" "$(python3 -c "print($fw/$bw)")"
printf '%-28s %9s ms [%6.0f + %6.0f]  ours is %.2fx faster\n' "plocate updatedb (scratch)" "$uw" "$uu" "$us" "$(python3 -c "print($uw/$bw)")"

echo
echo "== The shipped NTFS path without the disk: the tree's names as a synthetic volume enumeration"
echo "   through the record parser, tree and builder, beside the Linux walk of the same tree"
"$TOOLS/trovix_usn_bench" "$TREE" 5 || DIFFERING+=("NTFS path and Linux walk indexed different entries")

echo
echo "== Size"
os=$(stat -c %s "$OURS"); ps=$(stat -c %s "$PLOCATE_DB")
printf 'ours %d bytes, plocate %d bytes (ours is %.2f of plocate)\n' "$os" "$ps" "$(python3 -c "print($os/$ps)")"

echo
echo "== First query in a fresh process (median of $RUNS; ms wall [user]): the same query for both"
for q in "$RARE_QUERY" "$COMMON_QUERY"; do
  read -r ow ou _ < <(measure "first-ours-$q" "$RUNS" "$TOOLS/trovix_query $OURS $q")
  read -r pw pu _ < <(measure "first-plocate-$q" "$RUNS" "plocate -d $PLOCATE_DB -b -c -i $q")
  printf '%-10s ours %s ms [%s], plocate %s ms [%s]\n' "'$q'" "$ow" "$ou" "$pw" "$pu"
done

if [ "$WINE" = 1 ]; then
  echo
  echo "== Windows indexing under Wine (directory walk; $WINE_FILES files, a smaller tree: Wine is slow)"
  WTREE=$DATA/wine-tree-$WINE_FILES
  if [ ! -f "$WTREE.done" ]; then
    rm -rf "$WTREE"
    "$TOOLS/trovix_gen_tree" "$WTREE" "$WINE_FILES" $((WINE_FILES / 20)) >/dev/null
    touch "$WTREE.done"
  fi
  build_windows --target trovix_win_build >/dev/null
  source "$MENUVO_ROOT/scripts/wine-session.sh"
  start_wine_session bench
  wine "$WIN_BUILD/bench/trovix/trovix_win_build.exe" "Z:$WTREE" "Z:$DATA/wine.idx" 2>/dev/null | tr -d '\r' >/dev/null
  read -r ww wu ws < <(measure wine-build 3 "wine $WIN_BUILD/bench/trovix/trovix_win_build.exe Z:$WTREE Z:$DATA/wine.idx")
  read -r wf _ _ < <(measure wine-find 3 "find $WTREE -fprint /dev/null")
  echo "last run: $(wine "$WIN_BUILD/bench/trovix/trovix_win_build.exe" "Z:$WTREE" "Z:$DATA/wine.idx" 2>/dev/null | tr -d '\r')"
  printf 'Trovix under Wine %s ms, find %s ms (native)\n' "$ww" "$wf"
  stop_wine_session
  trap - EXIT
fi

# Differing counts mean one of the answers is wrong: the whole run fails.
if [ ${#DIFFERING[@]} -gt 0 ]; then
  echo
  echo "FAILED: counts differ:" >&2
  printf '  %s\n' "${DIFFERING[@]}" >&2
  exit 1
fi
