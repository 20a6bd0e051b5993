#!/usr/bin/env bash
# Runs the README's translation in one go (plan, recipe build into another
# file, proof) exactly as printed at the start of "Translating a font", in a
# scratch folder that sees the repository's samples, with the built programs
# on the PATH and no display; then checks that every typeface got the 18
# letters, none cut, with their codes, that the original was only read, and
# that the proof is a picture.
#   tests/readme/translation_plan.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"
build="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The first indented block of the section: it starts with "set -eu".
awk '/^### Translating a font/ { inside = 1; next }
     /^##/ { inside = 0 }
     inside && /^    set -eu$/ && !done { code = 1 }
     code && !/^    / && !/^$/ { exit }
     code { sub(/^    /, ""); print }' "$source_dir/README.md" > "$work/translate.sh"
grep -q -- 'rcftool plan' "$work/translate.sh" || fail "no plan script found in the README"

mkdir "$work/samples"
cp "$source_dir/samples/demo.rcf" "$work/samples/demo.rcf"
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$build:$PATH" \
   sh translate.sh >"$work/out.txt" 2>"$work/err.txt") || fail "the script failed: $(cat "$work/err.txt")"

cmp -s "$source_dir/samples/demo.rcf" "$work/samples/demo.rcf" || fail "the original was changed"
for t in 1 2 3; do
  grep -qx "Typeface $t: 18 glyphs changed" "$work/out.txt" || fail "typeface $t did not get 18 letters: $(cat "$work/out.txt")"
  grep -qx "Typeface $t: 18 codes written in windows-1250" "$work/out.txt" || fail "typeface $t: no codes: $(cat "$work/out.txt")"
done
grep -q ' of ink to its ' "$work/err.txt" && fail "a letter was cut: $(grep ' of ink to its ' "$work/err.txt")"
# The records' codes read in windows-1250 are the letters the plan gave the slots.
"$build/rcftool" export --map records:windows-1250 "$work/pl.rcf" "$work/tree" >/dev/null 2>&1 || fail "the result does not export"
letters=$(grep -E '^[0-9]+,(ą|ć|ę|ł|ń|ó|ś|ź|ż|Ą|Ć|Ę|Ł|Ń|Ó|Ś|Ź|Ż)$' "$work/pl.csv")
[ "$(echo "$letters" | wc -l)" -eq 18 ] || fail "the plan's map has not 18 new letters: $letters"
for folder in "$work"/tree/*/; do
  while IFS= read -r pair; do
    grep -q "^${pair}," "$folder/glyphs.csv" || fail "$(basename "$folder"): slot ${pair%%,*} is not ${pair#*,}"
  done <<< "$letters"
done
[ "$(head -c 8 "$work/proof.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "proof.png is no PNG"
echo "the README's planned translation runs as shown"
