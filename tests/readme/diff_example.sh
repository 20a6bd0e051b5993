#!/usr/bin/env bash
# Runs the README's rcftool diff example as printed there and checks that
# the program prints what the README shows, exits 1 and writes the picture.
#   tests/readme/diff_example.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"
build="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The indented block after "What differs between two fonts": its command
# lines, and the lines the last command prints.
awk '/^What differs between two fonts/ { inside = 1; next }
     inside && /^    / { sub(/^    /, ""); print; block = 1; next }
     inside && block { exit }' "$source_dir/README.md" > "$work/block.txt"
grep -E '^(cp|rcftool) ' "$work/block.txt" > "$work/commands.sh"
grep -vE '^(cp|rcftool) ' "$work/block.txt" > "$work/expected.txt"
grep -q '^rcftool diff ' "$work/commands.sh" || fail "no diff example found in the README"
[ -s "$work/expected.txt" ] || fail "the README shows no output"

ln -s "$source_dir/samples" "$work/samples"
status=0
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$build:$PATH" sh commands.sh > printed.txt) ||
  status=$?
[ "$status" = 1 ] || fail "diff exited $status, not 1 (fonts that differ)"
diff -u "$work/expected.txt" "$work/printed.txt" || fail "rcftool diff prints other lines than the README shows"
[ -f "$work/changes/typeface-3-block-001.png" ] || fail "--png wrote no picture of the changed block"
echo "the README's diff example prints what it shows"
