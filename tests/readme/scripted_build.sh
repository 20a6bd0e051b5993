#!/usr/bin/env bash
# Runs the README's "Scripted builds" example (its recipe and its script)
# exactly as printed there, in a
# scratch folder that sees the repository's samples, with the built programs
# on the PATH and no display; then checks what it made.
#   tests/readme/scripted_build.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"
build="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The indented block that starts with "#!/bin/sh" in the section, unindented.
awk '/^## Scripted builds/ { inside = 1; next }
     /^## / { inside = 0 }
     inside && /^    #!\/bin\/sh/ { code = 1 }
     code && !/^    / && !/^$/ { exit }
     code { sub(/^    /, ""); print }' "$source_dir/README.md" > "$work/rebuild.sh"
grep -q 'rcftool render' "$work/rebuild.sh" || fail "no example found in the README"
# The recipe it renders: the indented block that starts with "# build.ini".
awk '/^## Scripted builds/ { inside = 1; next }
     /^## / { inside = 0 }
     inside && /^    # build\.ini/ { code = 1 }
     code && !/^    / && !/^$/ { exit }
     code { sub(/^    /, ""); print }' "$source_dir/README.md" > "$work/build.ini"
grep -q '^\[typeface ' "$work/build.ini" || fail "no recipe found in the README"

ln -s "$source_dir/samples" "$work/samples"
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$build:$PATH" sh rebuild.sh >"$work/rendered") ||
  fail "the example failed"

font="$work/out/my.rcf"
cmp -s "$font" "$source_dir/samples/demo.rcf" && fail "the example changed nothing"
# Both typefaces of the recipe were drawn, in the one render.
grep -q 'Typeface 1: [1-9]' "$work/rendered" && grep -q 'Typeface 2: [1-9]' "$work/rendered" ||
  fail "the recipe did not draw both typefaces: $(cat "$work/rendered")"
# The hand-painted block is in the font, as painted.
"$build/rcftool" export "$font" "$work/again" >/dev/null 2>&1 || fail "the result does not export"
[ "$(compare -metric AE "$work/again/01-Small/block-002.png" "$source_dir/samples/painted/block-002.png" null: 2>&1)" = 0 ] ||
  fail "the painted block is not in the font"
echo "the README's scripted build runs as shown"
