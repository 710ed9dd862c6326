#!/usr/bin/env bash
# run_doc_commands.sh SOURCE_DIR DOC...: runs every command of the DOCs' ```sh blocks, in
# order, from the top of a fresh copy of the source tree, as an author following them would.
# A command fails the run when it exits non-zero; a command that plays in a window (ruvo
# without --script, --keys, --headless or --text) must still be playing after a few seconds,
# under SDL's dummy video driver. The copy is removed after a pass and kept after a failure.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
shift

work=$(mktemp -d -t ruvo-docs.XXXXXX)
tree=$work/tree
mkdir "$tree"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # The tracked files and those not yet committed, as a fresh clone plus the change has them
  # (a tracked file deleted in the working tree is left out).
  cd "$source_dir"
  git ls-files -z --cached --others --exclude-standard |
    { xargs -0 cp --parents -t "$tree" 2>/dev/null || true; }
else
  tar -C "$source_dir" --exclude=./build -cf - . | tar -C "$tree" -xf -
fi

# The commands: the lines of each ```sh block, a line ending in a backslash joined to the next
# and a here-document (<<'EOF' ... EOF) kept with the line that starts it.
commands=()
for doc in "$@"; do
  current=
  in_block=0
  here_end=
  while IFS= read -r line; do
    if [ $in_block -eq 0 ]; then
      [ "$line" = '```sh' ] && in_block=1
      continue
    fi
    if [ -n "$here_end" ]; then
      current+=$'\n'$line
      if [ "$line" = "$here_end" ]; then
        commands+=("$current")
        current=
        here_end=
      fi
      continue
    fi
    if [ "$line" = '```' ]; then
      in_block=0
      continue
    fi
    if [[ $line =~ \<\<\'?([A-Z]+)\'?$ ]]; then
      current+=$line
      here_end=${BASH_REMATCH[1]}
      continue
    fi
    current+=${line%\\}
    if [[ $line == *\\ ]]; then
      current+=' '
    else
      commands+=("$current")
      current=
    fi
  done <"$source_dir/$doc"
done
if [ ${#commands[@]} -eq 0 ]; then
  echo "no commands found in: $*" >&2
  exit 1
fi

cd "$tree"
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-8}
for command in "${commands[@]}"; do
  echo "\$ $command"
  in_window=0
  if [[ $command =~ ^build/[a-z]+/src/ruvo ]] && ! [[ $command =~ --script|--keys|--headless|--text ]]
  then
    in_window=1
  fi
  if [ $in_window -eq 1 ]; then
    status=0
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 5 bash -c "$command" || status=$?
    if [ $status -ne 124 ]; then
      echo "FAILED: the game did not keep playing in its window (status $status)" >&2
      echo "the files are kept in $work" >&2
      exit 1
    fi
  elif ! bash -c "$command"; then
    echo "FAILED: $command" >&2
    echo "the files are kept in $work" >&2
    exit 1
  fi
done
rm -rf "$work"
echo "all ${#commands[@]} commands passed"
