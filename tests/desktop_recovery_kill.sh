#!/usr/bin/env bash
# The desktop app killed at the recovery copy's seams, in a real window
# under Xvfb. First the newest edits while an older offer waits: strength 10
# saved, 13 unsaved, the app killed; the next start's offer is left, 12 set,
# the app killed again (SIGKILL once the copy had its second, or SIGTERM at
# once); the third start names both times and Restore gives 12. Then a
# save killed 0, 50 and 150 ms after its press: Save.sav is one whole save,
# and once it holds the save nothing of it is offered back.
# Usage: desktop_recovery_kill.sh path/to/rollbook
set -euo pipefail
app=$1
# The smoke test's window helpers: the display, the click, the window wait.
. "$(dirname "$0")/desktop_window.sh"
for tool in Xvfb xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "desktop_recovery_kill: $tool missing"; exit 1; }
done

work=$(mktemp -d)
export XDG_CONFIG_HOME=$work/config
cleanup() {
  [ -n "${app_pid:-}" ] && { kill -KILL "$app_pid" 2>/dev/null || true; }
  [ -n "${x_pid:-}" ] && { kill -TERM "$x_pid" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "desktop_recovery_kill: $1"
  for f in "$save" "$unsaved"; do [ -e "$f" ] && { echo "--- $f"; head -c 600 "$f"; echo; }; done
  exit 1
}

# The smoke test's lanes run beside this one: a display none of them holds.
start_display desktop_recovery_kill

folder=$work/Rollbook/Rollbook
save=$folder/Save.sav
unsaved=$folder/Unsaved.sav
saved_10='[Save]\nprofile=1\n[Save1]\nprofilename1="Aria"\nstrength=10\n'

# The app runs as the child of a runner of its own, which reaps it: a kill
# is then no job of this script's to report.
start_app() {
  await_no_window
  rm -f "$work/pid"
  (
    DISPLAY=$display XDG_DATA_HOME=$work HOME=$work "$app" >>"$work/app.log" 2>&1 &
    echo $! >"$work/pid"
    wait
  ) 2>/dev/null &
  runner=$!
  for _ in $(seq 100); do
    [ -s "$work/pid" ] && break
    sleep 0.02
  done
  app_pid=$(cat "$work/pid")
  window=$(find_window)
  [ -n "$window" ] || { cat "$work/app.log"; fail "no window"; }
}
# Ends the app with the signal; SIGTERM must end it by itself.
end_app() {
  kill "-$1" "$app_pid"
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$app_pid" 2>/dev/null && fail "SIG$1 did not end the app"
  wait "$runner" || true
  app_pid=""
}
title() { LC_ALL=C.UTF-8 DISPLAY=$display xprop -id "$window" _NET_WM_NAME 2>/dev/null | sed -n 's/^[^"]*"\(.*\)"$/\1/p'; }
# Waits up to five seconds for the title to match.
wait_title() {
  for _ in $(seq 50); do
    grep -Eq -- "$2" <<<"$(title)" && { echo "ok - $1"; return 0; }
    sleep 0.1
  done
  fail "$1: the title is '$(title)'"
}
# Waits up to five seconds for the file to hold the line.
wait_line() {
  for _ in $(seq 50); do
    grep -qxF -- "$3" "$2" 2>/dev/null && { echo "ok - $1"; return 0; }
    sleep 0.1
  done
  fail "$1"
}
# The window takes presses once its first frame is up: the stats tab.
stats() {
  sleep 0.3
  click 180 10
  sleep 0.2
}
plus() { click 215 71; }
restore=(175 464)  # the notice's first answer
save_tab=(16 10)
time_re='[A-Z][a-z]{2} [0-9]{1,2}, [0-9]{2}:[0-9]{2}'

# --- The newest edits, while an older offer waits.
for sig in KILL TERM; do
  rm -rf "$folder"
  mkdir -p "$folder"
  printf "$saved_10" >"$save"
  start_app
  stats
  plus; plus; plus  # 13, unsaved
  wait_line "SIG$sig: 13 is kept within a second" "$unsaved" "strength=13"
  end_app KILL
  start_app
  wait_title "SIG$sig: the next start offers 13" " were kept: Profile 1 \(Aria\)$"
  stats
  plus; plus  # 12 over the saved 10, the offer left unanswered
  if [ "$sig" = KILL ]; then
    wait_line "SIG$sig: 12 is kept beside the offer" "$unsaved" "strength=12"
  else
    sleep 0.2  # the press taken; SIGTERM writes what waits
  fi
  end_app "$sig"
  grep -qx "strength=12" "$unsaved" || fail "SIG$sig: the copy lost the 12"
  grep -qx "strength=13" "$unsaved" || fail "SIG$sig: the copy lost the older 13"
  start_app
  wait_title "SIG$sig: the offer names both times" \
    " were kept: Profile 1 \(Aria\); Profile 1 has changes from $time_re and older ones from $time_re$"
  click "${restore[@]}"
  wait_title "SIG$sig: Restore brings values back, unsaved" "^Rollbook — Profile 1, unsaved$"
  click "${save_tab[@]}"
  wait_line "SIG$sig: and they are the newest: 12" "$save" "strength=12"
  end_app TERM
done

# --- A save killed soon after its press.
for delay in 0 0.05 0.15; do
  rm -rf "$folder"
  mkdir -p "$folder"
  printf "$saved_10" >"$save"
  start_app
  stats
  plus  # 11, kept at once
  wait_line "${delay}s: 11 is kept" "$unsaved" "strength=11"
  plus  # 12, within the copy's second
  click "${save_tab[@]}"
  sleep "$delay"
  end_app KILL
  # Save.sav is whole: the old save or the new one.
  now=$(cat "$save")
  [ "$now" = "$(printf "$saved_10")" ] ||
    grep -qx "strength=12" "$save" || fail "${delay}s: Save.sav is neither save"
  grep -qx "profilename1=\"Aria\"" "$save" || fail "${delay}s: Save.sav is cut short"
  start_app
  sleep 1  # the start and its offer, if any
  if grep -qx "strength=12" "$save"; then
    grep -q "were kept" <<<"$(title)" && fail "${delay}s: the save is offered back: '$(title)'"
    echo "ok - ${delay}s: the save landed and nothing is offered back"
  else
    echo "ok - ${delay}s: killed before the save; its values may be offered"
  fi
  end_app TERM
done
