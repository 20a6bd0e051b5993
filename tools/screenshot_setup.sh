# Shared by the README picture scripts (sourced, with $1 the build folder):
# the demo font opened in the real window under Xvfb with DejaVu Sans Bold
# 15 pt as its render font, and "A", "B" and "C" of the typeface on screen
# copied anew. Needs Xvfb and xdotool.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
display=:$((100 + RANDOM % 400))
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

font="$work/demo.rcf"
cp samples/demo.rcf "$font"
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$work/runtime"
# The render font the window keeps for this font file (QSettings' INI
# escapes the percent signs of the file's key once more).
key="$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe="").replace("%", "%25"))' "$font")"
mkdir -p "$work/config/Glyphwright"
cat > "$work/config/Glyphwright/Glyphwright.conf" <<INI
[Fonts]
$key\\renderFont\\family=DejaVu Sans
$key\\renderFont\\pointSize=15
$key\\renderFont\\bold=true
$key\\renderFont\\color=#ffffffff
INI

Xvfb "$display" -screen 0 1500x900x24 -nolisten tcp &
pids+=($!)
sleep 0.5
export DISPLAY="$display"
"$build/glyphwright" "$font" &
pids+=($!)
xdotool search --sync --onlyvisible --name '^demo.rcf' >/dev/null
sleep 1.5  # the open and its margin scan
# The window's first start puts it at (67, 67); the Character number field
# lies at (888, 24) of the panels, below a menu bar of about 23 pixels.
for value in 33 34 35; do
  xdotool mousemove 965 122 click 1
  sleep 0.2
  xdotool key ctrl+a
  xdotool type --delay 30 "$value"
  sleep 0.4
  xdotool key ctrl+Return  # Glyph, Copy Glyph
  sleep 0.4
done
