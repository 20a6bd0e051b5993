#!/usr/bin/env bash
# Runs the README's Polish translation from a script, exactly as printed in
# "Translating a font", in a scratch folder that sees the repository's
# samples, with the built programs on the PATH and no display; then checks
# that every typeface got the 18 letters, none cut, and their codes.
#   tests/readme/translation.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"
build="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The indented block of the section that starts with "cp samples/demo.rcf pl.rcf".
awk '/^### Translating a font/ { inside = 1; next }
     /^##/ { inside = 0 }
     inside && /^    cp samples\/demo\.rcf pl\.rcf/ { code = 1 }
     code && !/^    / && !/^$/ { exit }
     code { sub(/^    /, ""); print }' "$source_dir/README.md" > "$work/translate.sh"
grep -q -- '--new-only' "$work/translate.sh" || fail "no translation script found in the README"

ln -s "$source_dir/samples" "$work/samples"
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$build:$PATH" \
   sh translate.sh >"$work/out.txt" 2>"$work/err.txt") || fail "the script failed: $(cat "$work/err.txt")"

for t in 1 2 3; do
  grep -qx "Typeface $t: 18 glyphs changed" "$work/out.txt" || fail "typeface $t did not get 18 letters: $(cat "$work/out.txt")"
done
grep -q ' of ink to its ' "$work/err.txt" && fail "a letter was cut: $(grep ' of ink to its ' "$work/err.txt")"
# The records' codes read in windows-1250 are the Polish letters.
"$build/rcftool" export --map records:windows-1250 "$work/pl.rcf" "$work/tree" >/dev/null 2>&1 || fail "the result does not export"
for folder in "$work"/tree/*/; do
  for pair in 29,Ą 65,Ż 92,ą 95,ł 100,ż; do
    grep -q "^${pair}," "$folder/glyphs.csv" || fail "$(basename "$folder"): slot ${pair%%,*} is not ${pair#*,}"
  done
done
echo "the README's translation runs as shown"
