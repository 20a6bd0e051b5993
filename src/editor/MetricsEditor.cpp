#include "editor/MetricsEditor.h"

#include <QScrollBar>

#include "editor/BusyGuard.h"
#include "editor/EditorState.h"
#include "editor/FontHistory.h"
#include "editor/Prompter.h"
#include "editor/Session.h"
#include "model/CharacterMap.h"
#include "model/Bounds.h"
#include "edit/FindRoom.h"
#include "model/FontEdit.h"

namespace gw {

bool MetricsEditor::currentGlyphHasRecord() const {
    return glyphHasRecord(s_.model, s_.state.currentTypeface, s_.state.currentSlot());
}

bool MetricsEditor::available() const { return s_.state.fontPresent && !s_.state.busy && currentGlyphHasRecord(); }

void MetricsEditor::editGlyphMetrics() {
    if (!s_.state.fontPresent || s_.state.busy) return;
    const int t = s_.state.currentTypeface;
    const int slot = s_.state.currentSlot();
    const int v = slot - 1;
    const char c = characterForSliderValue(v);
    const QString what = c != '\0' ? QStringLiteral("'%1'").arg(QChar::fromLatin1(c)) : QStringLiteral("#%1").arg(slot);
    if (!currentGlyphHasRecord()) {
        // No save would write such a record: it is not offered for editing.
        s_.prompter.message(QStringLiteral("Glyph %1 of this typeface has no record in the font file; its metrics "
                                           "cannot be changed.")
                                .arg(what));
        return;
    }

    MetricsRequest request;
    request.glyph = what;
    request.current = metricsFieldsOf(s_.model, t, slot);
    request.blockCount = s_.model.typeface(t).blockCount;
    const CodePage codePage = s_.currentRenderMap().codePage();
    request.characterOfCode = [codePage](int code) { return codePage.text(code); };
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
    if (!chosen || !available() || t != s_.state.currentTypeface || slot != s_.state.currentSlot()) return;
    std::optional<FontEdit> edit = planMetrics(s_.model, t, slot, *chosen);
    if (!edit) return;  // the dialog never offers such fields
    BusyGuard busy(s_.state);
    // Recorded and applied in one call; the views follow its announcement.
    s_.history->push(QStringLiteral("Glyph Metrics %1").arg(what), std::move(*edit), t, slot);
}

}  // namespace gw
