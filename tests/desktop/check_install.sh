#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what a desktop needs:
# both programs, a valid .desktop entry that opens RCF files, the MIME package
# that names *.rcf in any letter case, the icon in the hicolor sizes and a valid
# AppStream file.
#   tests/desktop/check_install.sh BUILD_DIR
set -euo pipefail
build="$1"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
root="$stage/usr"
id=org.glyphwright.Glyphwright

for program in glyphwright rcftool; do
  [ -x "$root/bin/$program" ] || fail "bin/$program is not installed"
done
"$root/bin/rcftool" --version | grep -q '^rcftool [0-9]' || fail "the installed rcftool does not run"

desktop="$root/share/applications/$id.desktop"
[ -f "$desktop" ] || fail "no $id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $id.desktop"
grep -qx 'Name=Glyphwright' "$desktop" || fail "the entry is not named Glyphwright"
grep -qx 'Exec=glyphwright %f' "$desktop" || fail "the entry does not run glyphwright %f"
grep -qx 'MimeType=application/x-glyphwright-rcf;' "$desktop" || fail "the entry does not open RCF files"

mime="$root/share/mime"
[ -f "$mime/packages/glyphwright-rcf.xml" ] || fail "no MIME package"
update-mime-database "$mime" 2>/dev/null || fail "update-mime-database refuses the MIME package"
# globs2 lines are weight:type:pattern[:flags]; "cs" would make it case-sensitive.
grep -q '^[0-9]*:application/x-glyphwright-rcf:\*\.rcf$' "$mime/globs2" ||
  fail "*.rcf is not registered case-insensitively: $(grep rcf "$mime/globs2" || true)"
! grep -q '^[0-9]*:application/x-glyphwright-rcf:.*:cs' "$mime/globs2" ||
  fail "*.rcf is registered case-sensitively"

for size in 16 24 32 48 64 128 256; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(identify -format %wx%h "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon has another size"
done

svg="$root/share/icons/hicolor/scalable/apps/$id.svg"
[ -f "$svg" ] || fail "no scalable icon"
grep -q '<svg ' "$svg" || fail "the scalable icon is no SVG"

metainfo="$root/share/metainfo/$id.metainfo.xml"
[ -f "$metainfo" ] || fail "no AppStream metainfo"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses the metainfo"
copyright="$root/share/doc/glyphwright/copyright"
[ -f "$copyright" ] || fail "no share/doc/glyphwright/copyright"
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in Debian's machine-readable format"
# A manual page for each program, which man reads without a warning.
for program in glyphwright rcftool; do
  page="$root/share/man/man1/$program.1.gz"
  [ -f "$page" ] || fail "no manual page for $program"
  gzip -t "$page" || fail "the manual page of $program is not gzip"
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "man warns about $program.1: $warnings"
  zcat "$page" | grep -q "^\.SH NAME" || fail "the manual page of $program has no NAME section"
done
zcat "$root/share/man/man1/rcftool.1.gz" | grep -q '^\.BI diff ' || fail "rcftool.1 does not tell of diff"
echo "installed files are valid"
