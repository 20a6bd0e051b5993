#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/RcfBuilder.h"
#include "support/WalkedFont.h"

namespace gw::testsupport {

// The three-typeface fixture of the save tests, with typeface 3 laid out as a
// real game font leaves it, where a new letter finds no cell:
// - block 1 is full down to row 118: slots 17 to lastPacked sit in 7
//   lines of glyph boxes, 16 rows high (every fifth 14) at rows 0, 17, ...,
//   102 (from 0), each 8 to 13 wide, one free column between two boxes and no
//   room left at the end of a line for the widest;
// - block 2 is almost empty: slot inBlock2 alone, at left 0, top 0;
// - every other slot (1 to 16, and the unused ones up to 190, 148 among them)
//   is a placeholder pointing into block 1: left 0, top 0, 1 wide, 2 high;
// - the pixels of a box are inked (never 0); every other pixel is 0.
struct CrowdedLayout {
    struct Box {
        int block = 0;  // 1-based
        int left = 0, top = 0, width = 0, height = 0;
    };
    std::vector<Box> boxes;  // [k] is slot k, 1..190; [0] unused
    int lastPacked = 0;      // slots 17..lastPacked fill block 1
    int inBlock2 = 0;        // the one glyph of block 2

    CrowdedLayout() : boxes(191) {
        const auto width = [](int slot) { return 8 + slot % 6; };
        const auto height = [](int slot) { return slot % 5 == 0 ? 14 : 16; };
        int slot = 17, left = 0, line = 0;
        for (;; ++slot) {
            if (left + width(slot) > 128) {
                left = 0;
                if (++line == 7) break;
            }
            boxes[size_t(slot)] = {1, left, 17 * line, width(slot), height(slot)};
            left += width(slot) + 1;
        }
        lastPacked = slot - 1;
        inBlock2 = slot;
        boxes[size_t(inBlock2)] = {2, 0, 0, width(inBlock2), 16};
        for (int k = 1; k <= 190; ++k)
            if (k < 17 || k > inBlock2) boxes[size_t(k)] = {1, 0, 0, 1, 2};
    }

    bool covered(int block, int row, int col) const {  // row and column from 0
        for (size_t k = 1; k < boxes.size(); ++k) {
            const Box& b = boxes[k];
            if (b.block == block && col >= b.left && col < b.left + b.width && row >= b.top &&
                row < b.top + b.height)
                return true;
        }
        return false;
    }
};

inline RcfPlan threeTypefacesCrowded(const std::string& fontName) {
    RcfPlan plan = threeTypefaces(fontName);
    const auto layout = std::make_shared<CrowdedLayout>();
    TypefacePlan& three = plan.typefaces[2];
    three.glyphs = [layout](int slot) {
        const CrowdedLayout::Box& b = layout->boxes[size_t(slot)];
        GlyphFields g = defaultGlyph(slot);
        g.blockNumber = uint8_t(b.block - 1);
        g.left = b.left;
        g.top = b.top;
        g.width = b.width;
        g.height = b.height;
        return g;
    };
    // Computed once: the builder asks for every pixel.
    const auto inked = std::make_shared<std::vector<bool>>(size_t(2 * 128 * 128));
    for (int b = 1; b <= 2; ++b)
        for (int row = 0; row < 128; ++row)
            for (int col = 0; col < 128; ++col)
                (*inked)[size_t(((b - 1) * 128 + row) * 128 + col)] = layout->covered(b, row, col);
    three.pixels = [inked](int block, int row, int col) {
        if (!(*inked)[size_t(((block - 1) * 128 + row - 1) * 128 + col - 1)]) return uint8_t(0);
        return std::max(uint8_t(1), defaultPixel(3, block, row, col));
    };
    return plan;
}

}  // namespace gw::testsupport
