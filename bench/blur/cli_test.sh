#!/usr/bin/env bash
# menuvo_blur from the outside: a small picture blurred byte for byte as a plain Python
# rendering of the defined kernel says, and clear refusals (non-zero exit, a message) for
# bad arguments and files of the wrong length.
#   cli_test.sh PATH/TO/menuvo_blur
set -euo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

/usr/bin/python3 - "$work" <<'PY'
import math, os, random, sys
work = sys.argv[1]
w, h, sigma = 13, 9, 3.0
random.seed(7)
data = bytes(random.randrange(256) for _ in range(w * h * 4))
r = round(abs(sigma)) + 2
weight = {(dx, dy): round(1000 * math.exp(-(dx * dx + dy * dy) / (2 * sigma * sigma)) / (2 * math.pi * sigma * sigma))
          for dy in range(-r, r + 1) for dx in range(-r, r + 1)}
total = sum(weight.values())
out = bytearray(data)
for y in range(h):
    for x in range(w):
        inside = r <= x < w - r and r <= y < h - r
        for c in range(3):
            s = d = 0
            for (dx, dy), wt in weight.items():
                nx, ny = x + dx, y + dy
                if 0 <= nx < w and 0 <= ny < h:
                    s += wt * data[(ny * w + nx) * 4 + c]
                    d += wt
            if inside:
                d = total
            if d > 1:
                s //= d
            out[(y * w + x) * 4 + c] = max(0, min(255, s))
open(os.path.join(work, "in.raw"), "wb").write(data)
open(os.path.join(work, "expected.raw"), "wb").write(out)
open(os.path.join(work, "short.raw"), "wb").write(data[:-1])
open(os.path.join(work, "long.raw"), "wb").write(data + b"x")
PY

"$tool" 13 9 3 "$work/in.raw" "$work/out.raw" || fail "blur of a good picture failed"
cmp -s "$work/out.raw" "$work/expected.raw" || fail "output differs from the plain rendering"

refused() {  # expected-message-part args...
  local part=$1; shift
  if "$tool" "$@" 2> "$work/err"; then fail "accepted: $*"; fi
  grep -q -- "$part" "$work/err" || fail "no clear message for: $* (got: $(cat "$work/err"))"
}
refused "usage" 13 9 3 "$work/in.raw"
refused "WIDTH" 0 9 3 "$work/in.raw" "$work/o"
refused "WIDTH" 13x 9 3 "$work/in.raw" "$work/o"
refused "HEIGHT" 13 -9 3 "$work/in.raw" "$work/o"
refused "SIGMA" 13 9 0 "$work/in.raw" "$work/o"
refused "SIGMA" 13 9 nan "$work/in.raw" "$work/o"
refused "needs" 13 9 3 "$work/short.raw" "$work/o"
refused "longer" 13 9 3 "$work/long.raw" "$work/o"
refused "cannot open" 13 9 3 "$work/missing.raw" "$work/o"
refused "cannot write" 13 9 3 "$work/in.raw" "$work/no/such/folder/o"
echo "menuvo_blur: output and refusals as expected"
