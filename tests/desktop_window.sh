# What the desktop smoke test does to the app in a window under Xvfb, for
# each lane on a display and in folders of its own: start and end it, press
# and type, read a pixel or the title, wait for Save.sav or Unsaved.sav to
# hold a line. Sourced by tests/desktop_smoke.sh, which sets app and closer;
# tests/desktop_recovery_kill.sh takes its display and window helpers.

# Ends a process of this test: SIGTERM, then SIGKILL once the grace period
# (seconds) has passed, so a hung app never outlives the test. Fails when
# SIGTERM alone did not end it.
end_process() {
  local pid=$1 grace=${2:-10}
  kill -TERM "$pid" 2>/dev/null || return 0
  for _ in $(seq $((grace * 10))); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  return 1
}
# Ends what a lane started, and its folder.
cleanup() {
  [ -n "${second:-}" ] && { end_process "$second" 2 || true; }
  [ -n "${app_pid:-}" ] && { end_process "$app_pid" 5 || true; }
  [ -n "${x_pid:-}" ] && { end_process "$x_pid" 5 || true; }
  rm -rf "$work"
}

# Xvfb on a display no other server holds, which it says (sets x_pid and
# display); `who` names the test when it does not start.
start_display() {
  local who=$1
  Xvfb -displayfd 3 -screen 0 1280x1100x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  x_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "$who: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  display=:$(head -n 1 "$work/display")
}
# A killed copy's window can outlive it for a moment: a start waits until
# none is left, so the window it searches for is the new one.
await_no_window() {
  for _ in $(seq 50); do
    DISPLAY=$display xdotool search --name '^Rollbook' >/dev/null 2>&1 || break
    sleep 0.1
  done
}

# A lane's own display, save folder and config folder (this device's
# settings too); Xvfb picks a display no other server holds, and says it.
lane_begin() {
  lane=$1
  work=$(mktemp -d)
  export XDG_CONFIG_HOME=$work/config
  trap cleanup EXIT
  trap 'exit 143' TERM INT HUP
  start_display desktop_smoke
  save=$work/Rollbook/Rollbook/Save.sav
  unsaved=$work/Rollbook/Rollbook/Unsaved.sav
  kept_history=$work/Rollbook/Rollbook/History.txt
}

# The app's window, once its title names a profile (or matches the pattern
# given); empty when none came. A window that goes while xdotool walks the
# tree (one the app makes and drops as it starts) ends a search with
# BadWindow: that search is made again.
find_window() {
  local found="" title=${1:-'^Rollbook .+ Profile [1-4]'}
  for _ in 1 2 3; do
    found=$(DISPLAY=$display timeout 20 xdotool search --sync --name "$title" 2>/dev/null | head -n 1 || true)
    [ -z "$found" ] || break
  done
  echo "$found"
}

# In the C locale, as CI runs it: the title must still reach the window
# manager as UTF-8.
start_app() {
  await_no_window
  LC_ALL=C LANG=C DISPLAY=$display XDG_DATA_HOME=$work HOME=$work "$app" >>"$work/app.log" 2>&1 &
  app_pid=$!
  # The title names the profile: "Rollbook — Profile 1", then ", unsaved".
  window=$(find_window)
  if [ -z "$window" ]; then
    echo "desktop_smoke: no window; the app $(kill -0 "$app_pid" 2>/dev/null && echo runs || echo ended)"
    DISPLAY=$display xwininfo -root -tree 2>&1 | grep -i rollbook || true
    cat "$work/app.log"
    exit 1
  fi
}
stop_app() {
  if ! end_process "$app_pid"; then
    echo "desktop_smoke: the app did not end on SIGTERM; killed"
    app_pid=""
    exit 1
  fi
  wait "$app_pid"
  app_pid=""
}
# Canvas pixel (x, y) of the window's picture, as "r,g,b"; the window is twice the canvas.
pixel() {
  DISPLAY=$display import -window "$window" "$work/shot.png"
  convert "$work/shot.png" -format "%[pixel:p{$(($1 * 2)),$(($2 * 2))}]" info: | tr -d 'srgb() '
}
click() { DISPLAY=$display xdotool mousemove --window "$window" $(($1 * 2)) $(($2 * 2)) click "${3:-1}"; }
# Waits up to five seconds for the pixel to settle on the colour (a flash
# fades over it first), then holds the colour for a moment to be sure.
expect() {
  local what=$1 x=$2 y=$3 want=$4 got=""
  for _ in $(seq 50); do
    got=$(pixel "$x" "$y")
    [ "$got" = "$want" ] && break
    sleep 0.1
  done
  sleep 0.3
  got=$(pixel "$x" "$y")
  if [ "$got" != "$want" ]; then
    echo "desktop_smoke: $what: pixel $got, expected $want"
    cp "$work/shot.png" "${TMPDIR:-/tmp}/desktop_smoke_failure_$lane.png" || true
    exit 1
  fi
  echo "ok - $what"
}

face=43,51,69        # a die button's face
overlay_bg=21,25,34  # the overlay's panel over it, at alpha 0.95
screen_bg=20,24,33   # a screen's background
panel=31,37,50       # the question's panel, the notice's, the History's and the table's
ring=255,213,74      # the focus ring's yellow

# The window's title as window managers show it: _NET_WM_NAME, UTF-8; and
# the legacy WM_NAME, which must say the same. xprop shows either as UTF-8
# text in a UTF-8 locale of its own.
title_property() {
  LC_ALL=C.UTF-8 DISPLAY=$display xprop -id "$window" "$1" 2>/dev/null |
    sed -n "s/^$1([A-Z0-9_-]*) = \"\(.*\)\"\$/\1/p"
}
# Waits up to five seconds for both title properties to match the pattern.
title_matches() {
  local pattern=$1 net="" legacy=""
  for _ in $(seq 50); do
    net=$(title_property _NET_WM_NAME)
    legacy=$(title_property WM_NAME)
    grep -Eq -- "$pattern" <<<"$net" && grep -Eq -- "$pattern" <<<"$legacy" && return 0
    sleep 0.1
  done
  echo "desktop_smoke: _NET_WM_NAME is '$net', WM_NAME is '$legacy'"
  return 1
}
# Table rules: the title says the choice and the newest result after the
# profile ("Rollbook — Profile 1 — Stealth: 17 (adv 15 / 9, +0 +0)").
expect_title_has() {
  local what=$1 pattern=$2
  title_matches "$pattern" || { echo "desktop_smoke: $what: the title does not match '$pattern'"; exit 1; }
  echo "ok - $what"
}
key() { DISPLAY=$display xdotool key --window "$window" "$@"; }
held_click() {  # a click with a modifier key held down
  DISPLAY=$display xdotool keydown "$1"
  sleep 0.2
  click "$2" "$3"
  sleep 0.2
  DISPLAY=$display xdotool keyup "$1"
}

# Waits up to five seconds for Save.sav to hold the line (or, with "no", not).
holds() { grep -qxF -- "$1" "$save" 2>/dev/null; }
expect_saved() {
  local what=$1 line=$2 want=${3:-yes} got=no
  for _ in $(seq 50); do
    got=no
    holds "$line" && got=yes
    [ "$got" = "$want" ] && break
    sleep 0.1
  done
  if [ "$got" != "$want" ]; then
    echo "desktop_smoke: $what"
    cat "$save" 2>/dev/null || true
    exit 1
  fi
  echo "ok - $what"
}
# The whole title, exactly, em dash and all.
expect_title() {
  local what=$1 want=$2
  title_matches "^$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$want")\$" ||
    { echo "desktop_smoke: $what: the title is not '$want'"; exit 1; }
  echo "ok - $what"
}
# As a window manager's close button does.
close_window() { DISPLAY=$display "$closer" "$window"; }
# Waits up to five seconds for the app to end by itself.
expect_ended() {
  for _ in $(seq 50); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$app_pid" 2>/dev/null; then echo "desktop_smoke: $1: still running"; exit 1; fi
  wait "$app_pid" || true
  app_pid=""
  echo "ok - $1"
}
fail() { echo "desktop_smoke: $1"; cat "$save" 2>/dev/null || true; exit 1; }
keys() { DISPLAY=$display xdotool mousemove --window "$window" 600 600 key --delay 80 "$@"; }
expect_copy() {  # waits up to five seconds for Unsaved.sav to hold the line
  for _ in $(seq 50); do
    grep -qxF -- "$2" "$unsaved" 2>/dev/null && break
    sleep 0.1
  done
  grep -qxF -- "$2" "$unsaved" 2>/dev/null || { echo "desktop_smoke: $1"; cat "$unsaved" 2>/dev/null; exit 1; }
  echo "ok - $1"
}
type_answer() { sleep 0.5; DISPLAY=$display xdotool type --delay 150 "$1"; key Return; sleep 0.3; }
# The clipboard's text, waited for up to five seconds while the app holds it.
read_clipboard() {
  local got=""
  for _ in $(seq 50); do
    got=$(DISPLAY=$display timeout 2 xclip -selection clipboard -o 2>/dev/null || true)
    [ -n "$got" ] && break
    sleep 0.1
  done
  printf '%s' "$got"
}
# Waits up to five seconds for the newest line History.txt holds to match
# $1, and leaves it in kept_line.
expect_kept_line() {
  kept_line=""
  for _ in $(seq 50); do
    kept_line=$(sed -n 2p "$kept_history" 2>/dev/null | cut -f4 || true)
    printf '%s' "$kept_line" | grep -qE -- "$1" && return 0
    sleep 0.1
  done
  echo "desktop_smoke: History.txt holds '$kept_line'"
  exit 1
}
