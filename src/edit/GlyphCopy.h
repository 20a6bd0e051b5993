#pragma once

#include "edit/Capture.h"

namespace gw {

class FontModel;
class FontEdit;

// "Copy Glyph": the capture into its glyph's cell, the width re-justified so
// the glyph keeps the right-hand spacing measured when the font was opened.
struct CopyInput {
    int typeface = 0;
    int slot = 0;  // glyph slot 1..190 of a typeface that has glyphs
    const Capture* capture = nullptr;
    int measuredMargin = 0;  // see measuredMarginOf
};

struct CopyResult {
    bool copied = false;  // false: the slot has no record, or the capture was drawn for another cell
    int widthBefore = 0;
    int widthAfter = 0;
};

// Plans the copy after whatever `edit` already holds (a batch plans one glyph
// after another into one edit). Reads the model, writes only the edit.
CopyResult planCopy(const FontModel& model, const CopyInput& input, FontEdit& edit);

// The right margin the margin scan measured for a slot (0 when it measured none).
int measuredMarginOf(const FontModel& model, int typeface, int slot);

}  // namespace gw
