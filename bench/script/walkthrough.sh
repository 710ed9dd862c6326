#!/usr/bin/env bash
# The test game's walkthrough (tests/gull-point-2), headless with its screenshots, for two builds side by side in
# one run: the CPU time (user and system) and the wall time of each (alternating, ROUNDS of
# each, default 11), their medians, ranges and ratios (on a busy machine the wall time holds
# time spent waiting for a core: the CPU time is the steadier figure); then whether the two played the same game: transcripts, screen texts,
# saved games and the final memory image byte for byte, screenshots pixel for pixel.
#   bench/script/walkthrough.sh BUILD RUVO_BEFORE RUVO_AFTER
# BUILD is a release build folder (its tests/gull-point-2/game and bench/script/png_pixels are
# used).
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: walkthrough.sh BUILD RUVO_BEFORE RUVO_AFTER" >&2; exit 2; }
build=$(realpath "$1")
before=$(realpath "$2")
after=$(realpath "$3")
rounds=${ROUNDS:-11}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cat "$source_dir/tests/gull-point-2/walk-start.txt" "$source_dir/tests/gull-point-2/walk-rest.txt" > "$folder/walk.txt"

play() {  # RUVO OUT: one walkthrough into folder OUT; prints its CPU and wall times in ms
  rm -rf "$2" && mkdir -p "$2"
  local TIMEFORMAT='%3U %3S %3R' times
  times=$({ time (cd "$2" && "$1" --script ../walk.txt --printer transcript.txt --save-dir . \
    --screen-text last.txt --dump-image image.bin "$build/tests/gull-point-2/game" >/dev/null); } 2>&1)
  awk '{ printf "%.1f %.1f\n", ($1 + $2) * 1000, $3 * 1000 }' <<<"$times"
}

summary() {  # NAME TIMES...: median and range
  local name=$1
  shift
  printf '%s\n' "$@" | sort -n | awk -v name="$name" '{ v[NR] = $1 }
    END { printf "%s: median %.1f ms (range %.1f-%.1f, %d runs)\n", name, v[int((NR + 1) / 2)], v[1], v[NR], NR }'
}
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

cpu_before=() cpu_after=() wall_before=() wall_after=()
for _ in $(seq "$rounds"); do
  read -r cpu wall < <(play "$before" "$folder/before")
  cpu_before+=("$cpu") wall_before+=("$wall")
  read -r cpu wall < <(play "$after" "$folder/after")
  cpu_after+=("$cpu") wall_after+=("$wall")
done
echo "before: $before"
echo "after:  $after"
for kind in cpu wall; do
  declare -n b="${kind}_before" a="${kind}_after"
  summary "$kind time, before" "${b[@]}"
  summary "$kind time, after " "${a[@]}"
  awk -v x="$(median "${b[@]}")" -v y="$(median "${a[@]}")" -v k="$kind" \
    'BEGIN { printf "%s time: after takes %.2fx less than before\n", k, x / y }'
done

same=true
for file in "$folder"/before/*; do
  name=$(basename "$file")
  if [[ $name == *.png ]]; then
    "$build/bench/script/png_pixels" "$file" "$folder/after/$name" || same=false
  elif ! cmp -s "$file" "$folder/after/$name"; then
    echo "$name differs:"
    diff -u "$file" "$folder/after/$name" | head -20 || true
    same=false
  fi
done
[ "$(ls "$folder/before")" = "$(ls "$folder/after")" ] || { echo "different files written"; same=false; }
if $same; then
  echo "same game: $(ls "$folder/before" | tr '\n' ' ')identical (screenshots in pixels)"
else
  exit 1
fi
