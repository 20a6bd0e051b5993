#pragma once

#include <array>
#include <vector>

#include <QString>

#include "edit/CellBox.h"

namespace gw {

class FontModel;
class FontEdit;
class GlyphRecord;

// The glyph's cell as its record lays it out; an empty box (no rows, no
// columns) for a slot of a typeface that has no glyphs.
CellBox cellBoxOfRecord(const GlyphRecord& record);
CellBox cellBoxOfGlyph(const FontModel& model, int typeface, int slot);

// The number of empty columns between the right-most inked column of the box
// and its right edge, or -1 when the box holds no ink. A grey above 0 is ink.
// Only pixels inside the block are read: of the model, or of the model as a
// planned edit would leave it.
int rightMargin(const FontModel& model, int typeface, int block, const CellBox& box);
int rightMargin(const FontModel& model, const FontEdit& edit, int typeface, int block, const CellBox& box);

// The width a copy gives: the old width less the new margin plus the margin
// measured at open; a capture without ink keeps the old width; the cell never
// reaches past the block's last column.
int justifiedWidth(int oldWidth, int newMargin, int measuredMargin, int left);

// The four range boxes "0-9", "A-Z", "a-z" and "rest", in that order.
using RangeBoxes = std::array<bool, 4>;
constexpr RangeBoxes kAllRanges{{true, true, true, true}};
// Their names: the boxes' captions, and the words build recipes and rcftool
// name them by.
constexpr std::array<const char*, 4> kRangeNames{{"0-9", "A-Z", "a-z", "rest"}};
// The box `name` names (0 to 3), or -1 for none.
int rangeBoxNamed(const QString& name);

// The slider values the range boxes reach: 16 (character "0") to 90 ("z").
constexpr int kFirstRangeSliderValue = 16;
constexpr int kLastRangeSliderValue = 90;

// Entry n stands for character n of the character map (slider value n + 15),
// built from the four range boxes.
using SelectionSet = std::array<bool, 101>;
SelectionSet selectionSetOf(const RangeBoxes& ranges);
bool isSelected(const SelectionSet& set, int sliderValue);

// The slider values of the ticked ranges, rising, that a slider reaching
// `sliderMaximum` can take: what "BATCH" renders and the margin scan shows.
std::vector<int> rangeSliderValues(const RangeBoxes& ranges, int sliderMaximum);

}  // namespace gw
