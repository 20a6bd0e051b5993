#!/usr/bin/env bash
# Builds the Debian package from the build and checks what it depends on: the
# Qt platform plugins (qt6-qpa-plugins) the window cannot start without, which
# Qt's own libraries only recommend.
#   tests/desktop/check_package.sh BUILD_DIR
set -euo pipefail
build="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v dpkg-deb >/dev/null || fail "dpkg-deb is missing"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null) || fail "cpack could not build the package"
deb=$(ls "$out"/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no .deb"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# A comma-separated list; the plugins by name, with or without a version.
echo "$depends" | tr ',' '\n' | sed 's/^ *//' | grep -Eq '^qt6-qpa-plugins( |$)' ||
  fail "the package does not depend on qt6-qpa-plugins"
echo "OK: the package depends on the Qt platform plugins"
