/*
 * Compares the open font with the history's image of its file to list the changed glyphs. It
 * reverts the current glyph to that image as one history step, and brings a listed glyph on
 * screen. The revert and the navigation do nothing while an operation runs or before a font is
 * loaded.
 */
#include "editor/ChangeCommands.h"

#include "edit/FileBaseline.h"
#include "edit/FontChanges.h"
#include "editor/BusyGuard.h"
#include "editor/FontHistory.h"
#include "editor/Navigator.h"
#include "editor/Session.h"
#include "model/CharacterMap.h"
#include "model/FontEdit.h"

namespace gw {

std::vector<ChangeCommands::Row> ChangeCommands::changes() const {
    std::vector<Row> rows;
    if (!s_.state.modelLoaded || !s_.history) return rows;
    const int typefaces = s_.state.typefaceCount();
    for (const GlyphChange& c : s_.history->fileFont().changes(typefaces, kLastGlyphSlot)) {
        // The map's text for the slot is quoted in curly quotes, e.g. "A" becomes “A”; a slot the
        // map leaves empty gets an empty column.
        const QString mapped = s_.state.renderMaps.mapFor(s_.model, c.typeface).text(c.slot);
        rows.push_back(Row{c.typeface, c.slot,
                           mapped.isEmpty() ? QString() : QStringLiteral("\u201c%1\u201d").arg(mapped), c.describe()});
    }
    return rows;
}

void ChangeCommands::revertGlyph() {
    // Without a history there is no file image to revert against.
    if (s_.state.busy || !s_.state.modelLoaded || !s_.history) return;
    const int t = s_.state.currentTypeface;
    const int slot = s_.state.currentSlot();
    FontEdit edit = planRevertGlyph(s_.model, s_.history->fileFont(), t, slot);
    // Planned before the guard, so an unchanged glyph neither pushes an empty step nor blocks
    // input.
    if (edit.changesNothing()) return;
    BusyGuard busy(s_.state);
    // Recorded and applied in one call; the views follow its announcement.
    // Named as Copy Glyph names its steps.
    const char c = characterForSliderValue(slot - 1);
    const QString what = c != '\0' ? QStringLiteral("'%1'").arg(QChar::fromLatin1(c)) : QStringLiteral("#%1").arg(slot);
    s_.history->push(QStringLiteral("Revert Glyph %1").arg(what), std::move(edit), t, slot);
}

void ChangeCommands::showGlyph(int typeface, int slot) {
    if (s_.state.busy || !s_.state.modelLoaded) return;
    s_.navigator->goToGlyph(typeface, slot);
}

}  // namespace gw
