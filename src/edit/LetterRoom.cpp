/*
 * Builds a Find Room request for new letters and hands it to findRoom. Each letter is sized as
 * composeLetter would build it, when composing with opened codes, or else from the ink LetterCheck
 * measures, and is asked for only when its record's box is too small or slotsNeedingRoom names it.
 */
#include "edit/LetterRoom.h"

#include <algorithm>

#include "edit/LetterComposer.h"
#include "edit/LetterInk.h"
#include "edit/MappedSlots.h"
#include "edit/NewLetters.h"
#include "model/FontModel.h"
#include "model/RenderMap.h"

namespace gw {

RoomPlan findRoomForLetters(const FontModel& model, const LetterRoomInput& in) {
    RoomPlan none;
    none.outcome = RoomPlan::Outcome::Placed;
    if (!in.map || in.letters.empty()) return none;
    const int t = in.typeface;
    const std::optional<GlyphSize> typical = typicalGlyphSize(model, t);
    const std::vector<int> homeless = slotsNeedingRoom(model, t, *in.map, in.letters);

    const LetterCheck check(in.scene, in.settings);
    RoomRequest request;
    request.typeface = t;
    for (int slot : in.letters) {
        if (in.compose && in.opened) {
            const ComposedSize size = composedCellSize(
                model, {t, slot, in.map, in.opened, in.scene, in.markSettings, in.growCells});
            // A width of 0 means the letter cannot be composed, so it falls through to the
            // rendered size below.
            if (size.width > 0) {
                const GlyphRecord r = model.glyph(t, slot);
                const bool fits = r.width() >= size.width && r.height() >= size.height;
                if (fits && std::find(homeless.begin(), homeless.end(), slot) == homeless.end()) continue;
                request.glyphSlots.push_back(slot);
                request.sizes.push_back({size.width, size.height});
                continue;
            }
        }
        const InkBox ink = check.inkBox(in.map->text(slot));
        // A letter without ink is never asked for, even when its record has no cell of its own.
        if (!ink.inked()) continue;
        GlyphSize need{ink.width + copyMarginOf(model, t, slot, in.map, in.opened),
                       std::max(ink.height, typical ? typical->height : 0)};
        need.width = std::min(need.width, int(kBlockSide));
        need.height = std::min(need.height, int(kBlockSide));
        const GlyphRecord r = model.glyph(t, slot);
        // The cell holds the ink and the empty columns the width keeps at its
        // right, so the justified width never reaches past the cell.
        const bool fits = r.width() >= need.width && r.height() >= ink.height;
        // The fit tests the ink's height, not need's: with ink 6 x 10, a margin of 1 and a typical
        // height of 12, need is 7 x 12, yet a 7 x 11 box is kept unless the slot is homeless.
        if (fits && std::find(homeless.begin(), homeless.end(), slot) == homeless.end()) continue;
        request.glyphSlots.push_back(slot);
        request.sizes.push_back(need);
    }
    if (request.glyphSlots.empty()) return none;
    return findRoom(model, request);
}

}  // namespace gw
