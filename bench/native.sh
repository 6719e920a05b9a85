#!/usr/bin/env bash
# The native figures as scripts/bench takes them, in one place, so the test
# that runs every benchmark once runs them exactly the same way (the same
# reporter and flags, the same callgrind count) and a change that breaks
# scripts/bench breaks that test too.
#   bench/native.sh BIN_DIR OUT_DIR [once]
# Writes OUT_DIR/times ("name microseconds", the median of five runs, CPU
# time per iteration) and OUT_DIR/instructions ("scenario instructions", one
# frame's count). "once" runs each benchmark one iteration a run and counts
# one frame: no figure worth reading, only that each runs and is reported.
# Fails when a benchmark fails, the run aborts, or a benchmark or scenario
# has no figure.
set -euo pipefail
bin=$1
out=$2
min_time=0.3 frames=50
if [ "${3:-}" = once ]; then min_time=0 frames=1; fi

# The CSV reporter wants every run to carry the same user counters, or it
# aborts the whole run: a benchmark's extra figure goes in its label.
"$bin/rollbook_bench" --benchmark_format=csv --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_min_time=$min_time 2>"$out/bench_errors" |
  awk -F, '$1 ~ /_median"$/ {
    name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
    t = $4; u = $5
    if (u == "ns") t /= 1000; else if (u == "ms") t *= 1000
    label = $8; gsub(/"/, "", label)
    printf "%s %.2f%s\n", name, t, label == "" ? "" : " " label
  }' >"$out/times" || {
  cat "$out/bench_errors" >&2
  exit 1
}
missing=0
while read -r name; do
  if ! awk -v n="$name" '$1 == n { found = 1 } END { exit !found }' "$out/times"; then
    echo "no figure for the benchmark $name" >&2
    missing=1
  fi
done < <("$bin/rollbook_bench" --benchmark_list_tests)

# Instructions of one frame: the count with N frames less the count with none.
count() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$bin/rollbook_frame_count" "$1" "$2" 2>&1 |
    awk '/Collected :/ { print $4 }'
}
: >"$out/instructions"
for s in $("$bin/rollbook_frame_count" 2>&1 | awk '/^scenarios:/ { $1 = ""; print }'); do
  a=$(count "$s" 0)
  b=$(count "$s" "$frames")
  if [ -z "$a" ] || [ -z "$b" ]; then
    echo "no instruction count for the scenario $s" >&2
    missing=1
    continue
  fi
  echo "$s $(((b - a) / frames))" >>"$out/instructions"
done
[ -s "$out/instructions" ] || {
  echo "no scenario counted" >&2
  missing=1
}
exit $missing
