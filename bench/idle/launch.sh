#!/usr/bin/env bash
# The window's start and size: on a private Xvfb, runs ruvo on the bundled game several times
# and reports the time from launch to the title on the screen (the moment the window has
# shown the screen of the first wait for the player, which ruvo prints when
# RUVO_REPORT_FIRST_WAIT is set) and the resident memory once the title is up (VmRSS, with
# its anonymous and file-backed parts from /proc), with the CPU time used to the title. On a
# busy machine the times vary widely: compare binaries within one run.
#   bench/idle/launch.sh RUVO [RUVO ...]   each binary in turn, in the same run
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: launch.sh RUVO [RUVO ...]" >&2; exit 2; }
runs=${RUNS:-7}

display_file=$(mktemp)
log=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
server=$!
program=""
cleanup() {
  if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; fi
  kill "$server" 2>/dev/null || true
  rm -f "$display_file" "$log"
}
trap cleanup EXIT
for _ in $(seq 50); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$display_file")"
unset SDL_AUDIODRIVER

status_kb() {  # a field of /proc/PID/status in kB
  awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"
}

for ruvo in "$@"; do
  times=() cpus=() rss=() anon=() file=()
  for _ in $(seq "$runs"); do
    : >"$log"
    start=$EPOCHREALTIME
    RUVO_REPORT_FIRST_WAIT=1 "$ruvo" --save-dir "$(dirname "$log")" --no-printer 2>"$log" &
    program=$!
    for _ in $(seq 200); do
      grep -q "first wait shown" "$log" && break
      sleep 0.02
    done
    cpu=$(awk -v hz="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); print ($12 + $13) * 1000 / hz }' \
      "/proc/$program/stat")
    shown=$(awk '/first wait shown at/ { print $NF }' "$log")
    [ -n "$shown" ] || { echo "$ruvo: no title within 4 s" >&2; cat "$log" >&2; exit 1; }
    sleep 0.5
    times+=("$(awk -v a="$start" -v b="$shown" 'BEGIN { printf "%.1f", (b - a) * 1000 }')")
    cpus+=("$cpu")
    rss+=("$(status_kb "$program" VmRSS)")
    anon+=("$(status_kb "$program" RssAnon)")
    file+=("$(status_kb "$program" RssFile)")
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=""
  done
  median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
  printf '%s: launch to title %s ms (median of %d: %s), CPU time %s ms; VmRSS %s kB (anonymous %s, files %s)\n' \
    "$ruvo" "$(median "${times[@]}")" "$runs" "${times[*]}" "$(median "${cpus[@]}")" "$(median "${rss[@]}")" \
    "$(median "${anon[@]}")" "$(median "${file[@]}")"
done
