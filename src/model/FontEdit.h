#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/Bounds.h"
#include "model/GlyphRecord.h"

namespace gw {

class FontModel;

// What one font edit changed, as the exact bytes before and after: rectangles
// of block pixels and whole glyph records. Undoing writes the "before" bytes
// back in reverse order and redoing writes the "after" bytes in order, so
// patches that overlap (two glyphs of one batch sharing pixels) still give
// back exactly the font that was there.
//
// An edit is planned without touching the model: writePixels and writeGlyph
// take the bytes the edit will leave, read the "before" bytes through the
// patches planned so far, and keep only what changes; pixel() and glyph() read
// the font as the edit would leave it. redo() is then the one place the bytes
// go into the model.
class FontEdit {
public:
    struct PixelPatch {
        int typeface = 0;
        int block = 0;
        int row = 0;  // first row and column of the rectangle, 0..128
        int col = 0;
        int rows = 0;
        int cols = 0;
        std::vector<uint8_t> before, after;  // row after row
    };
    struct RecordPatch {
        int typeface = 0;
        int slot = 0;
        GlyphRecord before, after;
    };

    // Plans writing `after` (rows x cols bytes, row after row) over a
    // rectangle of a block, clipped to the pixel store's rows and columns
    // 0..128. The model is only read.
    void writePixels(const FontModel& model, int typeface, int block, int row, int col, int rows, int cols,
                     const std::vector<uint8_t>& after);
    // Plans replacing a glyph record by `after`. The model is only read.
    void writeGlyph(const FontModel& model, int typeface, int slot, const GlyphRecord& after);
    // The font as the planned edit would leave it.
    uint8_t pixel(const FontModel& model, int typeface, int block, int row, int col) const;
    GlyphRecord glyph(const FontModel& model, int typeface, int slot) const;

    void undo(FontModel& model) const;
    void redo(FontModel& model) const;

    // True when the edit changed no byte.
    bool changesNothing() const { return pixels_.empty() && records_.empty(); }
    // What the edit keeps in memory, in bytes.
    size_t memorySize() const;

    const std::vector<PixelPatch>& pixelPatches() const { return pixels_; }
    const std::vector<RecordPatch>& recordPatches() const { return records_; }
    using Typefaces = std::bitset<kLastGlyphTypeface + 1>;
    // The typefaces whose pixels, and whose records, the edit touches.
    Typefaces pixelTypefaces() const;
    Typefaces recordTypefaces() const;

private:
    // The rectangle's part inside rows and columns 0..128 of an existing
    // typeface and block, as a patch without bytes; false when nothing is left.
    static bool clipPatch(int typeface, int block, int row, int col, int rows, int cols, PixelPatch& p);
    static void readRect(const FontModel& model, const PixelPatch& p, std::vector<uint8_t>& out);
    static void writeRect(FontModel& model, const PixelPatch& p, const std::vector<uint8_t>& bytes);

    static void shrinkToChanges(PixelPatch& p);
    // The bytes of a rectangle as the patches planned so far leave them.
    void readPlannedRect(const FontModel& model, const PixelPatch& p, std::vector<uint8_t>& out) const;

    std::vector<PixelPatch> pixels_;
    std::vector<RecordPatch> records_;
};

}  // namespace gw
