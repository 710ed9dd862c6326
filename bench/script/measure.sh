#!/usr/bin/env bash
# Peak memory of headless runs on large scripts, for one or more builds of ruvo side by side:
#   bench/script/measure.sh GAMEDIR RUVO [RUVO...]
# Each script quits the game at once and goes on with 5 MB or 50 MB that are read but never
# played: typed lines, or a mix of keys and commands. Prints the peak resident set size
# (/usr/bin/time) and the bytes of it per byte of script, over a run of a script of 3 lines.
set -euo pipefail
game=${1:?usage: measure.sh GAMEDIR RUVO [RUVO...]}
shift
[ $# -gt 0 ] || { echo "usage: measure.sh GAMEDIR RUVO [RUVO...]" >&2; exit 2; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

quit=$'{Enter} printer\nquit\nyes\n'
repeat() {  # BYTES TEXT: the quitting lines, then TEXT again and again up to about BYTES
  awk -v bytes="$1" -v quit="$quit" -v text="$2" 'BEGIN {
    printf "%s", quit
    for (n = length(quit); n < bytes; n += length(text)) printf "%s", text
  }'
}
typed=$'look at the boat. take all\n'
mixed=$'go north. open the door{Enter}{wait 5}{F3}\n'
mixed+=$'{click 100 200}{mouse 10 20}{left down}{left up}\n'
mixed+=$'examine {{flowers}}\tlook{Left}{Del}{Home}{End}{BS}\n'
mixed+=$'{type-ahead n{Enter}}{text out.txt}{undo}{redo}\n'
printf '%s' "$quit" > "$folder/quit.txt"
for mb in 5 50; do
  repeat $((mb * 1000000)) "$typed" > "$folder/typed-$mb.txt"
  repeat $((mb * 1000000)) "$mixed" > "$folder/mixed-$mb.txt"
done

peak_kb() {  # RUVO SCRIPT
  (cd "$folder" && /usr/bin/time -f %M "$1" --script "$2" --no-printer --save-dir . "$game" \
     2>&1 >/dev/null | tail -n1)
}
printf '%-40s %-14s %12s %14s\n' ruvo script "peak (KiB)" "bytes / byte"
for ruvo in "$@"; do
  base=$(peak_kb "$ruvo" quit.txt)
  printf '%-40s %-14s %12s %14s\n' "$ruvo" "3 lines" "$base" "-"
  for script in typed-5 mixed-5 typed-50 mixed-50; do
    kb=$(peak_kb "$ruvo" "$script.txt")
    bytes=$(stat -c %s "$folder/$script.txt")
    awk -v ruvo="$ruvo" -v s="$script" -v kb="$kb" -v base="$base" -v bytes="$bytes" \
      'BEGIN { printf "%-40s %-14s %12d %14.1f\n", ruvo, s " MB", kb, (kb - base) * 1024 / bytes }'
  done
done
