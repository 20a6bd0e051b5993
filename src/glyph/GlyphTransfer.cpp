#include "glyph/GlyphTransfer.h"

#include <QComboBox>
#include <QScrollBar>

#include "edit/Capture.h"
#include "edit/GlyphCopy.h"
#include "edit/LetterInk.h"
#include "edit/MappedSlots.h"
#include "edit/MarginScan.h"
#include "edit/NewLetters.h"
#include "editor/BusyGuard.h"
#include "editor/FontHistory.h"
#include "editor/Navigator.h"
#include "editor/Prompter.h"
#include "editor/Session.h"
#include "editor/ViewDrawing.h"
#include "editor/WindowWalkCallbacks.h"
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
    appendInfoLine(s_.ui, QStringLiteral("%1: Width Adjusted from %2 to %3")
                              .arg(slotCaption(map, slot))
                              .arg(copied.widthBefore)
                              .arg(copied.widthAfter));
    // What the letter drawn into the capture lost to its cell, and whose
    // glyph it is when the render font lacks it.
    if (const auto& letter = s_.state.rendered) {
        const InkCut cut = inkCutBy(letter->ink, capture.cell);
        if (cut.any()) appendInfoLine(s_.ui, describeInkCut(slot, letter->text, cut, capture.cell));
        if (!letter->fallbackNote.isEmpty())
            appendInfoLine(s_.ui, QStringLiteral("Slot %1: %2").arg(slot).arg(letter->fallbackNote));
    }
    return true;
}

void GlyphTransfer::scanMargins() {
    BusyGuard busy(s_.state);
    Controls& ui = s_.ui;
    const MarginScanOrder order = marginScanOrder(s_.state.ranges, ui.HScroll1->minimum(), ui.HScroll1->maximum());
    const int typefaces = ui.Combo1->count();
    // The bar moves once per glyph measured; a large font's scan is a good
    // part of its open.
    const int total = typefaces * int(order.shown.size());
    int done = 0;
    for (int t = 1; t <= typefaces; ++t) {
        ui.Combo1->setCurrentIndex(t - 1);
        appendInfoLine(ui, QStringLiteral("Section:%1").arg(t));
        // Nothing an earlier font measured counts.
        s_.model.clearMargins(t);
        for (int v : order.shown) {
            // Each glyph of the ranges is shown as it is measured.
            if (ui.HScroll1->value() == v)
                s_.navigator->selectGlyph();  // the glyph on screen may belong to another typeface
            else
                ui.HScroll1->setValue(v);
            measureMargin(s_.model, t, v);
            drawCapture(s_);
            setProgress(ui, 100 * ++done / total);
        }
        // The slots outside the ranges' values, which only the batch of
        // mapped slots reaches, are measured too, without showing each, so
        // their widths follow the same rule.
        for (int v : order.others) measureMargin(s_.model, t, v);
    }
    setProgress(ui, 0);
}

}  // namespace gw
