# Desktops for the tests that need one to themselves (real input, single-instance names, the
# taskbar): each slot has its own Xvfb display, its own prefix copied from the template and its
# own wineserver, so such tests run side by side. CTest hands the slots out as the resource
# "desktop" (see write_desktop_resources); scripts/wine-test.sh puts a test on its slot.
# Source it after scripts/common.sh and scripts/wine-session.sh, do not run it.

DESKTOP_SLOTS_DIR=
DESKTOP_SLOT_COUNT=0

# Starts COUNT slots and writes the resource file CTest reads.
start_desktop_slots() {
  local count=$1 i
  prepare_wine_template
  DESKTOP_SLOTS_DIR=$MENUVO_BUILD/wine-runs/slots.$$
  DESKTOP_SLOT_COUNT=$count
  rm -rf "$DESKTOP_SLOTS_DIR"
  mkdir -p "$DESKTOP_SLOTS_DIR"
  # One after another, in this shell: slots made in background subshells (signals ignored,
  # stdin closed for their Wine processes) made later process starts in tests fail there.
  for i in $(seq 1 "$count"); do
    start_desktop_slot "$i"
  done
  write_desktop_resources "$count" > "$DESKTOP_SLOTS_DIR/resources.json"
  export MENUVO_DESKTOP_SLOTS_DIR=$DESKTOP_SLOTS_DIR
}

# One slot: prefix, display, wineserver, and Wine's background processes already started (a
# test exe that started them would leave them holding its output, and CTest would wait on them).
start_desktop_slot() {
  local id=$1
  local prefix=$DESKTOP_SLOTS_DIR/prefix-$id
  cp -a "$WINE_TEMPLATE" "$prefix"
  start_xvfb "$DESKTOP_SLOTS_DIR/display-$id"
  echo "$XVFB_STARTED_PID" > "$DESKTOP_SLOTS_DIR/xvfb-$id.pid"
  WINEPREFIX=$prefix wineserver -p
  WINEPREFIX=$prefix DISPLAY=$XVFB_STARTED_DISPLAY wine cmd /c exit 0 </dev/null >/dev/null 2>&1 || true
  printf 'WINEPREFIX=%s\nDISPLAY=%s\n' "$prefix" "$XVFB_STARTED_DISPLAY" > "$DESKTOP_SLOTS_DIR/$id.env"
}

# CTest's resource file: COUNT desktops of one slot each.
write_desktop_resources() {
  local count=$1 i sep=
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"desktop": ['
  for i in $(seq 1 "$count"); do
    printf '%s{"id": "%s", "slots": 1}' "$sep" "$i"
    sep=', '
  done
  printf ']}]}\n'
}

# Ends the wineserver of one slot's prefix and waits for it.
stop_desktop_slot_wine() {
  local prefix=$1
  [ -d "$prefix" ] || return 0
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  WINEPREFIX=$prefix timeout 20 wineserver -w 2>/dev/null || true
}

# Stops every slot's wineserver and display (only ours) and removes the slots' prefixes.
stop_desktop_slots() {
  [ -n "$DESKTOP_SLOTS_DIR" ] || return 0
  local i pid stoppers=()
  for i in $(seq 1 "$DESKTOP_SLOT_COUNT"); do
    stop_desktop_slot_wine "$DESKTOP_SLOTS_DIR/prefix-$i" &
    stoppers+=($!)
  done
  # Only these: a bare wait would also wait for the session's Xvfb, which never ends.
  for pid in "${stoppers[@]}"; do wait "$pid" || true; done
  for i in $(seq 1 "$DESKTOP_SLOT_COUNT"); do
    pid=$(cat "$DESKTOP_SLOTS_DIR/xvfb-$i.pid" 2>/dev/null || true)
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
  if [ "${MENUVO_KEEP_PREFIX:-0}" != 1 ]; then rm -rf "$DESKTOP_SLOTS_DIR"; fi
  DESKTOP_SLOTS_DIR=
}
