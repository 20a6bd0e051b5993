#pragma once

// Fixture edits and looks at a font model made through its own interface
// (setGlyph, setBlockPixelRun, blockRow), as the edits and views use it.

#include <cstddef>
#include <cstdint>

#include "model/FontModel.h"
#include "model/GlyphRecord.h"

namespace gw::testsupport {

// The record's width, its other bytes as they were.
inline void setGlyphWidth(FontModel& model, int t, int slot, int32_t width) {
    GlyphRecord record = model.glyph(t, slot);
    record.setWidth(width);
    model.setGlyph(t, slot, record);
}

// Rows and columns 1..128 of a block from 16,384 bytes, row after row.
inline void setBlockPixels(FontModel& model, int t, int b, const uint8_t* rowMajor) {
    model.setBlockPixelRun(t, b, 0, kBlockSide * kBlockSide, rowMajor);
}

// Whether the block holds pixel storage: blockRow gives rows only of a block
// that has it.
inline bool hasBlockStorage(const FontModel& model, int t, int b) { return model.blockRow(t, b, 0) != nullptr; }

// How many blocks of the pixel store hold storage.
inline size_t allocatedPixelBlocks(const FontModel& model) {
    size_t n = 0;
    for (int t = 0; t <= kLastPixelTypeface; ++t)
        for (int b = 0; b <= kLastBlock; ++b) n += hasBlockStorage(model, t, b);
    return n;
}

}  // namespace gw::testsupport
