#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "edit/RenderSettings.h"

namespace gw {

struct Session;
class GlyphTransfer;
class RenderMap;

// "BATCH": renders and copies every character of the ticked ranges of the
// current typeface, slider values 16 to 90, as one step of the history.
class BatchRunner {
public:
    BatchRunner(Session& session, GlyphTransfer& transfer) : s_(session), transfer_(transfer) {}
    // Each true when the batch ran (none runs during another operation).
    bool runBatch();
    // "&Batch Mapped Slots": every slot the render map in force maps, within
    // the slider's reach, as one step of the history.
    bool runMappedBatch();
    // "Batch &New Letters": those of the mapped slots whose character differs
    // from the one the slot stood for when the font was opened, so the font's
    // own letters keep their art.
    bool runNewLettersBatch();

private:
    // False, said, when the current typeface has no glyph table.
    bool hasGlyphs();
    // Names, in the list, the mapped slots the slider does not reach.
    void nameSlotsBeyondReach(const RenderMap& map);
    // Keeps the slider values whose slots the "Slots" field names (all when
    // it is empty); false, said, when the field names no slots.
    bool narrowToSlots(std::vector<int>& values);
    // Shows each slider value's glyph in turn (which renders it) and copies
    // it; `name` names the step ("%1" the number of glyphs copied).
    // With `compose`, each letter is composed over what was rendered (see
    // composeLetter) before it is copied.
    void runOver(const std::vector<int>& sliderValues, const QString& name, bool compose = false);
    // The render font at the size that matches the typeface on screen.
    std::optional<RenderSettings> markSettings();
    // The glyph on screen (slot `slot`) composed into the capture, and said.
    void composeShown(int slot, const RenderSettings& marks);

    Session& s_;
    GlyphTransfer& transfer_;
};

}  // namespace gw
