#pragma once

namespace gw {

struct Session;

// The three pixel views, drawn as grey boxes into the window's canvas.
// BlockView: the current block, one screen pixel per block pixel, 2 x 2 boxes.
void drawBlock(Session& session);
// GlyphView: lays out the current glyph's cell (cell fields, frame sizes) and
// draws it magnified 8 times from the glyph's own block.
void showGlyph(Session& session);
// CaptureView: the capture buffer over the current cell size.
void drawCapture(Session& session);
void drawCaptureCell(Session& session, int x, int y);

// Magnified cell (i, j) of a view whose frame corner is (left, top): the 7 x 7
// box at a pitch of 8.
void drawMagnifiedCell(Session& session, int left, int top, int i, int j, int grey);

// The cell dimension a record asks for, limited so that no loop or frame size
// runs away on a hostile record: 0..kMaxCellSide.
constexpr int kMaxCellSide = 256;

}  // namespace gw
