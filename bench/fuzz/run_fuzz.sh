#!/usr/bin/env bash
# Fuzzes each parser of outside bytes (fuzz/) with libFuzzer under AddressSanitizer and UBSan
# for a bounded time, one target after the other, and prints per target the executions, the
# executions per second, the inputs kept and the crashes found. Exits non-zero on any crash.
#
#   bench/fuzz/run_fuzz.sh [--seconds N] [target ...]      (default: 60 s each, every target)
#
# Environment: MENUVO_BUILD (build folder, default ./build). The clang build lives in
# $MENUVO_BUILD/fuzz; each target's grown corpus and any crash inputs in
# $MENUVO_BUILD/fuzz-runs/<target>/ (a crash input, once fixed, belongs in fuzz/corpus/<target>/
# so the test suite replays it).
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"

SECONDS_EACH=60
TARGETS=()
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) SECONDS_EACH=$2; shift 2 ;;
    -*) echo "unknown argument $1" >&2; exit 2 ;;
    *) TARGETS+=("$1"); shift ;;
  esac
done
if [ ${#TARGETS[@]} -eq 0 ]; then
  for dir in "$MENUVO_ROOT"/fuzz/corpus/*/; do TARGETS+=("$(basename "$dir")"); done
fi

"$MENUVO_ROOT/scripts/deps.sh"
FUZZ_BUILD=$MENUVO_BUILD/fuzz
if [ ! -f "$FUZZ_BUILD/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$MENUVO_ROOT" -B "$FUZZ_BUILD" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMENUVO_LIBFUZZER=ON >/dev/null
fi
cmake --build "$FUZZ_BUILD" --target "${TARGETS[@]}" >/dev/null

RUNS=$MENUVO_BUILD/fuzz-runs
echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); ${SECONDS_EACH} s per target"
printf '%-22s %14s %10s %8s %8s\n' target executions "per s" kept crashes
total=0 crashed=0
for t in "${TARGETS[@]}"; do
  work=$RUNS/$t
  mkdir -p "$work/corpus" "$work/crashes"
  log=$work/last-run.log
  touch "$log.start"  # crash inputs newer than this are this run's
  # The grown corpus first, the seeds second: new finds go into the first folder only.
  nice -n 10 "$FUZZ_BUILD/fuzz/$t" -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
    -artifact_prefix="$work/crashes/" -timeout=10 -rss_limit_mb=2048 \
    "$work/corpus" "$MENUVO_ROOT/fuzz/corpus/$t" >"$log" 2>&1 || true
  execs=$(awk '/stat::number_of_executed_units:/ {print $2}' "$log" | tail -1)
  rate=$(awk '/stat::average_exec_per_sec:/ {print $2}' "$log" | tail -1)
  crashes=$(find "$work/crashes" -type f -newer "$log.start" | wc -l)
  kept=$(find "$work/corpus" -type f | wc -l)
  printf '%-22s %14s %10s %8s %8s\n' "$t" "${execs:-?}" "${rate:-?}" "$kept" "$crashes"
  total=$((total + ${execs:-0}))
  crashed=$((crashed + crashes))
done
printf '%-22s %14s %10s %8s %8s\n' total "$total" "" "" "$crashed"
[ "$crashed" -eq 0 ] || { echo "crash inputs: $RUNS/*/crashes/" >&2; exit 1; }
