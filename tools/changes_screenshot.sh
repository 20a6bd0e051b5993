#!/usr/bin/env bash
# Takes the README's pictures of what changed: the demo font opened in the
# real window under Xvfb (no window manager: the window sits at its first
# start's place), "A", "B" and "C" of typeface 3 copied anew in DejaVu Sans
# Bold 15 pt, "D" selected with the Character field's Up key, and the
# Changes window beside the main window. docs/changes.png is both windows,
# docs/changes-block.png the block view three times enlarged.
# Needs Xvfb, xdotool and ImageMagick.
#   tools/changes_screenshot.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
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
xdotool key Up
sleep 0.4
xdotool key alt+g
sleep 0.3
xdotool key h  # Glyph, Changes...
changes="$(xdotool search --sync --onlyvisible --name '^Changes$' | head -1)"
xdotool windowmove "$changes" 1050 67
sleep 0.7
import -window root "$work/root.png"
convert "$work/root.png" -crop 1420x740+60+60 +repage docs/changes.png
# The block view: Image1 at (360, 96) of the panels, with its marks.
convert "$work/root.png" -crop 136x136+424+182 +repage -filter point -resize 300% docs/changes-block.png
echo docs/changes.png docs/changes-block.png
