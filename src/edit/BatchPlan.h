#pragma once

#include <vector>

#include "edit/GlyphCopy.h"
#include "edit/LetterInk.h"
#include "edit/RenderSettings.h"

namespace gw {

class FontEdit;
class FontModel;
class RenderMap;
class OpenedCodes;

// A batch without a window: each slot rendered from the character the map
// gives it and copied into its cell, one glyph after another into one edit,
// as the window's "BATCH" and "&Batch Mapped Slots" do. A slot the map leaves
// unmapped has nothing to draw and is skipped, as is one without a record.
struct BatchInput {
    int typeface = 0;
    std::vector<int> glyphSlots;  // in the order they are drawn
    const RenderMap* map = nullptr;
    // The codes as the font was opened: a new letter keeps its base letter's
    // margin (see copyMarginOf). Without them every slot keeps its own.
    const OpenedCodes* opened = nullptr;
    RenderScene scene;
    RenderSettings settings;
    // New letters built from the typeface's own base glyphs and a mark (see
    // composeLetter) instead of rendered whole; a letter that cannot be
    // composed is rendered. Marks the font has no glyph of are drawn with
    // `markSettings` (the render font at the size that matches the typeface).
    bool compose = false;
    bool growCells = false;
    RenderSettings markSettings;
};

struct BatchGlyph {
    int slot = 0;
    CopyResult copy;
    // What the cell cut off the letter (see describeInkCut), and the note
    // when the render font lacks it (see LetterCheck::describeFallback).
    InkCut cut;
    CellBox cell;
    QString fallbackNote;
    // With compose, for a new letter: how it was built, or why it was rendered.
    QString composeNote;
    bool composed = false;
};

std::vector<BatchGlyph> planBatch(const FontModel& model, const BatchInput& input, FontEdit& edit);

}  // namespace gw
