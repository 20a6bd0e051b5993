#pragma once

#include <vector>

#include "edit/FindRoom.h"
#include "edit/RenderSettings.h"

namespace gw {

class FontModel;
class OpenedCodes;
class RenderMap;

// Find Room for new letters: each of `letters` whose box cannot hold the
// letter as the render font draws it gets a cell of its own in the free space
// of the typeface's blocks, sized to the letter: its ink (from the sampling
// corner) plus the right margin it keeps (see copyMarginOf), and at least the
// typeface's most common glyph height. A letter whose record has no cell of
// its own (see slotsNeedingRoom) gets one too. A letter without ink (a space)
// needs none.
struct LetterRoomInput {
    int typeface = 0;
    std::vector<int> letters;  // glyph slots, rising
    const RenderMap* map = nullptr;
    const OpenedCodes* opened = nullptr;
    RenderScene scene;
    RenderSettings settings;
    // Letters to be composed (see composeLetter) need their base glyph's
    // cell, taller by the rows the mark needs with `growCells`; a letter
    // that cannot be composed is sized as rendered.
    bool compose = false;
    bool growCells = false;
    RenderSettings markSettings;
};

// Placed with no boxes when every letter fits the cell it has.
RoomPlan findRoomForLetters(const FontModel& model, const LetterRoomInput& input);

}  // namespace gw
