#include "glyph/MetricsEditor.h"

#include <QScrollBar>

#include "editor/BusyGuard.h"
#include "editor/EditorState.h"
#include "editor/FontHistory.h"
#include "editor/Prompter.h"
#include "editor/Session.h"
#include "model/CharacterMap.h"
#include "model/Bounds.h"
#include "model/FontEdit.h"

namespace gw {

bool MetricsEditor::insideBlock(const GlyphMetrics& m) {
    return m.left >= 0 && m.top >= 0 && m.width >= 0 && m.height >= 0 && int64_t(m.left) + m.width <= kBlockSide &&
           int64_t(m.top) + m.height <= kBlockSide;
}

bool MetricsEditor::glyphHasRecord() const {
    const int slot = s_.ui.HScroll1->value() + 1;
    return s_.state.hasGlyphTable(s_.state.currentTypeface) && slot >= 1 && slot <= kFileGlyphSlots;
}

bool MetricsEditor::available() const { return s_.state.fontPresent && !s_.state.busy && glyphHasRecord(); }

GlyphMetrics MetricsEditor::metricsOf(const FontModel& model, int typeface, int slot) {
    const GlyphRecord r = model.glyph(typeface, slot);
    return {r.left(), r.top(), r.width(), r.height()};
}

GlyphRecord MetricsEditor::withMetrics(GlyphRecord r, const GlyphMetrics& m) {
    r.setLeft(m.left);
    r.setTop(m.top);
    r.setWidth(m.width);
    r.setHeight(m.height);
    return r;
}

void MetricsEditor::editGlyphMetrics() {
    if (!s_.state.fontPresent || s_.state.busy) return;
    const int t = s_.state.currentTypeface;
    const int v = s_.ui.HScroll1->value();
    const int slot = v + 1;
    const char c = characterForSliderValue(v);
    const QString what = c != '\0' ? QStringLiteral("'%1'").arg(QChar::fromLatin1(c)) : QStringLiteral("#%1").arg(slot);
    if (!glyphHasRecord()) {
        // No save would write such a record: it is not offered for editing.
        s_.prompter.message(QStringLiteral("Glyph %1 of this typeface has no record in the font file; its metrics "
                                           "cannot be changed.")
                                .arg(what));
        return;
    }

    const std::optional<GlyphMetrics> chosen = s_.prompter.editGlyphMetrics(metricsOf(s_.model, t, slot), what);
    // The dialog is modal, but the font may not have stayed put meanwhile.
    if (!chosen || !available() || t != s_.state.currentTypeface || v != s_.ui.HScroll1->value()) return;
    if (!insideBlock(*chosen)) return;  // the dialog never offers such a box
    BusyGuard busy(s_.state);
    FontEdit edit;
    edit.writeGlyph(s_.model, t, slot, withMetrics(s_.model.glyph(t, slot), *chosen));
    // Recorded and applied in one call; the views follow its announcement.
    s_.history->push(QStringLiteral("Glyph Metrics %1").arg(what), std::move(edit), t, slot);
}

}  // namespace gw
