#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run need, only those missing.
# Usage: scripts/deps.sh [extra-package ...]
set -euo pipefail

packages=(
  cmake ninja-build git                       # build
  g++ googletest                              # native build of the portable code (sanitizers)
  clang libclang-rt-dev                       # fuzzing the parsers with libFuzzer (bench/fuzz)
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev                        # the Windows cross compiler
  wine wine64 fonts-wine fonts-liberation     # running Windows programs
  xvfb x11-utils xdotool xcompmgr imagemagick # virtual display, input, compositor, screenshots
  python3 python3-pil                         # the picture generator
  wixl msitools                               # the installer: built, and its tables read
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
