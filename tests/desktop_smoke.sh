#!/usr/bin/env bash
# The desktop app in real windows under Xvfb, in lanes side by side, each
# with a display, a save folder and a config folder of its own:
# - screens: a click on D6 shows the overlay, the next click closes it, and
#   the tabs switch screens; Shift and Ctrl held while pressing roll a check
#   with advantage and disadvantage, and R types a roll (the title says the
#   newest result); nothing is saved unasked;
# - saves: a raised strength and a new name are saved, come back after a
#   restart, and a switch and a reset work on the file; a file it cannot
#   read is kept and said so, and an empty XDG_DATA_HOME is ignored;
# - closing: the title says when changes are unsaved, closing the window
#   asks Save / Discard / Cancel (SIGTERM does not), the notice along the
#   bottom and Ctrl+Z undo a reset, and a second copy on the same save
#   folder says it is already running and ends;
# - keyboard: a session by keyboard alone;
# - table: T opens the hit-point panel, a long rest refills, M opens the
#   caster's panel, where S sets the slots and 1 spends one, C over the
#   History copies a roll to share to the clipboard, and P opens the profile
#   list by name, where 3 picks the third profile, with the name and values
#   it was saved with;
# - outlives: unsaved work outlives the program: SIGKILL, SIGTERM and SIGHUP
#   each leave the changes in Unsaved.sav, the next start offers them, and
#   Restore and Save put them in Save.sav;
# - autosave: S saves by itself from then on, remembered, until S again;
# - history: a roll is in History.txt a second later, and after SIGKILL the
#   next start's History holds it: C copies it to share.
# Usage: desktop_smoke.sh path/to/rollbook path/to/rollbook_close_window
set -euo pipefail
app=$1
closer=$2
for tool in Xvfb xdotool import convert xclip; do
  command -v "$tool" >/dev/null || { echo "desktop_smoke: $tool missing"; exit 1; }
done
logs=$(mktemp -d)

# shellcheck source=tests/desktop_window.sh
. "$(dirname "$0")/desktop_window.sh"

# --- The screens, the table rules and the title.
presses_and_screens() {
  start_app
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
}
# Then on the Rolls tab, the table rules.
table_rules_in_the_title() {
  click 130 10
  expect "the Rolls tab for the table rules" 120 120 "$face"
  held_click shift 140 327  # Stealth
  expect_title_has "Shift held rolls the check with advantage" \
    '^Rollbook — Profile 1 — (.+ — )?Stealth: [0-9]+ \(adv [0-9]+ / [0-9]+, \+0 \+0\)'
  click 140 327
  expect_title_has "and the next roll is normal again" '^Rollbook — Profile 1 — (.+ — )?Stealth: [0-9]+ \([0-9]+ \+0 \+0\)'
  held_click ctrl 190 363  # initiative
  expect_title_has "Ctrl held rolls initiative with disadvantage" \
    '^Rollbook — Profile 1 — (.+ — )?Initiative: [0-9]+ \(dis [0-9]+ / [0-9]+, \+0\)'
  key a
  expect_title_has "A sets advantage for the next roll" '^Rollbook — Profile 1 — advantage next — '
  click 140 327
  expect_title_has "which the next check spends" '^Rollbook — Profile 1 — (.+ — )?Stealth: [0-9]+ \(adv '
  key r
  sleep 0.5
  DISPLAY=$display xdotool type --delay 150 "2d6+3"
  key Return
  expect_title_has "R opens the prompt for a typed roll" \
    '^Rollbook — Profile 1 — (.+ — )?2d6\+3: [0-9]+ \([1-6], [1-6]; \+3\)$'
  click 140 327
  expect_title_has "a check between" '^Rollbook — Profile 1 — (.+ — )?Stealth: '
  key r
  sleep 0.5
  key Return
  expect_title_has "the prompt offers the last typed roll" '^Rollbook — Profile 1 — (.+ — )?2d6\+3: '
  key r
  sleep 0.5
  DISPLAY=$display xdotool type --delay 150 "2d6x"
  key Return
  sleep 0.5
  key Escape
  sleep 0.5
  expect_title_has "a text that is no roll rolls nothing" '^Rollbook — Profile 1 — (.+ — )?2d6\+3: '
  key c
  expect_title_has "C steps the critical range of attacks to 19" ' critical 19.*20 .* 2d6\+3: '
  key c
  expect_title_has "and then to 18" ' critical 18.*20 .* 2d6\+3: '
  key c  # back to 20, the value saved: nothing left unsaved
  expect_title_has "and back to 20, no longer unsaved" '^Rollbook .+ Profile 1 .* 2d6\+3: '
  click 180 10

  stop_app
  echo "ok - the app ends on SIGTERM"
  [ ! -e "$save" ] || { echo "desktop_smoke: a file was saved unasked"; exit 1; }
  echo "ok - and nothing was saved unasked"
}
lane_screens() {
  presses_and_screens
  table_rules_in_the_title
}

# --- Saves, a restart, a switch and a reset; a file it cannot read; an
# empty XDG_DATA_HOME.
saves_come_back() {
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
}
a_file_it_cannot_read() {
  # A Save.sav it cannot read (here: one above the size bound) is kept: the
  # notice along the bottom (as many lines as it needs) and stderr say so, and
  # one press of Save writes nothing.
  printf '[Save1]\nstrength=14\n' >"$save"
  truncate -s 70M "$save"
  DISPLAY=$display XDG_DATA_HOME=$work HOME=$work "$app" >"$work/unread.log" 2>&1 &
  app_pid=$!
  window=$(find_window)
  [ -n "$window" ] || { echo "desktop_smoke: no window over an unreadable file"; exit 1; }
  expect "the notice tells of the unread file" 100 453 "$panel"
  # Its whole text, what to press included, in lines over more than the banner's rows.
  expect "the notice wraps to the lines it needs" 252 432 "$panel"
  grep -qF "rollbook: Save.sav could not be read (it is larger than 64 MB)" "$work/unread.log" ||
    { echo "desktop_smoke: no warning on stderr"; exit 1; }
  click 16 10
  sleep 0.5
  [ "$(stat -c %s "$save")" = $((70 << 20)) ] || { echo "desktop_smoke: the unread file was replaced"; exit 1; }
  stop_app
  echo "ok - a file it cannot read is kept, and the window and stderr say so"

  # An empty XDG_DATA_HOME is ignored, as the base-directory rules say: the
  # save goes under HOME, not under the root folder.
  save=$work/home/.local/share/Rollbook/Rollbook/Save.sav
  DISPLAY=$display XDG_DATA_HOME='' HOME=$work/home "$app" >>"$work/app.log" 2>&1 &
  app_pid=$!
  window=$(find_window)
  [ -n "$window" ] || fail "no window with an empty XDG_DATA_HOME"
  click 16 10
  expect_saved "an empty XDG_DATA_HOME saves under HOME" "[Save1]"
  stop_app
}
lane_saves() {
  saves_come_back
  a_file_it_cannot_read
}

# --- Unsaved changes, the close question, Undo and one copy at a time.
the_close_question() {
  start_app
  expect_title "the title names the profile" "Rollbook — Profile 1"
  click 180 10
  expect "the Stats tab" 100 90 "$screen_bg"
  click 215 71  # strength 11, not saved
  expect_title "the title says unsaved" "Rollbook — Profile 1, unsaved"
  under=$(pixel 12 52)
  close_window
  expect "closing with unsaved changes asks" 12 52 "$panel"
  click 204 155  # Cancel
  expect "Cancel keeps the window and its changes" 12 52 "$under"
  expect_title "still unsaved" "Rollbook — Profile 1, unsaved"
  close_window
  expect "closing asks again" 12 52 "$panel"
  click 127 155  # Discard
  expect_ended "Discard closes the window"
  [ ! -e "$save" ] || fail "Discard saved"
  echo "ok - and saves nothing"
  grep -qx "strength=11" "$unsaved" || fail "the close kept no copy of the unsaved strength"
  echo "ok - but keeps the unsaved strength in Unsaved.sav"
  start_app
  expect_title_has "the next start offers it" ' were kept: Profile 1$'
  click 227 464  # the notice's Discard
  expect_title "Discard ends the offer" "Rollbook — Profile 1"
  for _ in $(seq 50); do [ -e "$unsaved" ] || break; sleep 0.1; done
  [ ! -e "$unsaved" ] || fail "Discard left the copy"
  echo "ok - and removes the copy, Save.sav untouched"
  [ ! -e "$save" ] || fail "Discard wrote Save.sav"
  stop_app

  start_app
  click 180 10
  expect "the Stats tab again" 100 90 "$screen_bg"
  click 215 71
  click 215 71  # strength 12
  expect_title "unsaved again" "Rollbook — Profile 1, unsaved"
  close_window
  expect "the question" 12 52 "$panel"
  click 50 155  # Save
  expect_ended "Save closes the window"
  holds "strength=12" || fail "Save did not save"
  echo "ok - after saving as the save tab does"

  start_app
  expect_title "the saved profile loads" "Rollbook — Profile 1"
  close_window
  expect_ended "with nothing unsaved, closing asks nothing"
}
# Then from the file the question saved: a reset, its Undo, a second copy.
undo_and_one_copy() {
  start_app
  click 180 10
  expect "the Stats tab once more" 100 90 "$screen_bg"
  click 30 40  # reset profile 1
  expect_saved "a reset deletes the section" "[Save1]" no
  expect "the notice shows along the bottom" 100 453 "$panel"
  DISPLAY=$display xdotool key ctrl+z
  expect_saved "Ctrl+Z undoes the reset" "[Save1]"
  holds "strength=12" || fail "the undone reset lost a value"
  click 30 40
  expect_saved "a second reset" "[Save1]" no
  click 223 464  # the notice's Undo
  expect_saved "the notice's Undo undoes it" "[Save1]"

  # A second copy on the same save folder says so and ends; the first goes on.
  DISPLAY=$display XDG_DATA_HOME=$work HOME=$work "$app" >"$work/second.log" 2>&1 &
  second=$!
  box=$(find_window 'already running')
  [ -n "$box" ] || fail "the second copy showed no message"
  DISPLAY=$display "$closer" "$box"
  for _ in $(seq 50); do
    kill -0 "$second" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$second" 2>/dev/null; then fail "the second copy did not end"; fi  # cleanup kills it
  status=0
  wait "$second" || status=$?
  second=""
  [ "$status" -ne 0 ] || fail "the second copy ended as if it had run"
  grep -q "Rollbook is already running" "$work/second.log" || fail "the second copy said nothing"
  echo "ok - a second copy says Rollbook is already running and ends"
  kill -0 "$app_pid" || fail "the first copy ended"

  # SIGTERM ends it at once, unsaved changes or not.
  click 215 71
  expect_title "unsaved before SIGTERM" "Rollbook — Profile 1, unsaved"
  stop_app
  echo "ok - SIGTERM ends the app without asking"
}
lane_closing() {
  the_close_question
  undo_and_one_copy
}

# --- By keyboard alone.
lane_keyboard() {
  # Tab to the Stats tab, Enter; Tab to strength's plus,
  # Enter twice; Shift+Tab back to the save tab, Enter; H shows the History
  # over the canvas and hides it again.
  start_app
  keys Tab Tab Tab Tab Tab Return
  expect "Tab and Enter open the stats screen" 100 90 "$screen_bg"
  keys Tab Tab Tab Tab Tab
  expect "the focus ring stands around strength's plus" 189 70 "$ring"
  keys Return Return
  keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab Return
  expect_saved "Enter on the save tab saves strength 12" "strength=12"
  keys h
  expect "H shows the History over the canvas" 128 468 "31,37,50"
  keys h
  expect "H again hides it" 100 90 "$screen_bg"
  stop_app
}

# --- At the table, and the profile list.
lane_table() {
  # At the table: T shows the hit-point panel over the canvas; 4 sets the
  # maximum, 1 takes damage, L rests long and brings the hit points back,
  # T hides it. H, then C copies the newest roll to the clipboard, which
  # xclip reads back while the app holds it. P shows the profile list by
  # name; 3 picks the third, saved by hand as "Kestrel", which comes with
  # its values (the title names a profile by its number).
  mkdir -p "$(dirname "$save")"
  printf '[Save]\nprofile=1\n[Save3]\nprofilename3="Kestrel"\nstrength=15\n' >"$save"
  start_app
  keys t
  expect "T shows the hit-point panel" 128 468 "$panel"
  keys 4
  type_answer 31
  keys 1
  type_answer 12
  keys l
  keys t
  expect "T again hides it" 230 120 "$face"
  keys m
  expect "M shows the caster's panel" 128 468 "$panel"
  keys s
  type_answer "2 1"
  keys 1
  keys m
  expect "M again hides it" 230 120 "$face"
  click 16 10
  expect_saved "1 spends a level 1 slot on the caster's panel" "slot1used=1"
  expect_saved "a long rest brings the hit points back to the maximum" "hp=31"
  expect_saved "the maximum is kept after the other keys" "hpmax=31"
  click 190 100  # D6
  click 190 100  # the overlay closes
  keys h
  keys c
  copied=""
  for _ in $(seq 50); do
    copied=$(DISPLAY=$display timeout 2 xclip -selection clipboard -o 2>/dev/null || true)
    [ -n "$copied" ] && break
    sleep 0.1
  done
  if ! printf '%s' "$copied" | grep -qE '^Profile 1 — 1D6: [1-6] \([1-6]\), [0-9]{2}:[0-9]{2}$'; then
    echo "desktop_smoke: the clipboard holds '$copied'"
    exit 1
  fi
  echo "ok - C over the History copies the roll to share: $copied"
  keys h
  expect "H hides the History" 230 120 "$face"
  keys p
  expect "P shows the profile list" 128 468 "$panel"
  keys 3
  expect_title_has "3 picks the third" '^Rollbook — Profile 3( — |$)'
  expect "and the list closes" 230 120 "$face"
  click 16 10
  expect_saved "Save then keeps it as the current profile" "profile=3"
  third=$(sed -n '/^\[Save3\]$/,/^\[Save[^3]/p' "$save")
  { grep -qxF 'profilename3="Kestrel"' <<<"$third" && grep -qx 'strength=15' <<<"$third" &&
    grep -qxF 'rn10="Resource 10"' <<<"$third"; } || fail "the third profile came without its values"
  echo "ok - with the name and values it was saved with, written whole"
  # K shows the attacks: N asks a name, a to-hit (none: it always hits)
  # and a damage; 1 rolls it, and the title says its line. Save keeps it.
  keys k
  expect "K shows the attacks panel" 128 468 "$panel"
  keys n
  type_answer Axe
  sleep 0.5; key Return; sleep 0.3
  type_answer 1d1+2
  keys 1
  expect_title_has "1 rolls the first attack" ' Axe: damage 3 \(1d1: 1; \+2\)'
  keys k
  expect "K again hides it" 230 120 "$face"
  click 16 10
  expect_saved "the attack is saved after the other keys" 'attack1name="Axe"'
  stop_app
}

# --- Unsaved work outlives the program.
lane_outlives() {
  start_app
  click 180 10
  expect "the Stats tab for the kill" 100 90 "$screen_bg"
  for _ in 1 2 3 4; do click 215 71; sleep 0.1; done  # strength 14
  expect_copy "the copy follows the edits within a second" "strength=14"
  kill -KILL "$app_pid"
  wait "$app_pid" || true
  app_pid=""
  start_app
  expect_title_has "after SIGKILL the start offers the changes" ' were kept: Profile 1$'
  click 175 464  # the notice's Restore
  expect_title "Restore brings them back, unsaved" "Rollbook — Profile 1, unsaved"
  [ ! -e "$save" ] || fail "Restore wrote Save.sav"
  click 16 10
  expect_saved "and Save puts them in Save.sav" "strength=14"
  for _ in $(seq 50); do [ -e "$unsaved" ] || break; sleep 0.1; done
  [ ! -e "$unsaved" ] || fail "the save left the copy"
  echo "ok - the save removes the copy"

  # SIGTERM and SIGHUP write what waits before the program ends: the second
  # change comes within the copy's second, so only the end writes it.
  click 180 10
  expect "the Stats tab" 100 90 "$screen_bg"
  for sig in TERM HUP; do
    click 215 71
    sleep 0.3
    click 215 71
    DISPLAY=$display xdotool sync 2>/dev/null || true
    sleep 0.2
    want=$(($(grep -x 'strength=[0-9]*' "$save" | cut -d= -f2) + 2))
    kill "-$sig" "$app_pid"
    wait "$app_pid" || true
    app_pid=""
    grep -qx "strength=$want" "$unsaved" || { echo "desktop_smoke: SIG$sig did not keep strength $want"; cat "$unsaved"; exit 1; }
    echo "ok - SIG$sig writes the copy before the program ends"
    start_app
    click 175 464  # Restore
    expect_title "restored after SIG$sig" "Rollbook — Profile 1, unsaved"
    click 16 10
    expect_saved "and saved" "strength=$want"
    click 180 10
    expect "the Stats tab" 100 90 "$screen_bg"
  done
}

# --- Saving by itself.
lane_autosave() {
  # From a saved strength of 12, on the Stats tab.
  mkdir -p "$(dirname "$save")"
  printf '[Save]\nprofile=1\n[Save1]\nstrength=12\n' >"$save"
  start_app
  click 180 10
  expect "the Stats tab" 100 90 "$screen_bg"
  # S turns on saving by itself: a change is in Save.sav a second later, and
  # the setting is remembered in the config folder.
  key s
  for _ in $(seq 50); do grep -qx "autosave=1" "$XDG_CONFIG_HOME/Rollbook/settings.ini" 2>/dev/null && break; sleep 0.1; done
  grep -qx "autosave=1" "$XDG_CONFIG_HOME/Rollbook/settings.ini" || fail "S remembered nothing"
  echo "ok - S turns saving by itself on, remembered in the config folder"
  before=$(grep -x 'strength=[0-9]*' "$save" | cut -d= -f2)
  click 215 71
  expect_saved "a change saves by itself" "strength=$((before + 1))"
  expect_title "and nothing is unsaved" "Rollbook — Profile 1"
  stop_app
  start_app
  click 180 10
  expect "the Stats tab after a restart" 100 90 "$screen_bg"
  click 215 71
  expect_saved "the setting holds after a restart" "strength=$((before + 2))"
  key s
  sleep 0.5
  click 215 71
  sleep 2
  holds "strength=$((before + 2))" || fail "with the setting off, a change saved itself"
  echo "ok - S turns it off again"
  stop_app
}

# --- The History outlives the program.
lane_history() {
  start_app
  click 190 100  # D6
  click 190 100  # the overlay closes
  expect_kept_line '^1D6: [1-6] \([1-6]\)$'
  line=$kept_line
  echo "ok - the roll is kept in History.txt: $line"
  kill -KILL "$app_pid"
  wait "$app_pid" || true
  app_pid=""
  start_app
  keys h
  keys c
  copied=$(read_clipboard)
  printf '%s' "$copied" | grep -qxE "Profile 1 — ${line//[()]/.}, [0-9]{2}:[0-9]{2}" ||
    fail "after SIGKILL the History gave '$copied' to share, not '$line'"
  echo "ok - after SIGKILL the next start's History holds it: $copied"
  stop_app
}

# Each lane in a subshell of its own, all at once; their reports in order.
lanes=(screens saves closing keyboard table outlives autosave history)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$logs"' EXIT
for name in "${lanes[@]}"; do
  (
    lane_begin "$name"
    "lane_$name"
  ) >"$logs/$name" 2>&1 &
  pids+=($!)
done
failed=()
for i in "${!lanes[@]}"; do
  wait "${pids[$i]}" || failed+=("${lanes[$i]}")
done
for name in "${lanes[@]}"; do sed "s/^/[$name] /" "$logs/$name"; done
[ ${#failed[@]} -eq 0 ] || { echo "desktop_smoke: failed: ${failed[*]}"; exit 1; }
