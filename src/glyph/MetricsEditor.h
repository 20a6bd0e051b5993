#pragma once

#include "glyph/GlyphMetrics.h"

namespace gw {

struct Session;
class FontModel;

// Edit, "Glyph &Metrics...": the current glyph's left, top, width and height
// through a dialog, applied as one step of the history.
class MetricsEditor {
public:
    explicit MetricsEditor(Session& session) : s_(session) {}

    // Whether the item may run now: a font is open and no long operation runs.
    bool available() const;
    void editGlyphMetrics();

    // True when the box lies inside the 128 x 128 block, none of it negative.
    static bool insideBlock(const GlyphMetrics& metrics);
    // The record's four fields as stored.
    static GlyphMetrics metricsOf(const FontModel& model, int typeface, int slot);
    // Writes the four fields into the record and nothing else of it.
    static void applyGlyphMetrics(FontModel& model, int typeface, int slot, const GlyphMetrics& metrics);

private:
    Session& s_;
};

}  // namespace gw
