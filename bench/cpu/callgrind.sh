#!/usr/bin/env bash
# Host instructions per emulated instruction on the workload, for each processor loop, counted
# by callgrind inside the loop alone (the loading and counting around it are left out).
#   bench/cpu/callgrind.sh BUILD_DIR [RUNS]      (a Release build; RUNS defaults to 20)
set -euo pipefail
build=${1:?usage: callgrind.sh BUILD_DIR [RUNS]}
runs=${2:-20}
"$(cd "$(dirname "$0")/../.." && pwd)/scripts/ensure-packages" --bench
runner="$build/bench/cpu/cpu_workload_runs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() {  # loop name, function that callgrind counts
  valgrind --tool=callgrind --callgrind-out-file="$work/$1.out" --toggle-collect="$2" \
    "$runner" "$1" "$runs" >"$work/$1.count" 2>"$work/$1.log"
  local host emulated
  host=$(callgrind_annotate "$work/$1.out" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
  emulated=$(cat "$work/$1.count")
  awk -v l="$1" -v h="$host" -v e="$emulated" \
    'BEGIN { printf "%-10s %14d host / %11d emulated instructions = %6.2f per instruction\n", l, h, e, h / e }'
}

measure reference 'ruvo::run_reference(ruvo::Processor&)'
measure decoded 'ruvo::run(ruvo::Processor&)'
