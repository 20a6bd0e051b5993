#include "editor/Navigator.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

#include "editor/BusyGuard.h"
#include "editor/FontHistory.h"
#include "editor/NumberText.h"
#include "editor/Prompter.h"
#include "editor/Session.h"
#include "editor/SlotInformation.h"
#include "editor/Controls.h"
#include "editor/WindowWalkCallbacks.h"
#include "model/CharacterMap.h"
#include "rcf/FileNameOf.h"
#include "editor/ViewDrawing.h"

namespace gw {

void Navigator::prepareLoad(const QString& path) {
    Controls& ui = ui_;
    if (s_.state.modelLoaded && leavingTypeface) leavingTypeface(s_.state.currentTypeface);
    ui.List1->clear();
    {
        // Clearing a selector leaves nothing selected and raises no handler.
        QSignalBlocker b1(ui.Combo1), b2(ui.Combo2);
        ui.Combo1->clear();
        ui.Combo2->clear();
        ui.Combo1->setCurrentIndex(-1);
        ui.Combo2->setCurrentIndex(-1);
    }
    ui.Text14->setText(QString());
    s_.state.modelLoaded = false;
    // Qt hands paths over with '/', whatever the platform's own separator.
    ui.Text1->setText(QString::fromStdString(fileNameOf(QDir::toNativeSeparators(path).toStdString())));
    ui.Text14->setText(path);
}

RenderMap Navigator::currentRenderMap() const { return s_.currentRenderMap(); }

void Navigator::completeLoad(bool scan) {
    Controls& ui = ui_;
    if (scan && fontOpened) fontOpened();  // an open, not the reload after a save
    ui.Combo1->setCurrentIndex(0);  // a change: SelectTypeface runs for typeface 1
    s_.state.modelLoaded = true;
    setProgress(ui, 0);
    showGlyph(s_);
    enableEditing();
    s_.state.fontPresent = true;
    refreshGlyph();
    if (scan && scanMargins) scanMargins();
}

void Navigator::enableEditing() {
    Controls& ui = ui_;
    for (QWidget* w : {static_cast<QWidget*>(ui.Combo1), static_cast<QWidget*>(ui.Combo2),
                       static_cast<QWidget*>(ui.Text15), static_cast<QWidget*>(ui.HScroll1),
                       static_cast<QWidget*>(ui.Command5), static_cast<QWidget*>(ui.Command6),
                       static_cast<QWidget*>(ui.Command7), static_cast<QWidget*>(ui.Command8),
                       static_cast<QWidget*>(ui.Command10), static_cast<QWidget*>(ui.Text13),
                       static_cast<QWidget*>(ui.Text4), static_cast<QWidget*>(ui.Text9),
                       static_cast<QWidget*>(ui.Text10)})
        w->setEnabled(true);
}

void Navigator::selectTypeface(int index) {
    BusyGuard busy(s_.state);  // its drawing yields
    Controls& ui = ui_;
    if (index < 0) return;
    const int t = index + 1;
    ui.Text15->setPlainText(textOfBytes(s_.model.typeface(t).details));
    if (s_.state.modelLoaded && t != s_.state.currentTypeface && leavingTypeface)
        leavingTypeface(s_.state.currentTypeface);
    s_.state.skipNextBlockRedraw = true;
    s_.state.currentTypeface = t;
    if (typefaceSelected) typefaceSelected(t);
    s_.state.currentBlock = 1;
    drawBlock(s_);
    const int blockCount = s_.model.typeface(t).blockCount;
    {
        QSignalBlocker blocker(ui.Combo2);
        ui.Combo2->clear();
        for (int b = 1; b <= blockCount; ++b) ui.Combo2->addItem(QString::number(b));
        ui.Combo2->setCurrentIndex(-1);
    }
    if (blockCount > 0)
        ui.Combo2->setCurrentIndex(0);  // SelectBlock runs and clears the flag
    else
        s_.state.skipNextBlockRedraw = false;
    showSlotInformation();
}

void Navigator::selectBlock(int index) {
    BusyGuard busy(s_.state);  // its drawing yields
    if (index < 0) return;
    s_.state.currentBlock = index + 1;
    if (s_.state.skipNextBlockRedraw) {
        s_.state.skipNextBlockRedraw = false;
        return;
    }
    drawBlock(s_);
}

void Navigator::selectGlyph() {
    // Its drawing yields: under the guard, so no command runs on a glyph
    // half shown (a Copy Glyph click would copy the previous capture).
    BusyGuard busy(s_.state);
    Controls& ui = ui_;
    s_.state.sliderDriving = true;
    s_.yield();
    // Raises EnterGlyphNumber, which sees SliderDriving and only clears it.
    ui.Text4->setText(QString::number(s_.state.sliderValue));
    // When the field already held that text no handler ran; the flag must not
    // stay set and swallow the user's next number.
    s_.state.sliderDriving = false;
    s_.state.skipNextBlockRedraw = false;
    ui.HScroll1->update();
    showRenderAndSelectBlock();
}

void Navigator::enterGlyphNumber(const QString& text) {
    BusyGuard busy(s_.state);  // its drawing yields
    Controls& ui = ui_;
    if (!s_.state.sliderDriving) {
        s_.yield();
        // A number outside the slider's range is limited to it.
        ui.HScroll1->setValue(leadingWholeNumber(text, s_.state.sliderMinimum(), s_.state.sliderMaximum()));
        s_.state.skipNextBlockRedraw = false;
        ui.HScroll1->update();
        showRenderAndSelectBlock();
    }
    s_.state.sliderDriving = false;
}

void Navigator::showBatchGlyph(int slot) {
    Controls& ui = ui_;
    const int v = slot - 1;
    {
        // Shown only: the handlers of these controls would render anew.
        QSignalBlocker b1(ui.HScroll1), b2(ui.Text4);
        s_.state.sliderValue = std::clamp(v, s_.state.sliderMinimum(), s_.state.sliderMaximum());
        ui.HScroll1->setValue(s_.state.sliderValue);
        ui.Text4->setText(QString::number(s_.state.sliderValue));
    }
    // RenderChar and the RenderLabel show the character drawn (their handler
    // renders nothing).
    const QString c = currentRenderMap().text(slot);
    if (!c.isEmpty()) ui.Text13->setText(c);
    showGlyph(s_);
    const int t = s_.state.currentTypeface;
    const int block = s_.model.glyph(t, s_.state.currentSlot()).blockNumber();
    // The block selector lists the typeface's blocks; its pick is the state's block.
    if (block < s_.model.typeface(t).blockCount && block + 1 != s_.state.currentBlock) {
        {
            QSignalBlocker blocker(ui.Combo2);
            ui.Combo2->setCurrentIndex(block);
        }
        s_.state.currentBlock = block + 1;
        drawBlock(s_);
    }
    ui.HScroll1->update();
    showSlotInformation();
}

void Navigator::refreshGlyph() {
    BusyGuard busy(s_.state);  // its drawing yields
    showRenderAndSelectBlock();
}

void Navigator::showStep(int typeface, int slot) {
    Controls& ui = ui_;
    if (typeface != s_.state.currentTypeface && typeface >= 1 && typeface <= s_.state.typefaceCount())
        ui.Combo1->setCurrentIndex(typeface - 1);
    const int v = slot - 1;
    if (slot > 0 && v != s_.state.sliderValue && v >= s_.state.sliderMinimum() && v <= s_.state.sliderMaximum())
        ui.HScroll1->setValue(v);  // SelectGlyph shows, renders and selects the glyph's block
    else
        refreshGlyph();
    drawBlock(s_);  // the block's pixels changed even where the selection did not
}

void Navigator::followChange(const FontChange& change) {
    if (!s_.state.modelLoaded) return;
    if (change.kind != FontChange::Kind::Done) {
        showStep(change.typeface, change.slot);
        return;
    }
    if (change.typeface != s_.state.currentTypeface) return;
    refreshGlyph();
    // The block on screen is drawn again when its pixels or its glyphs' boxes changed.
    const std::pair<int, int> shown{s_.state.currentTypeface, s_.state.currentBlock};
    const bool pixels = std::find(change.blocks.begin(), change.blocks.end(), shown) != change.blocks.end();
    const size_t t = size_t(s_.state.currentTypeface);
    if (pixels || (t < change.recordTypefaces.size() && change.recordTypefaces.test(t))) drawBlock(s_);
}

void Navigator::showRenderAndSelectBlock() {
    Controls& ui = ui_;
    showGlyph(s_);
    const int slot = s_.state.currentSlot();
    // Every slot the map gives a character renders it; an unmapped slot
    // keeps what RenderChar holds.
    const QString c = currentRenderMap().text(slot);
    if (!c.isEmpty()) {
        ui.Text13->setText(c);
        if (renderGlyph) renderGlyph();
    }
    if (s_.state.modelLoaded) {
        const int block = s_.model.glyph(s_.state.currentTypeface, slot).blockNumber();
        // A record naming a block the typeface does not have selects nothing.
        if (block < s_.model.typeface(s_.state.currentTypeface).blockCount) ui.Combo2->setCurrentIndex(block);
    }
    showSlotInformation();
}

void Navigator::showSlotInformation() {
    showMarks(s_);
    QLabel* panel = ui_.SlotInfo;
    if (!panel || !s_.state.modelLoaded) return;
    const int t = s_.state.currentTypeface;
    panel->setText(slotInformation(s_.model, t, s_.state.currentSlot(), s_.currentRenderMap()));
    panel->show();
}

void Navigator::goToCharacter() {
    if (!s_.state.fontPresent || s_.state.busy) return;
    const QString typed = s_.prompter.askCharacter();
    // The dialog is modal, but a long operation may have started meanwhile.
    if (typed.isEmpty() || !s_.state.fontPresent || s_.state.busy) return;
    const QList<uint> points = typed.toUcs4();
    if (points.size() != 1) {
        s_.prompter.message(QStringLiteral("Go to Character takes one character; \u201c%1\u201d has %2.")
                                .arg(typed)
                                .arg(points.size()));
        return;
    }
    const RenderMap map = s_.currentRenderMap();
    const int slot = map.lowestSlotOf(char32_t(points.front()));
    if (slot == 0) {
        s_.prompter.message(QStringLiteral("No slot of this typeface stands for \u201c%1\u201d under the render map "
                                           "%2.")
                                .arg(typed, s_.state.renderMaps.source().text()));
        return;
    }
    if (slot - 1 > s_.state.sliderMaximum()) {
        s_.prompter.message(QStringLiteral("\u201c%1\u201d is slot %2, beyond the Character slider, which reaches "
                                           "slot %3.")
                                .arg(typed)
                                .arg(slot)
                                .arg(s_.state.sliderMaximum() + 1));
        return;
    }
    ui_.HScroll1->setValue(slot - 1);  // SelectGlyph shows it
}

void Navigator::goToGlyph(int typeface, int slot) {
    if (typeface < 1 || typeface > s_.state.typefaceCount() || slot - 1 < s_.state.sliderMinimum() ||
        slot - 1 > s_.state.sliderMaximum())
        return;
    if (typeface != s_.state.currentTypeface) ui_.Combo1->setCurrentIndex(typeface - 1);  // SelectTypeface
    if (s_.state.sliderValue != slot - 1)
        ui_.HScroll1->setValue(slot - 1);  // SelectGlyph shows it
    else
        refreshGlyph();  // a typeface changed under the same slot
}

void Navigator::returnTo(int typeface, int sliderValue) {
    // The load has picked typeface 1 already.
    if (typeface > 1 && typeface <= s_.state.typefaceCount()) ui_.Combo1->setCurrentIndex(typeface - 1);
    if (sliderValue >= s_.state.sliderMinimum() && sliderValue <= s_.state.sliderMaximum() &&
        sliderValue != s_.state.sliderValue)
        ui_.HScroll1->setValue(sliderValue);
}

void Navigator::showPathName(const QString& path) { ui_.Text14->setText(path); }

void Navigator::showProperties() {
    const int k = s_.state.currentTypeface;
    const TypefaceInfo& info = s_.model.typeface(k);
    s_.prompter.message(textOfBytes(info.name) + QChar('\r') + textOfBytes(info.details));
}

}  // namespace gw
