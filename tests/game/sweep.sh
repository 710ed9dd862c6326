#!/usr/bin/env bash
# sweep.sh RUVO GAME_DIR WORLD STEPS: the bundled game checked against its own world source
# along its walkthrough (STEPS, one command a line; SAVE takes the line after it as its
# answer). Everything checked is read from the sources, not listed here:
#  - after every step HINT names, in capitals, a command the walkthrough has still to do and
#    has not done yet;
#  - in every room, at the walkthrough's last visit, EXAMINE each word of the world's things
#    that the room's description (its look and also texts, and the here texts of what lies
#    there) uses is answered with the look of a thing that the word names and that the source
#    puts there (or that can be carried there), or with a question which;
#  - PUT IN every container and PUT ON every surface really puts: SEARCH shows the thing there.
set -uo pipefail
ruvo=$1 game=$2 world=$3 steps=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# play SCRIPT: the game's answers to the lines of SCRIPT, one file per prompt: answer.N is
# what followed the Nth "> " (answer.0 what came before the first).
play() {
  rm -rf "$work/run" && mkdir -p "$work/run"
  (cd "$work/run" && timeout -k 5 60 "$ruvo" --text --save-dir . "$game" <"$1" >out.txt 2>err.txt) ||
    { echo "FAIL: ruvo ended with status $? on $1: $(tail -n 3 "$work/run/out.txt" "$work/run/err.txt")"
      exit 1; }
  awk -v dir="$work/run" 'BEGIN { n = 0; f = dir "/answer.0" }
       /^> / { n++; f = dir "/answer." n; next } { print > f }' "$work/run/out.txt"
}
answer() { cat "$work/run/answer.$1" 2>/dev/null; }

# The world source as records: "room ID NAME", "text ROOM TEXT" for what a room's
# description says, "words THING WORD...", "holder THING container|surface ROOM NAME",
# "look THING START" (its look text's start), "place THING ROOM..." (where the source puts
# it), "portable THING".
awk '
  function flush() {
    if (key == "") return
    if (kind == "room" && (key == "look" || key == "also")) print "text", id, text
    if (kind == "room" && key == "name") print "room", id, text
    if (kind == "object" && key == "here") held[id] = text
    if (kind == "object" && key == "look") print "look", id, substr(text, 1, 30)
    key = ""
  }
  /^#/ || /^$/ { next }
  /^[^ ]/ { flush(); kind = $1; id = $2; next }
  /^    / { sub(/^ +/, ""); text = text " " $0; next }
  /^  / {
    flush()
    line = $0; sub(/^ +/, "", line)
    split(line, part, ":"); head = part[1]; n = split(head, w, " ")
    if (index(line, ":")) { key = w[1]; text = substr(line, index(line, ":") + 2) }
    if (kind == "object" && w[1] == "words") { $1 = ""; print "words", id, $0 }
    if (kind == "object" && w[1] == "name") name[id] = text
    if (kind == "object" && (w[1] == "in" || w[1] == "on") && n == 2) inside[id] = w[2]
    if (kind == "object" && w[1] == "in") for (i = 2; i <= n; i++) within[id] = within[id] " " w[i]
    if (kind == "room" && n == 4 && w[3] == "through") within[w[4]] = within[w[4]] " " id
    if (kind == "room" && !index(line, ":")) is_room[id] = 1
    for (i = 1; i <= n; i++) {
      if (w[i] == "container" || w[i] == "surface") holder[id] = w[i]
      if (w[i] == "portable") print "portable", id
    }
  }
  # rooms_of(T): the rooms thing T stands in by the source, through what holds it.
  function rooms_of(t,   i, n, part, out) {
    n = split(within[t], part, " "); out = ""
    for (i = 1; i <= n; i++) out = out " " (part[i] in is_room ? part[i] : rooms_of(part[i]))
    return out
  }
  END {
    flush()
    for (t in within) print "place", t, rooms_of(t)
    for (t in held) if (t in inside) print "text", inside[t], held[t]
    for (t in holder) print "holder", t, holder[t], inside[t], name[t]
  }' "$world" >"$work/world"

# The steps as commands, with SAVE and its answer as one.
mapfile -t lines <"$steps"
commands=() answers=()
for ((i = 0; i < ${#lines[@]}; i++)); do
  commands+=("${lines[i]}")
  if [ "${lines[i]}" = save ]; then answers+=("${lines[i + 1]}"); ((i++)); else answers+=(""); fi
done
# script_to N: the steps up to command N (exclusive), each with its answer.
script_to() {
  for ((k = 0; k < $1; k++)); do
    echo "${commands[k]}"
    [ "${commands[k]}" = save ] && echo "${answers[k]}"
  done
}

# Hints: HINT before every step but the last (which ends the game).
for ((k = 0; k < ${#commands[@]}; k++)); do
  echo hint
  echo "${commands[k]}"
  [ "${commands[k]}" = save ] && echo "${answers[k]}"
done >"$work/hints.txt"
printf '\nquit\n' >>"$work/hints.txt"    # the pause before the ending's picture, then the end
play "$work/hints.txt"
prompt=1
for ((k = 0; k < ${#commands[@]}; k++)); do
  hint=$(answer $prompt | tr '\n' ' ')
  wanted=$(grep -oE "[A-Z]{2,}( [A-Z]{2,})*" <<<"$hint" | tr 'A-Z' 'a-z')
  done_before=$(printf '%s\n' "${commands[@]:0:k}")
  still_to_do=$(printf '%s\n' "${commands[@]:k}")
  if [ -z "$wanted" ]; then
    fail "the hint before '${commands[k]}' names no command: $hint"
  elif grep -qxF "$wanted" <<<"$done_before"; then
    fail "the hint before '${commands[k]}' names '$wanted', done already: $hint"
  elif ! grep -qxF "$wanted" <<<"$still_to_do"; then
    fail "the hint before '${commands[k]}' names '$wanted', which the walkthrough never does"
  fi
  prompt=$((prompt + 2))
done

# The room after each step, from the status line: the last step that leaves the player there.
{ script_to ${#commands[@]}; printf '\nquit\n'; } >"$work/walk.txt"
play "$work/walk.txt"
declare -A last_visit
for ((k = 0; k < ${#commands[@]} - 1; k++)); do
  status=$(answer $((k + 1)) | grep -oE '^\[ [^|]+ \|' | tail -1 | sed 's/^\[ //; s/ |$//')
  [ -n "$status" ] && last_visit[$status]=$((k + 1))
done
nouns=$(awk '$1 == "words" { for (i = 3; i <= NF; i++) print $i }' "$work/world" | sort -u)
declare -A named look placed
while read -r kind thing rest; do
  case $kind in
    words) for word in $rest; do named[$word]+=" $thing"; done ;;
    look) look[$thing]=$rest ;;
    place) for room in $rest; do placed[$thing $room]=1; done ;;
    portable) placed[$thing *]=1 ;;
  esac
done <"$work/world"
# answers_about ROOM WORD REPLY: Z when the reply is the look of a thing that WORD names and
# that can be in ROOM (placed there, or portable).
answers_about() {
  local thing
  for thing in ${named[$2]}; do
    [ -n "${placed[$thing $1]:-}${placed[$thing *]:-}" ] || continue
    [[ "$(head -1 <<<"$3")" == "${look[$thing]:-You see nothing special}"* ]] && return 0
  done
  return 1
}

while read -r _ room name; do
  upper=$(tr 'a-z' 'A-Z' <<<"$name")
  steps_there=${last_visit[$upper]:-}
  [ -n "$steps_there" ] || { fail "the walkthrough never visits $room"; continue; }
  used=$(awk -v r="$room" '$1 == "text" && $2 == r { $1 = $2 = ""; print }' "$work/world" |
           tr 'A-Z' 'a-z' | grep -oE "[a-z'-]+" | sed "s/'s$//" | sort -u | comm -12 - <(echo "$nouns"))
  { script_to "$steps_there"; for word in $used; do echo "examine $word"; done
    echo quit; echo y; } >"$work/room.txt"
  play "$work/room.txt"
  # A question ("Which do you mean ...?") takes the next line as its answer, and a command
  # given as the answer is carried out after it, without a prompt of its own.
  n=$((steps_there + 1)) carried=""
  for word in $used; do
    if [ -n "$carried" ]; then reply=$carried; else reply=$(answer $n); n=$((n + 1)); fi
    carried=""
    if grep -q "^Which do you mean" <<<"$reply"; then
      carried=$(sed '0,/^Which do you mean/d' <<<"$reply")
    elif ! answers_about "$room" "$word" "$reply"; then
      fail "in $room, EXAMINE $word answers of no thing that $word names there: $reply"
    fi
  done
done < <(grep '^room ' "$work/world")

# PUT IN and PUT ON: the shell taken on the first step goes into or onto every holder.
while read -r _ thing kind place name; do
  word=${name##* }
  preposition=in
  [ "$kind" = surface ] && preposition=on
  room_name=$(awk -v r="$place" '$1 == "room" && $2 == r { $1 = $2 = ""; sub(/^ +/, ""); print }' \
                "$work/world" | tr 'a-z' 'A-Z')
  steps_there=${last_visit[$room_name]:-}
  [ -n "$steps_there" ] || { fail "$thing is in no room the walkthrough visits"; continue; }
  { script_to "$steps_there"; echo "put shell $preposition $word"; echo "search $word"
    echo quit; echo y; } >"$work/put.txt"
  play "$work/put.txt"
  put=$(answer $((steps_there + 1)))
  search=$(answer $((steps_there + 2)))
  [[ "$put" == *"You put the pink shell $preposition the $name."* ]] ||
    fail "PUT SHELL ${preposition^^} ${word^^}: $put"
  [[ "$search" == *"pink shell"* ]] || fail "after PUT SHELL ${preposition^^} ${word^^}, SEARCH: $search"
done < <(grep '^holder ' "$work/world")

exit $failed
