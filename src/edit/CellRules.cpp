/*
 * Works out glyph cell boxes from records, measures blank columns to the right of a glyph's ink,
 * adjusts widths, and turns range boxes into slider values. One template scan serves both
 * rightMargin overloads: one reads model pixels, the other reads through a FontEdit.
 * selectionSetOf marks character-map positions, isSelected maps a slider value onto them, and
 * rangeSliderValues lists the selected values a font can reach.
 */
#include "edit/CellRules.h"

#include <algorithm>
#include <cstdint>

#include "model/Bounds.h"
#include "model/FontEdit.h"
#include "model/FontModel.h"

namespace gw {

namespace {
// Keeps arithmetic on record fields far from int overflow; anything beyond is
// outside every block anyway.
int clampCoordinate(int64_t v) { return int(std::clamp<int64_t>(v, -100000, 100000)); }

// Scans columns right to left from the cell's right edge, clipped to 0..kBlockSide, and returns
// how far the first inked column lies from that edge: colStart 5 and widthLess1 9 give edge 14,
// and ink first found at column 12 gives 2. A cell with no ink gives -1.
template <typename PixelAt>
int rightMarginOf(const CellBox& box, PixelAt pixelAt) {
    const int64_t edge = int64_t(box.colStart) + box.widthLess1;
    const int firstCol = std::max(box.colStart, 0);
    const int lastCol = int(std::min<int64_t>(edge, kBlockSide));
    const int firstRow = std::max(box.rowStart, 0);
    const int lastRow = int(std::min<int64_t>(int64_t(box.rowStart) + box.heightLess1, kBlockSide));
    for (int col = lastCol; col >= firstCol; --col)
        for (int row = firstRow; row <= lastRow; ++row)
            if (pixelAt(row, col) > 0) return int(edge - col);
    return -1;
}
}  // namespace

CellBox cellBoxOfRecord(const GlyphRecord& r) {
    CellBox box;
    // Record coordinates are 0-based and the box is 1-based, so a left of 0 gives colStart 1.
    box.colStart = clampCoordinate(r.left()) + 1;
    box.rowStart = clampCoordinate(r.top()) + 1;
    // A width of 0 gives widthLess1 -1, an empty box; widths above kMaxCellSide are capped.
    box.widthLess1 = int(std::clamp<int64_t>(r.width(), 0, kMaxCellSide)) - 1;
    box.heightLess1 = int(std::clamp<int64_t>(r.height(), 0, kMaxCellSide)) - 1;
    return box;
}

CellBox cellBoxOfGlyph(const FontModel& model, int typeface, int slot) {
    // A typeface without a glyph table gets an empty box at 1,1.
    if (!model.hasGlyphTable(typeface)) return CellBox{1, 1, -1, -1};
    return cellBoxOfRecord(model.glyph(typeface, slot));
}

int rightMargin(const FontModel& model, int typeface, int block, const CellBox& box) {
    return rightMarginOf(box, [&](int row, int col) { return model.pixel(typeface, block, row, col); });
}

int rightMargin(const FontModel& model, const FontEdit& edit, int typeface, int block, const CellBox& box) {
    return rightMarginOf(box, [&](int row, int col) { return edit.pixel(model, typeface, block, row, col); });
}

int justifiedWidth(int oldWidth, int newMargin, int measuredMargin, int left) {
    if (newMargin < 0) return oldWidth;  // no ink: the width stays
    // For example, an old width of 10, a new margin of 3 and a measured margin of 1 give 8, which
    // is then capped at the columns left in the block after `left`.
    int64_t width = int64_t(oldWidth) - newMargin + measuredMargin;
    const int64_t room = std::max<int64_t>(0, int64_t(kBlockSide) - left);
    width = std::min(width, room);
    return int(std::clamp<int64_t>(width, INT32_MIN, INT32_MAX));
}

SelectionSet selectionSetOf(const RangeBoxes& ranges) {
    SelectionSet set{};
    auto mark = [&set](int from, int to) {
        for (int n = from; n <= to; ++n) set[size_t(n)] = true;
    };
    // Characters of the character map: 1..10 are the digits, 18..43 the
    // capitals, 50..77 the small letters (through "z"), the rest between.
    if (ranges[0]) mark(1, 10);
    if (ranges[1]) mark(18, 43);
    if (ranges[2]) mark(50, 77);
    if (ranges[3]) {
        mark(11, 17);
        mark(44, 49);
        mark(78, 81);
    }
    return set;
}

bool isSelected(const SelectionSet& set, int sliderValue) {
    // The offset makes kFirstRangeSliderValue land on index 1, the first digit; values below it
    // give a negative n and are not selected.
    const int n = sliderValue - (kFirstRangeSliderValue - 1);
    return n >= 0 && size_t(n) < set.size() && set[size_t(n)];
}

int rangeBoxNamed(const QString& name) {
    for (size_t i = 0; i < kRangeNames.size(); ++i)
        if (name == QLatin1String(kRangeNames[i])) return int(i);
    return -1;
}

std::vector<int> rangeSliderValues(const RangeBoxes& ranges, int sliderMaximum) {
    const SelectionSet set = selectionSetOf(ranges);
    std::vector<int> values;
    // A font with fewer characters cannot take the higher values: skipped.
    for (int v = kFirstRangeSliderValue; v <= kLastRangeSliderValue && v <= sliderMaximum; ++v)
        if (isSelected(set, v)) values.push_back(v);
    return values;
}

}  // namespace gw
