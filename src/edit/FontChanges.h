#pragma once

#include <cstdint>
#include <vector>

#include <QRect>
#include <QString>
#include <QStringList>

#include "model/GlyphRecord.h"

namespace gw {

class FontModel;
class FontEdit;

// One state of a font, read glyph record by glyph record and pixel by pixel:
// a font as loaded, or the font as its file holds it beside the edits made
// since. Blocks and rows and columns are numbered from 1.
class FontState {
public:
    virtual ~FontState() = default;
    virtual GlyphRecord glyph(int typeface, int slot) const = 0;
    virtual uint8_t pixel(int typeface, int block, int row, int col) const = 0;
};

// A model read as it is.
class ModelState : public FontState {
public:
    explicit ModelState(const FontModel& model) : model_(model) {}
    GlyphRecord glyph(int typeface, int slot) const override;
    uint8_t pixel(int typeface, int block, int row, int col) const override;

private:
    const FontModel& model_;
};

// The pixels a record's box covers inside its block: block number + 1, and
// the rows and columns (from 1) clipped to 1..128; empty when nothing is
// left or the block number lies past the last block.
struct GlyphBox {
    int block = 0;
    QRect area;  // x: columns, y: rows, both from 1
    bool isEmpty() const { return block <= 0 || area.isEmpty(); }
};
GlyphBox glyphBoxOf(const GlyphRecord& record);

// What differs in one glyph slot between two states of a font.
struct GlyphChange {
    enum What : unsigned {
        Pixels = 1,     // a pixel under the old or the new box
        Width = 2,
        Placement = 4,  // left, top or height
        Block = 8,
        Code = 16,
        OtherBytes = 32,  // a byte of the slot no field names
    };
    int typeface = 0;
    int slot = 0;
    GlyphRecord before, after;
    unsigned what = 0;
    int changedPixels = 0;  // under either box, each pixel counted once

    // "pixels, width, placement": the words for `what`, in that order.
    QString describe() const;
    // The record's changed fields, each as "width 9 -> 11".
    QStringList fieldChanges() const;
};

// The change of one slot; `what` is 0 when the slot is the same in both.
GlyphChange compareGlyph(const FontState& before, const FontState& after, int typeface, int slot);

// Every slot from 1 to `lastSlot` of a typeface that differs, rising.
std::vector<GlyphChange> listGlyphChanges(const FontState& before, const FontState& after, int typeface,
                                          int lastSlot);

// The pixels of one block that differ, and how many of them lie under no
// glyph box of either state (slots 1 to `lastSlot`).
struct BlockChange {
    int typeface = 0;
    int block = 0;
    int changedPixels = 0;
    int outsideEveryBox = 0;
    std::vector<bool> changed;  // 128 x 128, row after row
};
BlockChange compareBlock(const FontState& before, const FontState& after, int typeface, int block, int lastSlot);

// The edit that puts a glyph back as `file` holds it: its record, and the
// pixels under its box as the file places it and as it is placed now. It
// changes nothing when the glyph is as the file holds it.
FontEdit planRevertGlyph(const FontModel& model, const FontState& file, int typeface, int slot);

}  // namespace gw
