#!/usr/bin/env bash
# world_errors.sh RUVO_WORLD LIBRARY: ruvo-world refuses each faulty world source of the
# table below with its file:line: message and exit status 1, writing nothing.
set -uo pipefail
tool=$1 library=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
good=$'game\n  start hall\nroom hall\n  look: A hall.\n'

# Each case: the lines after a good start, then the message expected for them.
check() {
  local lines=$1 expected=$2
  printf '%s%s\n' "$good" "$lines" >"$work/world.txt"
  local output status=0
  output=$("$tool" "$library" "$work/world.txt" --inc "$work/world.inc" \
             --dictionary "$work/dictionary.txt" 2>&1) || status=$?
  if [ $status -ne 1 ] || [ "$output" != "$work/world.txt:$expected" ] ||
     [ -e "$work/world.inc" ]; then
    echo "FAIL: for"$'\n'"$lines"$'\n'"expected status 1 and: $work/world.txt:$expected"
    echo "got status $status and: $output"
    failed=1
  fi
}

check $'  north garden' "5: no room or object is called 'garden'"
check $'  north hall through hall' "5: 'hall' is not a door"
check $'  flies away' "5: 'flies' is not a line of a room"
check $'object key\n  in hall' "5: 'key' has no words to name it"
check $'object key\n  words key\n  in nowhere' "7: no room or object is called 'nowhere'"
check $'object key\n  words key\n  locked' "5: 'key' is locked but not lockable"
check $'object box\n  words box\n  lockable' "5: 'box' is lockable but has no key"
check $'object key\n  words key\n  heavy' "7: 'heavy' is not a line of a thing"
check $'object key\n  words key\n  portable heavy' "7: 'heavy' is no property or starting state"
check $'object key\n  words key\nobject cup\n  words cup\n  in key' \
      "7: 'cup' is put where 'key' cannot hold it"
check $'room hall' "5: 'hall' is declared twice"
check $'object sky\n  words sky\n  in hall sky' "7: a thing in several places is in rooms: 'sky' is none"
check $'room yard\nobject sky\n  words sky\n  in hall yard\n  portable' "6: 'sky' is in several rooms and portable"
check $'hint sleepy hall: Rest.' "5: 'sleepy' is no condition"
check $'hint at: Rest.' "5: the condition at needs a name"
check $'hint at hall' "5: hint needs a text after ':'"
check $'points 0 at hall: being here' "5: points needs a number from 1 to 1000"
check $'win: You win.' "5: an ending needs a condition"
check $'win picture at hall: You win.' "5: an ending's picture needs a number (0 to 31)"
check $'win picture 32 at hall: You win.' "5: an ending's picture needs a number (0 to 31)"
check $'verb look glance' "5: the verb 'look' is declared twice"
check $'verb peer look' "5: 'look' is already the verb look"
check $'object key\n  words Key!' "6: 'Key!' is not a word (small letters, digits, - ' _)"
check $'  colour: blue' "5: 'colour' is not a line of a room"
check $'object box\n  words box\n  dark: Black.' "7: only a room is \`dark: text\`"
check $'hint: Caf\xc3\xa9.' "5: a text holds only printable ASCII characters"
check $'flag f\n  stray' "6: an indented line outside a game, player, room or object block"
exit $failed
