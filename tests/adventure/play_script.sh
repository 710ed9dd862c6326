#!/usr/bin/env bash
# play_script.sh RUVO GAME_DIR SCRIPT EXPECTED: plays the lines of SCRIPT through a pipe into
# ruvo --text on the game, in a fresh folder for its saved games, and compares what it
# printed with EXPECTED (a failing comparison shows the unified diff). Every script ends
# with the game quitting (status 0).
set -euo pipefail
ruvo=$1 game=$2 script=$3 expected=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
(cd "$work" && timeout -k 5 60 "$ruvo" --text --save-dir . "$game" <"$script" >out.txt 2>err.txt) ||
  status=$?
if [ $status -ne 0 ]; then
  echo "ruvo ended with status $status:"
  cat "$work/err.txt"
  exit 1
fi
diff -u "$expected" "$work/out.txt"
