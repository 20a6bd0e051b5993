#include "editor/GlyphTransfer.h"

#include <algorithm>

#include "edit/Capture.h"
#include "edit/GlyphCopy.h"
#include "edit/LetterInk.h"
#include "edit/CellRules.h"
#include "edit/MappedSlots.h"
#include "edit/MarginScan.h"
#include "edit/NewLetters.h"
#include "editor/BusyGuard.h"
#include "editor/FontHistory.h"
#include "editor/Navigator.h"
#include "editor/Prompter.h"
#include "editor/Session.h"
#include "editor/ViewDrawing.h"
#include "model/CharacterMap.h"
#include "model/FontEdit.h"
#include "model/FontModel.h"

namespace gw {

namespace {

// "Slot 93 'ć'": the slot and the character the map in force draws into it.
QString slotCaption(const RenderMap& map, int slot) {
    const QString c = map.text(slot);
    return c.isEmpty() ? QStringLiteral("Slot %1").arg(slot) : QStringLiteral("Slot %1 '%2'").arg(slot).arg(c);
}

}  // namespace

void reportCopy(Report& report, const RenderMap& map, int slot, const CopyResult& copied, const InkCut& cut,
                const CellBox& cell, const QString& text, const QString& fallbackNote) {
    report.line(QStringLiteral("%1: Width Adjusted from %2 to %3")
                           .arg(slotCaption(map, slot))
                           .arg(copied.widthBefore)
                           .arg(copied.widthAfter));
    if (cut.any()) report.line(describeInkCut(slot, text, cut, cell));
    if (!fallbackNote.isEmpty()) report.line(QStringLiteral("Slot %1: %2").arg(slot).arg(fallbackNote));
}

void GlyphTransfer::copyGlyph() {
    if (s_.state.busy || !s_.state.modelLoaded) return;
    if (!s_.model.hasGlyphTable(s_.state.currentTypeface)) {
        s_.prompter.message(describeNoGlyphTable(s_.state.currentTypeface));
        return;
    }
    BusyGuard busy(s_.state);
    const int slot = s_.state.currentSlot();
    const char c = characterForSliderValue(slot - 1);
    const QString what = c != '\0' ? QStringLiteral("'%1'").arg(QChar::fromLatin1(c)) : QStringLiteral("#%1").arg(slot);
    FontEdit edit;
    if (!planCopy(edit)) return;
    // Recorded and applied in one call; the views follow its announcement.
    s_.history->push(QStringLiteral("Copy Glyph %1").arg(what), std::move(edit), s_.state.currentTypeface, slot);
}

bool GlyphTransfer::planCopy(FontEdit& edit) {
    const int t = s_.state.currentTypeface;
    const int slot = s_.state.currentSlot();
    // The capture as the capture view shows it, for the cell on screen.
    const Capture capture = captureOfModel(s_.model, s_.state.cell());
    const RenderMap map = s_.currentRenderMap();
    const int margin = copyMarginOf(s_.model, t, slot, &map, &s_.state.openedCodes);
    const CopyResult copied = gw::planCopy(s_.model, {t, slot, &capture, margin}, edit);
    if (!copied.copied) return false;
    // What the letter drawn into the capture lost to its cell, and whose
    // glyph it is when the render font lacks it.
    const auto& letter = s_.state.rendered;
    reportCopy(s_.report, map, slot, copied, letter ? inkCutBy(letter->ink, capture.cell) : InkCut{}, capture.cell,
               letter ? letter->text : QString(), letter ? letter->fallbackNote : QString());
    return true;
}

void GlyphTransfer::scanMargins() {
    BusyGuard busy(s_.state);
    const int typefaces = s_.state.typefaceCount();
    const int sliderMinimum = s_.state.sliderMinimum(), sliderMaximum = s_.state.sliderMaximum();
    // The edit core's scan, the one rcftool runs: every range, whatever boxes
    // are ticked. The bar moves once per glyph measured, and the yield hook
    // runs between glyphs (a large font's scan is a good part of its open).
    int section = 0;
    gw::scanMargins(s_.model, typefaces, sliderMinimum, sliderMaximum, [&](int t, int, int done, int total) {
        if (t != section) s_.report.line(QStringLiteral("Section:%1").arg(section = t));
        s_.report.progress(100 * done / total);
        s_.yield();
    });
    s_.report.progress(0);
    // The scan leaves the last typeface and the last character of the ranges on screen.
    const int lastShown = std::min(sliderMaximum, kLastRangeSliderValue);
    if (typefaces > 0 && lastShown >= sliderMinimum) s_.navigator->showStep(typefaces, lastShown + 1);
}

}  // namespace gw
