#!/usr/bin/env bash
# ruvo beside its peers, in one run, on a private Xvfb (bench/idle/peer_window.c, a bare SDL
# window at 640x480; peer_print.c, a C program that prints a line):
#  - at the prompt: wake-ups per second (voluntary and involuntary context switches of all
#    the process's threads, /proc/PID/task/*/status), CPU (their run time, schedstat, in % of
#    a core) and resident memory (VmRSS, with its anonymous and file-backed parts), against
#    the peer presenting one changed row at the cursor's blink rate and the peer only waiting;
#  - launch to the title on the screen, and where the time goes: to the window asked for
#    (loading the program and its libraries, the command line, the game's files found), SDL
#    set-up (to the window open), the game's start (to the title's first present begun), the
#    present; against the peer's launch to its first present;
#  - the first line of `ruvo --text` through a pipe against the peer's line.
# Medians and ranges of ROUNDS runs (default 5), ratios. On a busy machine figures vary:
# compare within one run.
#   bench/idle/compare.sh BUILD [RUVO]   BUILD: a release build folder; RUVO: BUILD/src/ruvo
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: compare.sh BUILD [RUVO]" >&2; exit 2; }
build=$(realpath "$1")
ruvo=$(realpath "${2:-$build/src/ruvo}")
game=$build/games/demo
peer=$build/bench/idle/peer_window
printer=$build/bench/idle/peer_print
rounds=${ROUNDS:-5}
seconds=${SECONDS_AT_PROMPT:-5}

folder=$(mktemp -d)
program=""
server=""
cleanup() {
  if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; fi
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$folder"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$folder/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do
  [ -s "$folder/display" ] && break
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$folder/display")"
export XDG_CONFIG_HOME=$folder/config XDG_DATA_HOME=$folder/data SDL_AUDIODRIVER=dummy

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
range() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[1] "-" v[NR] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "inf"; else printf "%.2f", a / b }'; }

# Waits until the file $1 holds the text $2 (at most 10 s).
wait_for_text() {
  for _ in $(seq 500); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    sleep 0.02
  done
  echo "no '$2' within 10 s:" >&2
  cat "$1" >&2
  exit 1
}

# Sums over the threads of process $1: context switches, run time in ns.
switches() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'; }
run_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ n += $1 } END { print n }'; }
status_kb() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"; }

# --- At the prompt ------------------------------------------------------------------------
# A resume file at the first prompt, so that the window starts there without the title.
mkdir -p "$folder/save"
"$ruvo" --headless --resume --keys '{Enter}' --save-dir "$folder/save" --no-printer \
  "$game" >/dev/null 2>&1 || true
[ -s "$folder/save/ruvo-resume.snapshot" ] || { echo "no resume file was made" >&2; exit 1; }

# One measurement of the command in "$@" (whose standard error says $1 when it is up):
# wake-ups/s, CPU %, VmRSS, RssAnon, RssFile.
at_prompt() {
  local ready=$1
  shift
  : >"$folder/log"
  RUVO_REPORT_FIRST_WAIT=1 PEER_REPORT=1 "$@" 2>"$folder/log" &
  program=$!
  wait_for_text "$folder/log" "$ready"
  sleep 1  # past the first frames
  local s0 c0 s1 c1
  s0=$(switches "$program") c0=$(run_ns "$program")
  sleep "$seconds"
  s1=$(switches "$program") c1=$(run_ns "$program")
  echo "$(awk -v a="$s0" -v b="$s1" -v s="$seconds" 'BEGIN { printf "%.2f", (b - a) / s }')" \
    "$(awk -v a="$c0" -v b="$c1" -v s="$seconds" 'BEGIN { printf "%.4f", (b - a) / s / 1e7 }')" \
    "$(status_kb "$program" VmRSS)" "$(status_kb "$program" RssAnon)" \
    "$(status_kb "$program" RssFile)"
  kill "$program"
  wait "$program" 2>/dev/null || true
  program=""
}

declare -A wake cpu rss anon file
for _ in $(seq "$rounds"); do
  for who in ruvo blink wait; do
    case $who in
      ruvo) line=$(at_prompt "first wait shown" "$ruvo" --scale 1 --resume \
                     --save-dir "$folder/save" --no-printer "$game") ;;
      blink) line=$(at_prompt "first present" "$peer" --blink) ;;
      wait) line=$(at_prompt "first present" "$peer") ;;
    esac
    read -r w c r a f <<<"$line"
    wake[$who]+="$w " cpu[$who]+="$c " rss[$who]+="$r " anon[$who]+="$a " file[$who]+="$f "
  done
done
echo "At the prompt ($rounds runs of $seconds s each; median, range):"
for who in ruvo blink wait; do
  case $who in
    ruvo) name="ruvo                      " ;;
    blink) name="peer window, blinking row " ;;
    wait) name="peer window, only waiting " ;;
  esac
  # shellcheck disable=SC2086
  printf '  %s wake-ups %6s/s (%s)  CPU %7s%% (%s)  VmRSS %6s kB (%s; anonymous %s, files %s)\n' \
    "$name" "$(median ${wake[$who]})" "$(range ${wake[$who]})" "$(median ${cpu[$who]})" \
    "$(range ${cpu[$who]})" "$(median ${rss[$who]})" "$(range ${rss[$who]})" \
    "$(median ${anon[$who]})" "$(median ${file[$who]})"
done
# shellcheck disable=SC2086
{
  ruvo_wake=$(median ${wake[ruvo]}) ruvo_cpu=$(median ${cpu[ruvo]}) ruvo_rss=$(median ${rss[ruvo]})
  peer_cpu=$(median ${cpu[blink]}) peer_rss=$(median ${rss[blink]})
}
# Presenting through SDL's window surface waits for the display server's answer, a second
# context switch for each present: the blinking peer's count is what the blink costs.
echo "  ruvo/blinking peer: CPU $(ratio "$ruvo_cpu" "$peer_cpu")x (goal at most 2)," \
  "VmRSS $(ratio "$ruvo_rss" "$peer_rss")x (goal at most 1.5), wake-ups" \
  "$(awk -v a="$ruvo_wake" -v b="$(median ${wake[blink]})" 'BEGIN { printf "%+.2f", a - b }')/s" \
  "(goal at most +1: the blink's own and one a second)"

# --- Launch to the title ------------------------------------------------------------------
# Times in ms from the launch: the title shown, and the phases (see the top).
launch_ruvo() {
  rm -rf "$folder/fresh" && mkdir -p "$folder/fresh"
  : >"$folder/log"
  local start=$EPOCHREALTIME
  RUVO_REPORT_FIRST_WAIT=1 "$ruvo" --scale 1 --save-dir "$folder/fresh" --no-printer "$game" \
    2>"$folder/log" &
  program=$!
  wait_for_text "$folder/log" "first wait shown"
  kill "$program"
  wait "$program" 2>/dev/null || true
  program=""
  # "first wait shown at T (window asked for at A, open at B, presenting from C)"; a ruvo
  # that does not say the phases has them as 0.
  tr -d '(),' <"$folder/log" | awk -v s="$start" '/first wait shown at/ {
      t = $6; a = $11 ? $11 : s; b = $14 ? $14 : a; c = $17 ? $17 : t
      printf "%.1f %.1f %.1f %.1f %.1f\n", (t - s) * 1000, (a - s) * 1000, (b - a) * 1000,
        (c - b) * 1000, (t - c) * 1000 }'
}
launch_peer() {
  : >"$folder/log"
  local start=$EPOCHREALTIME
  PEER_REPORT=1 "$peer" 2>"$folder/log" &
  program=$!
  wait_for_text "$folder/log" "first present"
  kill "$program"
  wait "$program" 2>/dev/null || true
  program=""
  awk -v s="$start" '/peer: main at/ { m = $NF } /peer: window open at/ { o = $NF }
    /peer: first present at/ { p = $NF }
    END { printf "%.1f %.1f %.1f %.1f\n", (p - s) * 1000, (m - s) * 1000, (o - m) * 1000, (p - o) * 1000 }' \
    "$folder/log"
}
titles=() asked=() setup=() starts=() presents=() peers=() peer_main=() peer_setup=() peer_present=()
for _ in $(seq "$rounds"); do
  read -r t a s g p < <(launch_ruvo)
  titles+=("$t") asked+=("$a") setup+=("$s") starts+=("$g") presents+=("$p")
  read -r t m s p < <(launch_peer)
  peers+=("$t") peer_main+=("$m") peer_setup+=("$s") peer_present+=("$p")
done
echo "Launch to the title shown ($rounds runs; median, range in ms):"
printf '  ruvo %s (%s): to the window asked for %s (%s), SDL set-up %s (%s), game start %s (%s), present %s (%s)\n' \
  "$(median "${titles[@]}")" "$(range "${titles[@]}")" "$(median "${asked[@]}")" "$(range "${asked[@]}")" \
  "$(median "${setup[@]}")" "$(range "${setup[@]}")" "$(median "${starts[@]}")" "$(range "${starts[@]}")" \
  "$(median "${presents[@]}")" "$(range "${presents[@]}")"
printf '  peer %s (%s): to main %s (%s), SDL set-up %s (%s), present %s (%s)\n' \
  "$(median "${peers[@]}")" "$(range "${peers[@]}")" "$(median "${peer_main[@]}")" \
  "$(range "${peer_main[@]}")" "$(median "${peer_setup[@]}")" "$(range "${peer_setup[@]}")" \
  "$(median "${peer_present[@]}")" "$(range "${peer_present[@]}")"
echo "  ruvo - peer: $(awk -v a="$(median "${titles[@]}")" -v b="$(median "${peers[@]}")" \
  'BEGIN { printf "%.1f", a - b }') ms (goal at most 5)"

# --- The first line of --text -------------------------------------------------------------
# ms from the launch to the first line read through a pipe.
first_line() {
  local start line end
  start=$EPOCHREALTIME
  exec 4< <("$@" 2>/dev/null </dev/null)
  IFS= read -r -u 4 line || true
  end=$EPOCHREALTIME
  exec 4<&-
  wait 2>/dev/null || true
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f\n", (b - a) * 1000 }'
}
texts=() prints=()
for _ in $(seq "$rounds"); do
  rm -rf "$folder/text" && mkdir -p "$folder/text"
  texts+=("$(first_line env -u DISPLAY "$ruvo" --text --save-dir "$folder/text" --no-printer "$game")")
  prints+=("$(first_line "$printer")")
done
echo "First line through a pipe ($rounds runs; median, range in ms):"
echo "  ruvo --text $(median "${texts[@]}") ($(range "${texts[@]}")), peer $(median "${prints[@]}")" \
  "($(range "${prints[@]}")); ruvo - peer: $(awk -v a="$(median "${texts[@]}")" \
  -v b="$(median "${prints[@]}")" 'BEGIN { printf "%.2f", a - b }') ms (goal at most 2)"
