#pragma once

namespace gw {

struct Session;

// The window's views drawn for what the editor state selects: the commands
// call these, the views themselves only draw what they are handed.

// BlockView: the current block, with the glyph outlines when "Outline" is ticked.
void drawBlock(Session& session);
// The marks over the BlockView: the glyphs of the block on screen that differ
// from the font file, and the current glyph's box.
void showMarks(Session& session);
// GlyphView: lays out the current glyph's cell (the state's cell fields, from
// its record by the edit core's rule) and draws it from the glyph's own block.
void showGlyph(Session& session);
// CaptureView: the capture buffer over the current cell; with
// `yieldPerColumn` a yield before each column, as a render draws it.
void drawCapture(Session& session, bool yieldPerColumn = false);
void drawCaptureCell(Session& session, int x, int y);
// The preview line from the current typeface, the PreviewText field and the
// PreviewScale choice; empty while no font is open.
void drawPreview(Session& session);

}  // namespace gw
