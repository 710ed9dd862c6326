#!/usr/bin/env bash
# screens.sh RUVO GAME_DIR STEPS EXPECTED_DIR: two screens of the game, as text, headless,
# against EXPECTED_DIR: the first after the title (the introduction's last lines and the
# first room under the menu bar, whose own row holds nothing but the menus' titles), and the
# one that waits after the winning move of STEPS (the whole closing text on the screen,
# before the ending's picture opens).
set -euo pipefail
ruvo=$1 game=$2 steps=$3 expected=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{ printf '{Enter}{text first.txt}'; cat "$steps"; printf '{text ending.txt}\nquit\n'; } >"$work/script.txt"
(cd "$work" && timeout -k 5 60 "$ruvo" --script script.txt --answer-more --save-dir . "$game" >/dev/null)
status=0
for screen in first ending; do
  diff -u "$expected/$screen-screen.txt" "$work/$screen.txt" || status=1
done
exit $status
