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
source "$(dirname "$0")/screenshot_setup.sh" "$@"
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
