#pragma once

#include "editor/MetricsRequest.h"
#include "glyph/GlyphMetrics.h"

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

    // True when the box lies inside the 128 x 128 block, none of it negative.
    static bool insideBlock(const GlyphMetrics& metrics);
    // The record's four fields as stored.
    static GlyphMetrics metricsOf(const FontModel& model, int typeface, int slot);
    // The record's fields the dialog shows, the block from 1.
    static MetricsFields fieldsOf(const FontModel& model, int typeface, int slot);
    // The record with the four fields replaced and nothing else of it.
    static GlyphRecord withMetrics(GlyphRecord record, const GlyphMetrics& metrics);
    // The record with the dialog's fields: the four placement fields, the
    // block byte and the character code byte; every other byte kept.
    static GlyphRecord withFields(GlyphRecord record, const MetricsFields& fields);

private:
    bool glyphHasRecord() const;

    Session& s_;
};

}  // namespace gw
