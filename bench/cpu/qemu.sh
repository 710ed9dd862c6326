#!/usr/bin/env bash
# The workload on QEMU's 68000 (qemu-m68k -cpu m68000, user mode) beside both processor loops,
# as an outside yardstick: instructions per second of each, and their ratios. Each figure is
# the best of three runs, less the time of a one-run start-up.
#   bench/cpu/qemu.sh BUILD_DIR [RUNS]      (a Release build; RUNS defaults to 1000)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: qemu.sh BUILD_DIR [RUNS]}
runs=${2:-1000}
"$root/scripts/ensure-packages" --bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The Linux form of the workload, for `runs` runs and for one.
for n in 1 "$runs"; do
  m68k-linux-gnu-as -m68000 --register-prefix-optional --defsym "LINUX=$n" \
    -o "$work/workload$n.o" "$root/bench/cpu/workload.s"
  m68k-linux-gnu-ld -o "$work/workload$n" "$work/workload$n.o"
done

seconds() {  # the best of three wall times of the command
  local best=""
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    best=$(awk -v b="$best" -v t="$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }')" \
      'BEGIN { print (b == "" || t < b) ? t : b }')
  done
  echo "$best"
}

runner="$build/bench/cpu/cpu_workload_runs"
per_run=$("$runner" reference 1)  # the instructions of one run
mips() {  # seconds for `runs` runs, seconds for one
  awk -v t="$1" -v o="$2" -v n="$runs" -v p="$per_run" 'BEGIN { printf "%.1f", (n - 1) * p / (t - o) / 1e6 }'
}
reference=$(mips "$(seconds "$runner" reference "$runs")" "$(seconds "$runner" reference 1)")
decoded=$(mips "$(seconds "$runner" decoded "$runs")" "$(seconds "$runner" decoded 1)")
qemu=$(mips "$(seconds qemu-m68k -cpu m68000 "$work/workload$runs")" \
  "$(seconds qemu-m68k -cpu m68000 "$work/workload1")")
awk -v r="$reference" -v d="$decoded" -v q="$qemu" 'BEGIN {
  printf "reference %8.1f MIPS\ndecoded   %8.1f MIPS   %.2f x reference\n", r, d, d / r
  printf "qemu-m68k %8.1f MIPS   %.2f x decoded, %.2f x reference\n", q, q / d, q / r
}'
