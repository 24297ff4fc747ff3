# Wine sessions for tests and runs: a template prefix per build, copied per session,
# with its own Xvfb display and its own persistent wineserver. Source it, do not run it.
# Needs scripts/common.sh sourced first.

WINE_TEMPLATE=$MENUVO_BUILD/wine-template
WINE_TEMPLATE_VERSION=3   # bump when the template's preparation changes

# Prepares the template prefix once per build folder: Wine's fonts, .txt/.exe associations,
# Windows 8.1 as the reported version.
prepare_wine_template() {
  local stamp=$WINE_TEMPLATE/.menuvo-template
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$WINE_TEMPLATE_VERSION" ]; then
    return 0
  fi
  echo "Preparing the Wine template prefix (once per build folder)..."
  rm -rf "$WINE_TEMPLATE"
  mkdir -p "$WINE_TEMPLATE"
  (
    export WINEPREFIX=$WINE_TEMPLATE WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    unset DISPLAY
    wineboot -i >/dev/null 2>&1
    wineserver -w
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    wine reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null 2>&1
    wine reg add 'HKCR\.exe' /ve /d exefile /f >/dev/null 2>&1
    wine reg add 'HKCR\txtfile\shell\open\command' /ve /d 'notepad.exe "%1"' /f >/dev/null 2>&1
    wine winecfg -v win81 >/dev/null 2>&1
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
  )
  echo "$WINE_TEMPLATE_VERSION" > "$stamp"
}

# Starts a session: SESSION_PREFIX, DISPLAY and a persistent wineserver. Name is a label.
# Honours an existing DISPLAY when MENUVO_USE_DISPLAY=1 (the run command with a screen).
start_wine_session() {
  local name=$1
  prepare_wine_template
  mkdir -p "$MENUVO_BUILD/wine-runs"
  SESSION_PREFIX=$MENUVO_BUILD/wine-runs/$name.$$
  rm -rf "$SESSION_PREFIX"
  cp -a "$WINE_TEMPLATE" "$SESSION_PREFIX"
  export WINEPREFIX=$SESSION_PREFIX WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
  XVFB_PID=
  if [ "${MENUVO_USE_DISPLAY:-0}" != 1 ] || [ -z "${DISPLAY:-}" ]; then
    start_xvfb "$SESSION_PREFIX.display"
    XVFB_PID=$XVFB_STARTED_PID
    export DISPLAY=$XVFB_STARTED_DISPLAY
  fi
  wineserver -p
  trap stop_wine_sessions EXIT
  # Start Wine's own background processes now, detached from our output: a test exe that
  # started them would leave them holding its pipes, and CTest would wait on them.
  wine cmd /c exit 0 </dev/null >/dev/null 2>&1 || true
}

# Starts Xvfb on a free display number, told through FDFILE: sets XVFB_STARTED_PID and
# XVFB_STARTED_DISPLAY. Fails when no display number came within ten seconds.
start_xvfb() {
  local fdfile=$1 i
  Xvfb -displayfd 3 -screen 0 "${MENUVO_SCREEN:-1920x1080x24}" -nolisten tcp \
    3>"$fdfile" >/dev/null 2>&1 &
  XVFB_STARTED_PID=$!
  for i in $(seq 1 100); do
    [ -s "$fdfile" ] && break
    sleep 0.1
  done
  XVFB_STARTED_DISPLAY=:$(head -n1 "$fdfile")
  rm -f "$fdfile"
  if [ "$XVFB_STARTED_DISPLAY" = : ]; then
    kill "$XVFB_STARTED_PID" 2>/dev/null || true
    echo "Xvfb did not start" >&2
    return 1
  fi
}

# Stops the session and the desktop slots, whichever were started.
stop_wine_sessions() {
  stop_desktop_slots
  stop_wine_session
}

# Stops only this session's wineserver and Xvfb, and removes its prefix.
stop_wine_session() {
  [ -n "${SESSION_PREFIX:-}" ] || return 0
  WINEPREFIX=$SESSION_PREFIX wineserver -k 2>/dev/null || true
  WINEPREFIX=$SESSION_PREFIX timeout 20 wineserver -w 2>/dev/null || true
  if [ -n "${COMPMGR_PID:-}" ]; then kill "$COMPMGR_PID" 2>/dev/null || true; fi
  if [ -n "${XVFB_PID:-}" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  if [ "${MENUVO_KEEP_PREFIX:-0}" != 1 ]; then rm -rf "$SESSION_PREFIX"; fi
  SESSION_PREFIX=
}

# Starts a compositor on the session's display, for screenshots that must show translucency.
start_compositor() {
  xcompmgr >/dev/null 2>&1 &
  COMPMGR_PID=$!
}

source "$MENUVO_ROOT/scripts/desktop-slots.sh"
