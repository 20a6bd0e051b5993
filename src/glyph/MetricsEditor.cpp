#include "glyph/MetricsEditor.h"

#include <QScrollBar>

#include "editor/FontHistory.h"
#include "editor/Navigator.h"
#include "editor/Prompter.h"
#include "editor/Session.h"
#include "model/CharacterMap.h"
#include "model/Bounds.h"
#include "model/FontEdit.h"
#include "views/PixelViews.h"

namespace gw {

bool MetricsEditor::insideBlock(const GlyphMetrics& m) {
    return m.left >= 0 && m.top >= 0 && m.width >= 0 && m.height >= 0 && int64_t(m.left) + m.width <= kBlockSide &&
           int64_t(m.top) + m.height <= kBlockSide;
}

bool MetricsEditor::available() const { return s_.state.fontPresent && !s_.state.busy; }

GlyphMetrics MetricsEditor::metricsOf(const FontModel& model, int typeface, int slot) {
    const GlyphRecord r = model.glyph(typeface, slot);
    return {r.left(), r.top(), r.width(), r.height()};
}

void MetricsEditor::applyGlyphMetrics(FontModel& model, int typeface, int slot, const GlyphMetrics& m) {
    GlyphRecord r = model.glyph(typeface, slot);
    r.setLeft(m.left);
    r.setTop(m.top);
    r.setWidth(m.width);
    r.setHeight(m.height);
    model.setGlyph(typeface, slot, r);
}

void MetricsEditor::editGlyphMetrics() {
    if (!available()) return;
    const int t = s_.state.currentTypeface;
    const int v = s_.ui.HScroll1->value();
    const int slot = v + 1;
    const char c = characterForSliderValue(v);
    const QString what = c != '\0' ? QStringLiteral("'%1'").arg(QChar::fromLatin1(c)) : QStringLiteral("#%1").arg(slot);

    const std::optional<GlyphMetrics> chosen = s_.prompter.editGlyphMetrics(metricsOf(s_.model, t, slot), what);
    // The dialog is modal, but the font may not have stayed put meanwhile.
    if (!chosen || !available() || t != s_.state.currentTypeface || v != s_.ui.HScroll1->value()) return;
    if (!insideBlock(*chosen)) return;  // the dialog never offers such a box
    FontEdit edit;
    edit.recordGlyphBefore(s_.model, t, slot);
    applyGlyphMetrics(s_.model, t, slot, *chosen);
    edit.recordAfter(s_.model);
    if (edit.changesNothing()) return;
    s_.history->push(QStringLiteral("Glyph Metrics %1").arg(what), std::move(edit), t, slot);
    // As after a copy: the glyph, its capture and its block are shown anew.
    s_.navigator->refreshGlyph();
    drawBlock(s_);
}

}  // namespace gw
