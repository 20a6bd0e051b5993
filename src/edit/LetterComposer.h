#pragma once

#include <functional>
#include <optional>

#include "edit/Batch.h"
#include "edit/Capture.h"
#include "edit/LetterInk.h"
#include "edit/MarkSource.h"
#include "edit/RenderSettings.h"

namespace gw {

class FontModel;
class OpenedCodes;
class RenderMap;

// A new letter built from the typeface's own art: the glyph of its base
// letter copied pixel for pixel (so the body, the left bearing and the rows
// above and below it are the font's own), and its mark added where the mark
// belongs. The mark is the typeface's own spacing glyph of it ("´", "ˇ",
// "¨", ...) where one of its slots still holds it, otherwise the ink the
// render font's accented letter has and its base letter has not, placed
// against the body where the render font places it against its own base.
//
// Fitting: the capture is laid out over the letter's cell from its top, as
// the base glyph lies in its own cell, so the letter sits in the line as its
// base does. A mark above keeps one blank row between it and the body when
// the cell has the rows; where it has not, first the blank row goes, then the
// mark is flattened to the rows there are (never below one row). A mark below
// does the same with the rows under the body, and a stroke lies across the
// body. With no row at all for the mark, the letter is not composed. With
// `growCells`, a cell taller than the base glyph's (Find Room gives one when
// asked) moves the body down by the rows the mark needs, which moves the
// letter down in the game's line.
struct ComposeInput {
    int typeface = 0;
    int slot = 0;  // the new letter's slot: the capture is for its cell as the model holds it
    const RenderMap* map = nullptr;
    const OpenedCodes* opened = nullptr;
    RenderScene scene;
    // The render font that gives marks the font has no glyph of; best at the
    // size that matches the typeface (see matchedPixelSize).
    RenderSettings markSettings;
    bool growCells = false;
};

struct ComposedLetter {
    bool composed = false;
    QString why;  // why not, when not composed
    Capture capture;
    int baseSlot = 0;
    int markSlot = 0;  // the typeface's own mark glyph; 0: the render font's mark
    char32_t markCharacter = 0;  // what that glyph stands for
    MarkPlace place = MarkPlace::Above;
    int markRows = 0;       // the mark's height as drawn
    bool fitted = false;    // the mark lost its blank row or was flattened
    QString fitting;        // how, when fitted
    int grownRows = 0;      // rows the body moved down in a grown cell
    InkCut cut;             // what the letter's cell cut off
};

ComposedLetter composeLetter(const FontModel& model, const ComposeInput& input);

// The size, in rows and columns, a cell needs for the composed letter: the
// base glyph's cell, taller by the rows its mark needs above the body when
// `growCells` asks. 0 x 0 when the letter cannot be composed.
struct ComposedSize {
    int width = 0;
    int height = 0;
};
ComposedSize composedCellSize(const FontModel& model, const ComposeInput& input);

// What the list says of a letter, after "Slot N: ": "'Ć' composed from slot
// 36 'C' and the render font's mark", "... and the font's '´' (slot 97)",
// with the fitting when there was one; "'ß' rendered, not composed: it has no
// base letter".
QString describeComposition(const QString& text, const RenderMap& map, const ComposedLetter& letter);

// The batch's hook (see BatchInput::captureFor) that composes the new letters
// among its slots, for the window and rcftool alike. A new letter that cannot
// be composed is rendered by the batch as before; `renderedWhole` hears of it
// first, with what to say.
struct ComposeSetup {
    int typeface = 0;
    const RenderMap* map = nullptr;
    const OpenedCodes* opened = nullptr;
    RenderScene scene;
    RenderSettings markSettings;
    bool growCells = false;
};
std::function<std::optional<SlotCapture>(int slot, const QString& text, const CellBox& cell)> composingHook(
    const FontModel& model, const ComposeSetup& setup, std::function<void(int slot, const QString& note)> renderedWhole);

}  // namespace gw
