#!/usr/bin/env bash
# Takes the README's picture of the Zoom window: the demo font opened in the
# real window under Xvfb, "A", "B" and "C" of typeface 3 copied anew in
# DejaVu Sans Bold 15 pt, "A" selected again, and the Zoom window zoomed
# (Glyph, "Zoom Window" opens it at 2x, Ctrl+= there twice: 4x). docs/zoom.png
# is the Zoom window; docs/zoom-in-place.png the main window's views zoomed
# in place (Ctrl+= twice in the main window: 3x).
# Needs Xvfb, xdotool and ImageMagick.
#   tools/zoom_screenshot.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/screenshot_setup.sh" "$@"
# "A" on screen again: the Character field to 33.
xdotool mousemove 965 122 click 1
sleep 0.2
xdotool key ctrl+a
xdotool type --delay 30 33
sleep 0.4
main="$(xdotool search --onlyvisible --name '^demo.rcf' | head -1)"
# Glyph, "Zoom Window": the Zoom window opens at 2x and takes the zoom keys.
xdotool key alt+g
sleep 0.3
xdotool key w
sleep 0.6
for i in 1 2; do
  xdotool key ctrl+equal  # 3x, 4x there
  sleep 0.4
done
zoom="$(xdotool search --sync --onlyvisible --name '^Zoom$' | head -1)"
xdotool windowmove "$zoom" 980 100
sleep 0.7
import -window "$zoom" docs/zoom.png
echo docs/zoom.png
# Back in the main window: Glyph, "Zoom In" twice zooms the block view and
# the glyph views in place, about "A" (3x); the layout stays.
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
sleep 0.3
for i in 1 2; do
  xdotool key ctrl+equal
  sleep 0.4
done
sleep 0.5
import -window "$main" "$work/main.png"
# The middle column: the block view, the glyph view and the capture view.
cp "$work/main.png" "${ZOOM_MAIN_COPY:-/dev/null}" 2>/dev/null || true
convert "$work/main.png" -crop 560x400+340+20 +repage docs/zoom-in-place.png
echo docs/zoom-in-place.png
