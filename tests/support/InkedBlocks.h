#pragma once

#include "model/FontModel.h"

namespace gw::testsupport {

// A typeface of 200 blocks whose first 199 are inked with one dot every 16
// pixels across and down, and whose last is blank: a box both wider and
// taller than 13 pixels (with its gap) fits nowhere before block 200. Every block has ink to look
// at, so a search that tests each candidate box pixel by pixel instead of
// through the summed-area table pays for every pixel of every box tried.
inline void fillInkedBlocks(FontModel& model, int typeface) {
    model.setTypeface(typeface, TypefaceInfo{"Inked", "", 200});
    model.setGlyph(typeface, 1, GlyphRecord{});  // a glyph table, with no glyph in it
    for (int block = 1; block <= 199; ++block)
        for (int row = 8; row <= 128; row += 16)
            for (int col = 8; col <= 128; col += 16) model.setPixel(typeface, block, row, col, 200);
}

}  // namespace gw::testsupport
