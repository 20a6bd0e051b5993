#include "glyph/GlyphTransfer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>

#include <algorithm>

#include "editor/BusyGuard.h"
#include "editor/FontHistory.h"
#include "editor/Navigator.h"
#include "model/FontModel.h"
#include "editor/Session.h"
#include "editor/WindowWalkCallbacks.h"
#include "model/CharacterMap.h"
#include "model/FontEdit.h"
#include "views/PixelViews.h"

namespace gw {

SelectionSet selectionSetOf(bool digits, bool upper, bool lower, bool rest) {
    SelectionSet set{};
    auto mark = [&set](int from, int to) {
        for (int n = from; n <= to; ++n) set[size_t(n)] = true;
    };
    if (digits) mark(1, 10);
    if (upper) mark(18, 43);
    if (lower) mark(50, 77);
    if (rest) {
        mark(11, 17);
        mark(44, 49);
        mark(78, 81);
    }
    return set;
}

SelectionSet selectionSetOf(const Controls& ui) {
    return selectionSetOf(ui.Check1->isChecked(), ui.Check2->isChecked(), ui.Check3->isChecked(),
                          ui.Check4->isChecked());
}

namespace {
template <typename PixelAt>
int rightMarginOf(const CellBox& box, PixelAt pixelAt) {
    const int64_t edge = int64_t(box.colStart) + box.widthLess1;
    const int firstCol = std::max(box.colStart, 0);
    const int lastCol = int(std::min<int64_t>(edge, kBlockSide));
    const int firstRow = std::max(box.rowStart, 0);
    const int lastRow = int(std::min<int64_t>(int64_t(box.rowStart) + box.heightLess1, kBlockSide));
    for (int col = lastCol; col >= firstCol; --col)
        for (int row = firstRow; row <= lastRow; ++row)
            if (pixelAt(row, col) > 0) return int(edge - col);
    return -1;
}
}  // namespace

int rightMargin(const FontModel& model, int typeface, int block, const CellBox& box) {
    return rightMarginOf(box, [&](int row, int col) { return model.pixel(typeface, block, row, col); });
}

int rightMargin(const FontModel& model, const FontEdit& edit, int typeface, int block, const CellBox& box) {
    return rightMarginOf(box, [&](int row, int col) { return edit.pixel(model, typeface, block, row, col); });
}

CellBox cellBoxOfRecord(const FontModel& model, int typeface, int slot) {
    return cellBoxOfRecord(model.glyph(typeface, slot));
}

CellBox cellBoxOfRecord(const GlyphRecord& r) {
    CellBox box;
    box.colStart = int(std::clamp<int64_t>(int64_t(r.left()) + 1, -100000, 100000));
    box.rowStart = int(std::clamp<int64_t>(int64_t(r.top()) + 1, -100000, 100000));
    box.widthLess1 = int(std::clamp<int64_t>(r.width(), 0, kMaxCellSide)) - 1;
    box.heightLess1 = int(std::clamp<int64_t>(r.height(), 0, kMaxCellSide)) - 1;
    return box;
}

int GlyphTransfer::justifiedWidth(int oldWidth, int count, int measuredMargin, int left) {
    if (count < 0) return oldWidth;  // no ink: the width stays
    int64_t width = int64_t(oldWidth) - count + measuredMargin;
    const int64_t room = std::max<int64_t>(0, int64_t(kBlockSide) - left);
    width = std::min(width, room);
    return int(std::clamp<int64_t>(width, INT32_MIN, INT32_MAX));
}

void GlyphTransfer::copyGlyph() {
    if (s_.state.busy || !s_.state.modelLoaded) return;
    BusyGuard busy(s_.state);
    const int v = s_.ui.HScroll1->value();
    const char c = characterForSliderValue(v);
    const QString what = c != '\0' ? QStringLiteral("'%1'").arg(QChar::fromLatin1(c))
                                    : QStringLiteral("#%1").arg(v + 1);
    FontEdit edit;
    planCopy(edit);
    // Recorded and applied in one call; the views follow its announcement.
    s_.history->push(QStringLiteral("Copy Glyph %1").arg(what), std::move(edit), s_.state.currentTypeface, v + 1);
}

void GlyphTransfer::planCopy(FontEdit& edit) {
    const int t = s_.state.currentTypeface;
    const int v = s_.ui.HScroll1->value();
    const Widths widths = planCopy(s_.model, edit, t, v + 1, s_.model.margin(t, v).value_or(0));
    appendInfoLine(s_.ui, QStringLiteral("Width Adjusted from %1 to %2").arg(widths.before).arg(widths.after));
}

GlyphTransfer::Widths GlyphTransfer::planCopy(const FontModel& model, FontEdit& edit, int t, int slot,
                                              int measuredMargin) {
    GlyphRecord record = edit.glyph(model, t, slot);
    // The glyph's own block, whatever block was chosen by hand, and its own
    // cell as the record lays it out.
    const int block = record.blockNumber() + 1;
    const CellBox box = cellBoxOfRecord(record);
    const int rows = std::min(box.heightLess1 + 1, kCaptureSide), cols = std::min(box.widthLess1 + 1, kCaptureSide);
    if (rows > 0 && cols > 0) {
        std::vector<uint8_t> pixels(size_t(rows) * size_t(cols));
        for (int dy = 0; dy < rows; ++dy)
            for (int dx = 0; dx < cols; ++dx) pixels[size_t(dy) * size_t(cols) + size_t(dx)] = model.capture(dx, dy);
        edit.writePixels(model, t, block, box.rowStart, box.colStart, rows, cols, pixels);
    }
    const int count = rightMargin(model, edit, t, block, box);
    Widths widths;
    widths.before = record.width();
    widths.after = justifiedWidth(widths.before, count, measuredMargin, record.left());
    record.setWidth(widths.after);
    edit.writeGlyph(model, t, slot, record);
    return widths;
}

void GlyphTransfer::scanMargins() {
    BusyGuard busy(s_.state);
    Controls& ui = s_.ui;
    const SelectionSet selected = selectionSetOf(ui);
    const int typefaces = ui.Combo1->count();
    // The bar moves once per glyph measured; a large font's scan is a good
    // part of its open.
    int perTypeface = 0;
    for (int v = kFirstMappedSliderValue; v <= 90; ++v)
        if (selected[size_t(v - 15)] && v <= ui.HScroll1->maximum()) ++perTypeface;
    const int total = typefaces * perTypeface;
    int done = 0;
    for (int t = 1; t <= typefaces; ++t) {
        ui.Combo1->setCurrentIndex(t - 1);
        appendInfoLine(ui, QStringLiteral("Section:%1").arg(t));
        for (int v = kFirstMappedSliderValue; v <= 90; ++v) {
            // Only the selected characters are measured, each in its own
            // glyph's cell and block; values the slider cannot take are skipped.
            if (!selected[size_t(v - 15)] || v > ui.HScroll1->maximum()) continue;
            if (ui.HScroll1->value() == v)
                s_.navigator->selectGlyph();  // the glyph on screen may belong to another typeface
            else
                ui.HScroll1->setValue(v);
            const GlyphRecord record = s_.model.glyph(t, v + 1);
            const int count = rightMargin(s_.model, t, record.blockNumber() + 1, cellBoxOfRecord(s_.model, t, v + 1));
            if (count >= 0) s_.model.setMargin(t, v, count);
            drawCapture(s_);
            setProgress(ui, 100 * ++done / total);
        }
        // The slots outside the ranges' values, which only the batch of
        // mapped slots reaches, are measured too, without showing each, so
        // their widths follow the same rule.
        const int last = std::min(ui.HScroll1->maximum(), kLastMarginValue);
        for (int v = ui.HScroll1->minimum(); v <= last; ++v) {
            if (v >= kFirstMappedSliderValue && v <= 90) continue;
            const GlyphRecord record = s_.model.glyph(t, v + 1);
            const int count = rightMargin(s_.model, t, record.blockNumber() + 1, cellBoxOfRecord(s_.model, t, v + 1));
            if (count >= 0) s_.model.setMargin(t, v, count);
        }
    }
    setProgress(ui, 0);
}

}  // namespace gw
