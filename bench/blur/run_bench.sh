#!/usr/bin/env bash
# Benchmark of the menu's backdrop blur against OpenCV's single-threaded GaussianBlur on a
# 410 x 533 BGRA picture. Builds the native, unsanitized tools, then runs the benchmark
# several times (each run first checks every byte of four pictures against the plain
# reference and fails on a mismatch) and prints every run's medians and the median ratio.
#
#   bench/blur/run_bench.sh [--repeats N] [--runs N]
#
# Environment: MENUVO_BUILD (build folder, default ./build).
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"

REPEATS=5 RUNS=300
while [ $# -gt 0 ]; do
  case $1 in
    --repeats) REPEATS=$2; shift 2 ;;
    --runs) RUNS=$2; shift 2 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
done

if [ ! -f /usr/include/opencv4/opencv2/imgproc.hpp ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq libopencv-imgproc-dev >/dev/null
fi
build_native --target menu_blur_bench menuvo_blur >/dev/null
BENCH=$NATIVE_BUILD/blur-bench/menu_blur_bench

echo "load before: $(uptime | sed 's/.*load average: //')"
ratios=()
for i in $(seq "$REPEATS"); do
  set +e
  out=$("$BENCH" --runs "$RUNS")
  status=$?
  set -e
  if [ $status -eq 1 ]; then echo "$out"; echo "FAILED: the blur differs from the reference"; exit 1; fi
  [ "$i" -eq 1 ] && echo "$out" | grep -E '^bit-exact|^picture|baseline'
  echo "run $i: $(echo "$out" | grep -E '^menuvo GaussianBlur \(exact' | sed 's/.*median *//; s/,.*//') (menuvo)  $(echo "$out" | grep -E '^OpenCV' | sed 's/.*median *//; s/,.*//') (OpenCV)  $(echo "$out" | grep -oE 'ratio \(median\): [0-9.]+' | sed 's/.*: //') x"
  ratios+=("$(echo "$out" | grep -oE 'ratio \(median\): [0-9.]+' | sed 's/.*: //')")
done
median=$(printf '%s\n' "${ratios[@]}" | sort -n | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}')
echo "load after: $(uptime | sed 's/.*load average: //')"
echo "median ratio over $REPEATS runs: $median x OpenCV's time (budget 1.25)"
awk -v m="$median" 'BEGIN{exit !(m <= 1.25)}' || { echo "OVER BUDGET"; exit 3; }
