#!/usr/bin/env bash
# Every picture of docs/ that the headless screenshot tool makes shows
# exactly what the program draws today: each is rendered again from its line
# of docs/pictures.txt and compared pixel for pixel. A stale one is named
# with what it shows and where it first differs: the bounding box of the
# first region of differing pixels, in the picture's pixels and the
# canvas's. The browser's pictures are remade by scripts/pictures but not
# compared here.
#   pictures_current.sh SCREENSHOT_TOOL SOURCE_DIR WORK_DIR
set -euo pipefail
tool=$1 source=$2 work=$3
mkdir -p "$work"
cd "$source"
. tests/pictures_each.sh

# The scale a line of docs/pictures.txt draws at (its --scale, else 1).
scale_of() {
  while [ $# -gt 0 ]; do
    [ "$1" = --scale ] && [ $# -gt 1 ] && { echo "$2"; return; }
    shift
  done
  echo 1
}

# Where two pictures of one size differ: "N regions, the first WxH+X+Y".
# Pixels a few apart are one region (a changed word is one, not a region a
# letter); the box is that of the differing pixels themselves, and the
# regions are counted in reading order from the top.
first_region() {
  local fresh=$1 kept=$2 mask=$work/difference.png objects first count box
  convert "$fresh" "$kept" -alpha off -compose difference -composite \
    -separate -evaluate-sequence max -threshold 0 "$mask"
  objects=$(convert "$mask" -morphology Dilate Square:3 \
    -define connected-components:verbose=true -connected-components 8 null: |
    awk '$NF == "gray(255)" || $NF == "srgb(255,255,255)" { print $2 }')
  count=$(grep -c . <<<"$objects" || true)
  first=$(head -n 1 <<<"$objects")
  [ -n "$first" ] || { echo "no region found"; return; }
  # The differing pixels within the first region: trimmed on a black border.
  box=$(convert "$mask" -crop "$first" +repage -bordercolor black -border 1 -format '%@' info:)
  local w h x y cx cy
  IFS='x+' read -r w h x y <<<"$box"
  IFS='x+' read -r _ _ cx cy <<<"$first"
  echo "$count region$([ "$count" = 1 ] || echo s), the first ${w}x${h}+$((cx + x - 1))+$((cy + y - 1))"
}

# "the first 31x21+100+200" in canvas pixels at the given scale, whole pixels around it.
in_canvas() {
  local region=$1 scale=$2 w h x y
  IFS='x+' read -r w h x y <<<"${region##* }"
  local x2=$(((x + w - 1) / scale)) y2=$(((y + h - 1) / scale))
  x=$((x / scale)) y=$((y / scale))
  echo "canvas $((x2 - x + 1))x$((y2 - y + 1))+$x+$y"
}

stale=()
checked=0
check_picture() {
  local file=$1 kind=$2
  shift 2
  [ "$kind" = screenshot ] || return 0
  local fresh="$work/$(basename "$file")"
  "$tool" "$fresh" "$@" >/dev/null
  checked=$((checked + 1))
  local diff sizes today kept
  diff=$(compare -metric AE "$fresh" "$file" null: 2>&1) || true
  [ "$diff" = 0 ] && return 0
  local what="$file (${picture_about:-no comment above its line})"
  sizes=$(identify -format '%wx%h ' "$fresh" "$file" 2>/dev/null || true)
  read -r today kept <<<"$sizes"
  if [ -z "${kept:-}" ] || [ "$today" != "$kept" ]; then
    stale+=("$what: drawn today at ${today:-?}, the file is ${kept:-unreadable}; drawn today: $fresh")
    return 0
  fi
  local region
  region=$(first_region "$fresh" "$file")
  stale+=("$what: $diff pixels differ in $region ($(in_canvas "$region" "$(scale_of "$@")")); drawn today: $fresh")
}
pictures_each check_picture docs/pictures.txt

[ "$checked" -gt 0 ] || { echo "no screenshot lines in docs/pictures.txt"; exit 1; }
if [ ${#stale[@]} -gt 0 ]; then
  printf 'stale: %s\n' "${stale[@]}"
  echo "run scripts/pictures and commit docs/"
  exit 1
fi
echo "$checked pictures current"
