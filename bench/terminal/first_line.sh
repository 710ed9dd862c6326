#!/usr/bin/env bash
# Time from the start of `ruvo --text` to its first line of text on standard output: the median
# of RUNS runs, piped (no terminal), on the bundled game or the game given.
#   bench/terminal/first_line.sh build/release/src/ruvo [RUNS] [GAMEDIR]
set -euo pipefail
ruvo=${1:?usage: first_line.sh RUVO [RUNS] [GAMEDIR]}
runs=${2:-21}
game=(${3:+"$3"})
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  {
    IFS= read -r _
    end=$(date +%s%N)
    cat >/dev/null
  } < <(echo quit | "$ruvo" --text --save-dir "$saves" "${game[@]}")
  echo $(((end - start) / 1000))
done | sort -n | awk '{ t[NR] = $1 }
  END { printf "first line after %.1f ms (median of %d runs, %.1f to %.1f ms)\n",
        t[int((NR + 1) / 2)] / 1000, NR, t[1] / 1000, t[NR] / 1000 }'
