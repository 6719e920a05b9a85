#!/usr/bin/env bash
# The desktop app in a real window under Xvfb: a click on D6 shows the
# overlay, the next click closes it, and the tabs switch screens; Shift and
# Ctrl held while pressing roll a check with advantage and disadvantage, and
# R types a roll (the title says the newest result); a raised
# strength and a new name are saved, come back after a restart, and a switch
# and a reset work on the file.
# Usage: desktop_smoke.sh path/to/rollbook
set -euo pipefail
app=$1
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "desktop_smoke: $tool missing"; exit 1; }
done

work=$(mktemp -d)
display=:$((100 + RANDOM % 800))
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1100x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
x_pid=$!
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done

# The save file goes to a folder of this test's own.
save=$work/Rollbook/Rollbook/Save.sav
start_app() {
  DISPLAY=$display XDG_DATA_HOME=$work HOME=$work "$app" >>"$work/app.log" 2>&1 &
  app_pid=$!
  window=$(DISPLAY=$display timeout 20 xdotool search --sync --name '^Rollbook$' | head -n 1)
  [ -n "$window" ] || { echo "desktop_smoke: no window"; cat "$work/app.log"; exit 1; }
}
stop_app() {
  kill -TERM "$app_pid"
  wait "$app_pid"
  app_pid=""
}
start_app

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
    cp "$work/shot.png" "${TMPDIR:-/tmp}/desktop_smoke_failure.png" || true
    exit 1
  fi
  echo "ok - $what"
}

face=43,51,69        # a die button's face
overlay_bg=21,25,34  # the overlay's panel over it, at alpha 0.95
screen_bg=20,24,33   # a screen's background

expect "dice screen shows the D6 face" 230 120 "$face"
click 190 100
expect "a click on D6 shows the overlay" 230 120 "$overlay_bg"
click 190 100
expect "the next click closes it" 230 120 "$face"
click 190 100 3
expect "a right click rolls nothing" 230 120 "$face"
click 130 10
expect "the Rolls tab shows the rolls screen" 120 120 "$face"  # a check row, beside the dice
click 230 10
expect "the Dice tab shows the dice screen" 230 120 "$face"
click 180 10
expect "the Stats tab shows the stats screen" 100 90 "$screen_bg"  # between steppers, on a die

# Table rules: the title says the choice and the newest result.
title() { DISPLAY=$display xdotool getwindowname "$window"; }
expect_title() {
  local what=$1 pattern=$2 got=""
  for _ in $(seq 50); do
    got=$(title)
    [[ $got =~ $pattern ]] && break
    sleep 0.1
  done
  if ! [[ $got =~ $pattern ]]; then
    echo "desktop_smoke: $what: title \"$got\""
    exit 1
  fi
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
click 130 10
expect "the Rolls tab for the table rules" 120 120 "$face"
held_click shift 140 327  # Stealth
expect_title "Shift held rolls the check with advantage" \
  '^Rollbook - Stealth: [0-9]+ \(adv [0-9]+ / [0-9]+, \+0 \+0\)'
click 140 327
expect_title "and the next roll is normal again" '^Rollbook - Stealth: [0-9]+ \([0-9]+ \+0 \+0\)'
held_click ctrl 190 363  # initiative
expect_title "Ctrl held rolls initiative with disadvantage" \
  '^Rollbook - Initiative: [0-9]+ \(dis [0-9]+ / [0-9]+, \+0\)'
key a
expect_title "A sets advantage for the next roll" '^Rollbook - advantage next - '
click 140 327
expect_title "which the next check spends" '^Rollbook - Stealth: [0-9]+ \(adv '
key r
sleep 0.5
DISPLAY=$display xdotool type --delay 150 "2d6+3"
key Return
expect_title "R opens the prompt for a typed roll" \
  '^Rollbook - 2d6\+3: [0-9]+ \([1-6], [1-6]; \+3\)$'
click 140 327
expect_title "a check between" '^Rollbook - Stealth: '
key r
sleep 0.5
key Return
expect_title "the prompt offers the last typed roll" '^Rollbook - 2d6\+3: '
key r
sleep 0.5
DISPLAY=$display xdotool type --delay 150 "2d6x"
key Return
sleep 0.5
key Escape
sleep 0.5
expect_title "a text that is no roll rolls nothing" '^Rollbook - 2d6\+3: '
click 180 10

stop_app
echo "ok - the app ends on SIGTERM"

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

[ ! -e "$save" ] || { echo "desktop_smoke: a file was saved unasked"; exit 1; }
start_app
click 180 10
expect "the Stats tab again" 100 90 "$screen_bg"
for _ in 1 2 3; do click 215 71; sleep 0.1; done  # strength plus: 13
click 150 37                                      # the name field opens the prompt
sleep 0.5
DISPLAY=$display xdotool type --delay 150 "Mira"
DISPLAY=$display xdotool key Return
sleep 0.3
click 16 10                                       # the save tab
expect_saved "the save tab writes the raised strength" "strength=13"
expect_saved "and the new name" 'profilename1="Mira"'
stop_app

cp "$save" "$work/saved"
start_app
click 16 10  # saving what was loaded changes nothing
sleep 1
cmp -s "$save" "$work/saved" || { echo "desktop_smoke: the restart lost a value"; diff "$work/saved" "$save"; exit 1; }
echo "ok - a restart loads the saved strength and name"
click 47 10  # to profile 2, never saved: the defaults, a hit die of 6
sleep 0.3
click 16 10
expect_saved "the profile tab switches to profile 2, with its defaults" 'profilename2="Profile 2"'
expect_saved "profile 2 has a hit die of 6" "hitdice=6"
for _ in 1 2 3; do click 47 10; sleep 0.2; done  # to 3, 4 and back to 1
click 180 10
sleep 0.3
click 30 40  # reset profile 1
expect_saved "the reset deletes profile 1's section" "[Save1]" no
expect_saved "and keeps profile 2's" "[Save2]"
stop_app
