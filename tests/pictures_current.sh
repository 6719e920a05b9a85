#!/usr/bin/env bash
# Every picture of docs/ that the headless screenshot tool makes shows
# exactly what the program draws today: each is rendered again from its line
# of docs/pictures.txt and compared pixel for pixel. The browser's pictures
# are remade by scripts/pictures but not compared here.
#   pictures_current.sh SCREENSHOT_TOOL SOURCE_DIR WORK_DIR
set -euo pipefail
tool=$1 source=$2 work=$3
mkdir -p "$work"
cd "$source"
. tests/pictures_each.sh

stale=()
checked=0
check_picture() {
  local file=$1 kind=$2
  shift 2
  [ "$kind" = screenshot ] || return 0
  local fresh="$work/$(basename "$file")"
  "$tool" "$fresh" "$@" >/dev/null
  checked=$((checked + 1))
  local diff
  diff=$(compare -metric AE "$fresh" "$file" null: 2>&1) || true
  if [ "$diff" != 0 ]; then
    stale+=("$file ($diff pixels differ; drawn today: $fresh)")
  fi
}
pictures_each check_picture docs/pictures.txt

[ "$checked" -gt 0 ] || { echo "no screenshot lines in docs/pictures.txt"; exit 1; }
if [ ${#stale[@]} -gt 0 ]; then
  printf 'stale: %s\n' "${stale[@]}"
  echo "run scripts/pictures and commit docs/"
  exit 1
fi
echo "$checked pictures current"
