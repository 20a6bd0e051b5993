#pragma once

#include <vector>

#include <QImage>
#include <QString>

#include "model/RenderMap.h"

namespace gw {

class FontModel;

// A line of text set in one typeface's own glyphs: each character goes to the
// lowest glyph slot the render map maps to it, its box is copied from its own block
// in the block view's greys, the pen advances by the glyph's width, and the
// tops of all boxes lie on one line. Only the font tables are read, never
// beyond them.
class PreviewLine {
public:
    static constexpr int kMargin = 4;  // free pixels left of and above the line

    // How one character was set, in image pixels.
    struct Placed {
        QChar character;
        enum Kind { Glyph, Space, Missing } kind = Missing;
        int slot = 0;  // the glyph slot, 0 for a space or a character not in the map
        int x = 0;     // left edge of the box
        int width = 0; // advance, scaled
    };

    // The glyph slot of a character, 0 when the map has no glyph for it.
    static int slotOf(char32_t c, const RenderMap& map);
    // True when the record's box lies inside a block the typeface has and
    // can show pixels: the glyph is drawn, otherwise a missing box is.
    static bool drawable(const FontModel& model, int typeface, int slot);
    // The height of the box drawn for a missing glyph: the tallest drawable
    // glyph of the mapped characters, or kDefaultCellHeight when none is.
    static int cellHeight(const FontModel& model, int typeface, const RenderMap& map = RenderMap());
    static constexpr int kDefaultCellHeight = 16;

    // Fills `image` with black and sets `text` into it at `scale` (1 or 2).
    // A typeface without a glyph table has no glyphs: every character but the
    // space is a missing box, kDefaultCellHeight tall.
    static std::vector<Placed> render(QImage& image, const FontModel& model, int typeface, const QString& text,
                                      int scale, bool hasGlyphTable = true, const RenderMap& map = RenderMap());
};

}  // namespace gw
