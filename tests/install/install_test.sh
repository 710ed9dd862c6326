#!/usr/bin/env bash
# install_test.sh BUILD_DIR SOURCE_DIR BUILD_RUVO
set -euo pipefail
build=$1 source=$2 build_ruvo=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Plays the bundled game's walkthrough with the given ruvo in a fresh folder, with HOME in
# the scratch folder, and compares what it printed with the folder run's.
play_to_the_end() {
  local ruvo=$1 run=$scratch/run-$2
  mkdir -p "$run" "$scratch/home-$2"
  cat "$source/tests/game/steps.txt" "$source/tests/game/ending.txt" >"$run/walk.txt"
  if ! (cd "$run" && HOME=$scratch/home-$2 XDG_DATA_HOME= timeout 120 "$ruvo" --text \
          <walk.txt >out.txt); then
    fail "$2: the installed ruvo did not play the bundled game to its end"
    return
  fi
  diff -u "$source/tests/game/expected/walkthrough.txt" "$run/out.txt" ||
    fail "$2: what it printed differs from the folder run's"
  # No --save-dir: an installed ruvo saves in the user's data folder.
  [ -f "$scratch/home-$2/.local/share/ruvo/gull-point/mid.GAM" ] ||
    fail "$2: the saved game is not in ~/.local/share/ruvo/gull-point"
  [ ! -e "$run/mid.GAM" ] || fail "$2: the saved game went into the current folder"
}

# cmake --install into a scratch prefix.
root=$scratch/root
cmake --install "$build" --prefix "$root" >/dev/null
for file in bin/ruvo bin/ruvo-pic share/ruvo/games/gull-point/RUVO1 share/man/man6/ruvo.6.gz \
            share/applications/org.ruvo.Ruvo.desktop share/metainfo/org.ruvo.Ruvo.metainfo.xml \
            share/icons/hicolor/128x128/apps/org.ruvo.Ruvo.png share/doc/ruvo/LICENSE \
            share/doc/ruvo/copyright share/doc/ruvo/changelog.gz share/ruvo/games/gull-point/NAME; do
  [ -f "$root/$file" ] || fail "cmake --install left out $file"
done
play_to_the_end "$root/bin/ruvo" prefix
desktop-file-validate "$root/share/applications/org.ruvo.Ruvo.desktop" ||
  fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net "$root/share/metainfo/org.ruvo.Ruvo.metainfo.xml" >/dev/null ||
  fail "appstreamcli refused the metainfo: $(appstreamcli validate --no-net \
    "$root/share/metainfo/org.ruvo.Ruvo.metainfo.xml" 2>&1)"

# The README's command line, the manual page written from it and --help name the same options.
readme_options=$(awk '/^## The command line/{p=1; next} /^## /{p=0} p' "$source/README.md" |
                   grep -o -- '`--[a-z-]*' | tr -d '`' | sort -u)
man_options=$(MANWIDTH=200 man -l "$root/share/man/man6/ruvo.6.gz" 2>/dev/null |
                grep -o -- '--[a-z-]*' | sort -u)
help_options=$("$build_ruvo" --help | grep -o -- '--[a-z-]*' | sort -u)
# It tells the keys of the window and the terminal, the / commands, the files and the
# environment too.
manual=$(MANWIDTH=200 man -l "$root/share/man/man6/ruvo.6.gz" 2>/dev/null)
for word in PLAYING "F11 or Alt+Enter" "Ctrl+Up / Ctrl+Down" "/undo" "Ctrl-R" "EXIT STATUS" \
            ENVIRONMENT XDG_CONFIG_HOME FILES ruvo.conf; do
  [[ "$manual" == *"$word"* ]] || fail "the manual page does not tell $word"
done
[[ "$manual" != *"build/<preset>"* ]] || fail "the manual page's synopsis names the build tree"
diff -u <(echo "$readme_options") <(echo "$man_options") ||
  fail "the manual page's options differ from the README's (- README, + manual page)"
diff -u <(echo "$readme_options") <(echo "$help_options") ||
  fail "ruvo --help names other options than the README (- README, + --help)"

# The Debian package, with its declared dependencies, extracted into a scratch root.
(cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/ruvo_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
[[ "$depends" == *libsdl2* && "$depends" == *libpng* ]] ||
  fail "the package does not declare SDL2 and libpng: Depends: $depends"
dpkg -x "$deb" "$scratch/deb"
play_to_the_end "$scratch/deb/usr/bin/ruvo" package
description=$(dpkg-deb -f "$deb" Description)
[[ "$description" != *";"* ]] || fail "the package's description holds a ';': $description"
[[ "$(dpkg-deb -f "$deb" Maintainer)" != *localhost* ]] || fail "the maintainer is on localhost"
[ ! -e "$scratch/deb/usr/bin/ruvo-icon" ] && [ ! -e "$root/bin/ruvo-icon" ] ||
  fail "the build helper ruvo-icon is installed"
for binary in "$scratch"/deb/usr/bin/*; do
  file -L "$binary" | grep -q ", stripped" || fail "$binary is not stripped"
  readelf -n "$binary" | grep -q "Build ID" || fail "$binary has no build id"
done
# Lintian's errors fail the test; its warnings are listed in the README's install section.
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$scratch/lintian.txt" 2>&1 ||
    fail "lintian found errors in the package: $(cat "$scratch/lintian.txt")"
fi

exit $failed
