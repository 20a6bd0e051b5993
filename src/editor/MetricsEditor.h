#pragma once

#include "editor/MetricsRequest.h"
#include "editor/GlyphMetrics.h"

namespace gw {

struct Session;
class FontModel;
class GlyphRecord;

// Edit, "Glyph &Metrics...": the current glyph's left, top, width, height,
// block and character code through a dialog, applied as one step of the
// history; the dialog's "Find Room" fills the box from free space.
class MetricsEditor {
public:
    explicit MetricsEditor(Session& session) : s_(session) {}

    // Whether the item may run now: a font is open, no long operation runs,
    // and the glyph on screen has a record in the file (its typeface has a
    // glyph table and the slot is one of its 190).
    bool available() const;
    void editGlyphMetrics();

private:
    bool currentGlyphHasRecord() const;

    Session& s_;
};

}  // namespace gw
