#!/usr/bin/env bash
# first_screen.sh RUVO GAME_DIR EXPECTED: the game's first screen after the title, as text,
# against EXPECTED: the introduction's last lines and the first room stand under the menu
# bar, and the bar's own row holds nothing but the menus' titles.
set -euo pipefail
ruvo=$1 game=$2 expected=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '{Enter}{text first.txt}quit\ny\n' >"$work/script.txt"
(cd "$work" && timeout -k 5 60 "$ruvo" --script script.txt --save-dir . "$game" >/dev/null)
diff -u "$expected" "$work/first.txt"
