#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include "edit/Capture.h"
#include "edit/CellRules.h"
#include "edit/GlyphCopy.h"
#include "edit/LetterInk.h"
#include "edit/RenderSettings.h"
#include "rcf/YieldHook.h"
#include "model/FontEdit.h"

namespace gw {

class FontModel;
class RenderMap;
class OpenedCodes;

// One batch, as the window's "BATCH", "&Batch Mapped Slots" and "Batch &New
// Letters" and `rcftool render` (alone or from a recipe) all run it:
//   1. batchSlots() chooses the glyph slots it draws;
//   2. runBatch() renders each slot's character into its cell and copies it,
//      one glyph after another into one FontEdit, telling an observer after
//      each glyph; the caller pushes (window) or applies (tool) that edit.
// Nothing here reads a widget, writes into the font or yields: the window's
// observer shows each glyph and calls the yield hook between glyphs.

// Which slots a batch draws.
struct BatchChoice {
    enum class From {
        Ranges,  // the characters of the ticked range boxes (slider values 16 to 90)
        Map,     // every slot the map in force gives a character, within the slider's reach
    };
    From from = From::Ranges;
    RangeBoxes ranges = kAllRanges;  // for From::Ranges
    // Only the slots whose character differs from the one the slot stood for
    // when the font was opened (the new letters), so the font's own letters
    // keep their art.
    bool newLettersOnly = false;
    // The "Slots" field / --slots, rising; empty: every slot chosen above.
    std::vector<int> onlySlots;
};

// The glyph slots, rising, that `choice` draws for `typeface` of a font whose
// glyph slider runs from `sliderMinimum` to `sliderMaximum` (glyph slot =
// slider value + 1). `opened` is read only for newLettersOnly.
std::vector<int> batchSlots(const BatchChoice& choice, const RenderMap& map, const OpenedCodes& opened, int typeface,
                            int sliderMinimum, int sliderMaximum);

// What a slot is drawn from when a later feature supplies it instead of the
// render (e.g. a composed letter): the capture for the slot's cell, what that
// cell cuts off the letter and a note to report (both may stay empty).
struct SlotCapture {
    Capture capture;
    InkCut cut;
    QString note;
};

struct BatchInput {
    int typeface = 0;
    std::vector<int> glyphSlots;  // in the order they are drawn (from batchSlots)
    const RenderMap* map = nullptr;
    // The codes as the font was opened: a new letter keeps its base letter's
    // margin (see copyMarginOf). Without them every slot keeps its own.
    const OpenedCodes* opened = nullptr;
    RenderScene scene;
    RenderSettings settings;
    // The per-slot hook: asked first for every mapped slot with its
    // character and the cell it is drawn for (laid out from the record as the
    // model holds it). A capture it returns is copied instead of the rendered
    // letter; nullopt: the letter is rendered as usual. Unset: always rendered.
    std::function<std::optional<SlotCapture>(int slot, const QString& text, const CellBox& cell)> captureFor;
    // Called between the stages of each glyph (its render, the look for its
    // ink, its copy), each a few milliseconds: a window stays live between
    // them. Unset: nothing yields.
    YieldHook* yield = nullptr;
};

// One slot of a running batch, as the observer sees it.
struct BatchGlyph {
    int slot = 0;
    QString text;          // the map's character; empty: unmapped, nothing drawn
    bool copied = false;   // false: unmapped, or the slot has no record to copy into
    CopyResult copy;
    CellBox cell;          // the cell the capture was drawn for
    // What was copied: valid during the observer's call only (null when
    // nothing was drawn, and in BatchRun::copied).
    const Capture* capture = nullptr;
    InkBox ink;            // the rendered letter's ink (empty for a supplied capture)
    // What the cell cut off the letter (see describeInkCut), and the note
    // when the render font lacks it (see LetterCheck::describeFallback).
    InkCut cut;
    QString fallbackNote;
};

// The batch's one step and what it did to each slot that was copied.
struct BatchRun {
    FontEdit edit;
    std::vector<BatchGlyph> copied;
};

// Called after each slot of `glyphSlots` (copied or skipped), with how many
// are done and how many there are.
using BatchObserver = std::function<void(const BatchGlyph& glyph, int done, int total)>;

// Renders and copies every slot of `input` into one edit, each glyph planned
// on top of the ones before it; the model is only read. A slot the map leaves
// unmapped has nothing to draw and is skipped, as is one without a record.
BatchRun runBatch(const FontModel& model, const BatchInput& input, const BatchObserver& observer = {});

}  // namespace gw
