#pragma once

#include <QPoint>

#include "edit/CellBox.h"

class QFrame;

namespace gw {

class Canvas;
class FontModel;
class YieldHook;

// The three pixel views, drawn as grey boxes into the window's canvas from the
// model; what they show (typeface, block, glyph, cell) is handed to them.

// BlockView: block `block` of `typeface`, one screen pixel per block pixel,
// 2 x 2 boxes from `corner`, with the outline of every glyph box of the block
// when `outline` is set. Yields before every box.
void drawBlock(Canvas& canvas, YieldHook& yieldHook, const FontModel& model, int typeface, int block, QPoint corner,
               bool outline);
// GlyphView: the glyph's cell drawn magnified 8 times from block `block`, the
// glyph frame (and the capture frame with it) sized to the cell. Yields
// before every column.
void drawGlyph(Canvas& canvas, YieldHook& yieldHook, const FontModel& model, int typeface, int block,
               const CellBox& cell, QFrame* glyphFrame, QFrame* captureFrame);
// CaptureView: the capture buffer over the cell's size; yields once, or
// before every column with `yieldPerColumn`.
void drawCapture(Canvas& canvas, YieldHook& yieldHook, const FontModel& model, const CellBox& cell, QPoint corner,
                 bool yieldPerColumn);
void drawCaptureCell(Canvas& canvas, const FontModel& model, QPoint corner, int x, int y);

// Magnified cell (i, j) of a view whose frame corner is `corner`: the 7 x 7
// box at a pitch of 8.
void drawMagnifiedCell(Canvas& canvas, QPoint corner, int i, int j, int grey);

}  // namespace gw
