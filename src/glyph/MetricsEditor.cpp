#include "glyph/MetricsEditor.h"

#include <QScrollBar>

#include "editor/BusyGuard.h"
#include "editor/EditorState.h"
#include "editor/FontHistory.h"
#include "editor/Prompter.h"
#include "editor/Session.h"
#include "model/CharacterMap.h"
#include "model/Bounds.h"
#include "model/FindRoom.h"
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

MetricsFields MetricsEditor::fieldsOf(const FontModel& model, int typeface, int slot) {
    const GlyphRecord r = model.glyph(typeface, slot);
    return {metricsOf(model, typeface, slot), r.blockNumber() + 1, r.characterCode()};
}

GlyphRecord MetricsEditor::withFields(GlyphRecord r, const MetricsFields& f) {
    r = withMetrics(r, f.placement);
    r.setBlockNumber(uint8_t(f.block - 1));
    r.setCharacterCode(uint8_t(f.code));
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

    MetricsRequest request;
    request.glyph = what;
    request.current = fieldsOf(s_.model, t, slot);
    request.blockCount = s_.model.typeface(t).blockCount;
    const CodePage codePage = s_.currentRenderMap().codePage();
    request.characterOfCode = [codePage](int code) {
        const char32_t c = codePage.character(code);
        return c ? QString::fromUcs4(&c, 1) : QString();
    };
    // Reads the font as it is while the dialog is up; the answer is checked
    // again below like any other.
    const FontModel& model = s_.model;
    request.findRoom = [&model, t, slot](int width, int height) {
        const RoomPlan plan = findRoom(model, RoomRequest{t, {slot}, width, height});
        RoomAnswer answer;
        answer.found = plan.placed();
        answer.message = plan.message;
        if (answer.found) {
            answer.block = plan.boxes.front().block;
            answer.placement = plan.boxes.front().placement;
        }
        return answer;
    };

    const std::optional<MetricsFields> chosen = s_.prompter.editGlyphMetrics(request);
    // The dialog is modal, but the font may not have stayed put meanwhile.
    if (!chosen || !available() || t != s_.state.currentTypeface || v != s_.ui.HScroll1->value()) return;
    if (!insideBlock(chosen->placement)) return;  // the dialog never offers such a box
    if (chosen->code < 0 || chosen->code > 255) return;
    // A block other than the stored one must be one of the typeface's; the
    // stored one is kept as it is, even where the typeface lacks it.
    const int storedBlock = fieldsOf(s_.model, t, slot).block;
    if (chosen->block != storedBlock && (chosen->block < 1 || chosen->block > s_.model.typeface(t).blockCount ||
                                         chosen->block > 256))
        return;
    BusyGuard busy(s_.state);
    FontEdit edit;
    edit.writeGlyph(s_.model, t, slot, withFields(s_.model.glyph(t, slot), *chosen));
    // Recorded and applied in one call; the views follow its announcement.
    s_.history->push(QStringLiteral("Glyph Metrics %1").arg(what), std::move(edit), t, slot);
}

}  // namespace gw
