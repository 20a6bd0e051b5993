#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "model/FontEdit.h"
#include "model/GlyphPlacement.h"
#include "model/GlyphRecord.h"

namespace gw {

class FontModel;

struct GlyphSize {
    int width = 0;
    int height = 0;
};

// Find Room: cells for new glyphs in the free space of a typeface's blocks.
//
// Free space is every pixel of a block that no glyph box covers and that holds
// no ink (a grey that is not 0 outside every box is taken too): the boxes of
// slots 1..190 of the typeface as they are when the search starts, whose width
// and height are positive (inked or blank), clipped to the block, and the
// boxes this search has placed already. A placed box keeps a 1-pixel gap to
// all of them on every side; the block's edge needs no gap. The search is
// first fit: blocks 1, 2, ... in turn, and in each block the top row first,
// then the leftmost column in that row. The present boxes of the slots being
// placed stay in the way too: their pixels stay where they are, so a new cell
// never lies over anything a record pointed at.
struct RoomRequest {
    int typeface = 0;
    std::vector<int> glyphSlots;  // glyph slots 1..190, placed in this order, each once
    int width = 0;                // 0: the typeface's widest glyph (see typicalGlyphSize)
    int height = 0;               // 0: the typeface's most common glyph height
    // Or a size for each slot, in the slots' order (then width and height are
    // not used).
    std::vector<GlyphSize> sizes;
};

struct PlacedBox {
    int slot = 0;
    int block = 0;  // 1-based, as the Block selector numbers it; the record stores block - 1
    GlyphPlacement placement;
};

struct RoomPlan {
    enum class Outcome {
        Placed,   // every slot has a box
        NoRoom,   // a slot found no room: nothing may change
        Refused,  // the request itself is wrong (a slot, the size, the typeface)
    };
    Outcome outcome = Outcome::Refused;
    QString message;               // why not, when not Placed
    int width = 0, height = 0;     // the size the boxes have (the defaults filled in)
    std::vector<PlacedBox> boxes;  // one per slot, in the request's order; empty unless Placed

    bool placed() const { return outcome == Outcome::Placed; }
};

// Reads the model, writes nothing.
RoomPlan findRoom(const FontModel& model, const RoomRequest& request);

// The typeface's glyphs are its distinct boxes (a box shared by several slots
// counts once) among slots 1..190 that have a positive width and height, lie
// wholly inside one of its blocks and hold at least one pixel that is not 0:
// so a run of placeholder records pointing at one small box, or blank cells,
// do not decide the size. The width is the widest of them; the height is the
// most common height, the taller one where two are equally common. Nothing
// when the typeface has no such glyph.
std::optional<GlyphSize> typicalGlyphSize(const FontModel& model, int typeface);

// The record with the box's block number, left, top, width and height; every
// other byte kept.
GlyphRecord recordWithBox(GlyphRecord record, const PlacedBox& box);

// A placed plan as one edit of whole records (before and after images): what
// the history pushes, and what redo() writes. Empty for a plan not Placed.
FontEdit roomEdit(const FontModel& model, int typeface, const RoomPlan& plan);

}  // namespace gw
