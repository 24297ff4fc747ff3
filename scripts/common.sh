# Shared by the scripts: folders and the build steps. Source it, do not run it.
MENUVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
MENUVO_BUILD=${MENUVO_BUILD:-$MENUVO_ROOT/build}
WIN_BUILD=$MENUVO_BUILD/win
NATIVE_BUILD=$MENUVO_BUILD/native
DIST=$WIN_BUILD/dist

# Configures (first time) and builds the native portable code.
build_native() {
  if [ ! -f "$NATIVE_BUILD/build.ninja" ]; then
    cmake -S "$MENUVO_ROOT" -B "$NATIVE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$NATIVE_BUILD" "$@"
}

# Configures (first time) and builds the Windows programs, DLLs, companions and tests.
build_windows() {
  if [ ! -f "$WIN_BUILD/build.ninja" ]; then
    cmake -S "$MENUVO_ROOT" -B "$WIN_BUILD" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$MENUVO_ROOT/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMENUVO_NATIVE_DIR="$NATIVE_BUILD" >/dev/null
  fi
  cmake --build "$WIN_BUILD" "$@"
}
