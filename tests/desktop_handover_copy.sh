#!/usr/bin/env bash
# A sync tool's conflict copy placed beside Save.sav while the desktop app
# runs, in a real window under Xvfb: it is offered as a handover (the title
# names it and what it would change), Enter takes it in as unsaved changes,
# Save keeps them, and the copy is still on disk afterwards.
# Usage: desktop_handover_copy.sh path/to/rollbook
set -euo pipefail
app=$1
. "$(dirname "$0")/desktop_window.sh"
for tool in Xvfb xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "desktop_handover_copy: $tool missing"; exit 1; }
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
  echo "desktop_handover_copy: $1"
  for f in "$save" "$copy"; do [ -e "$f" ] && { echo "--- $f"; head -c 600 "$f"; echo; }; done
  cat "$work/app.log" 2>/dev/null || true
  exit 1
}
start_display desktop_handover_copy

folder=$work/Rollbook/Rollbook
save=$folder/Save.sav
copy=$folder/Save.sync-conflict-20241228-210500-ABC1234.sav
mkdir -p "$folder"
printf '[Save]\nprofile=1\n[Save1]\nprofilename1="Aria"\nstrength=10\n' >"$save"

DISPLAY=$display XDG_DATA_HOME=$work HOME=$work "$app" >>"$work/app.log" 2>&1 &
app_pid=$!
window=$(find_window '^Rollbook .+ Profile 1')
[ -n "$window" ] || fail "no window"
title() { LC_ALL=C.UTF-8 DISPLAY=$display xprop -id "$window" _NET_WM_NAME 2>/dev/null | sed -n 's/^[^"]*"\(.*\)"$/\1/p'; }

# The tool writes its copy while the app runs; the app looks as it is used.
printf '[Save]\nprofile=1\n[Save1]\nprofilename1="Aria"\nstrength=13\n' >"$copy.part"
mv "$copy.part" "$copy"
offered=""
for i in $(seq 60); do
  DISPLAY=$display xdotool mousemove --window "$window" $((40 + i % 2)) 300 2>/dev/null || true
  grep -q "From Save.sync-conflict-20241228-210500-ABC1234.sav, .*: Aria, 1 change" <<<"$(title)" &&
    { offered=1; break; }
  sleep 0.1
done
[ -n "$offered" ] || fail "the copy was not offered: the title is '$(title)'"
echo "ok - the copy is offered, merged against Save.sav"

DISPLAY=$display xdotool key --window "$window" Return
for _ in $(seq 50); do
  grep -q "^Rollbook — Profile 1, unsaved" <<<"$(title)" && break
  sleep 0.1
done
grep -q "^Rollbook — Profile 1, unsaved" <<<"$(title)" || fail "not taken in: '$(title)'"
echo "ok - Enter takes it in as unsaved changes"

# The Save tab keeps them.
sleep 0.3
click 16 10
for _ in $(seq 50); do
  grep -qx "strength=13" "$save" && break
  sleep 0.1
done
grep -qx "strength=13" "$save" || fail "the save lost the 13"
echo "ok - Save keeps what it brought"
[ -f "$copy" ] || fail "the copy is gone"
grep -qx "strength=13" "$copy" || fail "the copy changed"
echo "ok - the copy is still on disk, as it was"
kill -TERM "$app_pid"
wait "$app_pid" || true
app_pid=""
