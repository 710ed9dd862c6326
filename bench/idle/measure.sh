#!/usr/bin/env bash
# CPU use of the window while the program waits for input: runs it on a private Xvfb,
# lets it settle, then reads the process's CPU time from /proc over 10 seconds.
#   bench/idle/measure.sh BUILD_DIR            the idle_window harness of BUILD_DIR
#   bench/idle/measure.sh -- COMMAND [ARGS]    any program, e.g. ruvo with a game
set -euo pipefail
if [ "${1:-}" = "--" ]; then
  shift
  command=("$@")
else
  command=("${1:?usage: measure.sh BUILD_DIR | -- COMMAND [ARGS]}/bench/idle/idle_window")
fi
seconds=10
ticks=$(getconf CLK_TCK)

cpu_ticks() {  # utime + stime of process $1
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
server=$!
program=""
cleanup() {
  if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; fi
  kill "$server" 2>/dev/null || true
  rm -f "$display_file"
}
trap cleanup EXIT
for _ in $(seq 50); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
display=":$(head -n1 "$display_file")"

DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "${command[@]}" >/dev/null 2>&1 &
program=$!
sleep 3  # past the quiet time after which the window sleeps through frames
[ -e "/proc/$program" ] || { echo "the program ended before it was measured" >&2; exit 1; }
before=$(cpu_ticks "$program")
sleep "$seconds"
after=$(cpu_ticks "$program")
awk -v t=$((after - before)) -v hz="$ticks" -v s="$seconds" \
  'BEGIN { printf "CPU while waiting for input: %.2f%% of a core (%d ticks of 1/%d s in %d s)\n", 100 * t / hz / s, t, hz, s }'
