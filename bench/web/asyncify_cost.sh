#!/usr/bin/env bash
# What Asyncify costs the processor in the browser build: the workload of bench/cpu built with
# Emscripten plain and with Asyncify instrumenting the processor's loop; prints each wasm's
# size (and gzipped) and the time of the same runs under Node.js, best of five.
# Needs the web preset built (build/web) and the release preset's cpu_workload_program; the
# Asyncify build takes a few minutes.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
workload=$root/build/release/bench/cpu/workload/RUVO1
cpu_library=$root/build/web/src/libruvo_cpu.a
for file in "$workload" "$cpu_library"; do
  [ -f "$file" ] || { echo "missing $file (build the release and web presets)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Emscripten's JavaScript passes need Debian's node-acorn (see cmake/emscripten.cmake).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
for variant in plain asyncify; do
  flags=()
  [ "$variant" = asyncify ] && flags=(-DYIELD -sASYNCIFY)
  em++ -O3 -std=c++20 -fexceptions "${flags[@]}" -I"$root/src" "$root/bench/web/asyncify_cost.cpp" \
    "$cpu_library" -sENVIRONMENT=node -sSINGLE_FILE --embed-file "$workload@/RUVO1" \
    -o "$work/$variant.js" 2>/dev/null
  em++ -O3 -std=c++20 -fexceptions "${flags[@]}" -I"$root/src" "$root/bench/web/asyncify_cost.cpp" \
    "$cpu_library" -sENVIRONMENT=node --embed-file "$workload@/RUVO1" \
    -o "$work/$variant-size.js" 2>/dev/null
  size=$(stat -c %s "$work/$variant-size.wasm")
  gzipped=$(gzip -9c "$work/$variant-size.wasm" | wc -c)
  best=$(for _ in 1 2 3 4 5; do node "$work/$variant.js"; done | sort -n | head -1)
  echo "$variant: wasm $size bytes ($gzipped gzipped), $best"
done
