#include "edit/LetterComposer.h"

#include <algorithm>
#include <cmath>

#include "edit/CellRules.h"
#include "edit/NewLetters.h"
#include "model/FontModel.h"
#include "model/RenderMap.h"

namespace gw {

namespace {

GreyPatch patchOfGlyph(const FontModel& model, int typeface, int slot) {
    const Capture own = recallCapture(model, typeface, slot);
    GreyPatch patch(std::clamp(own.cell.widthLess1 + 1, 0, kCaptureSide),
                    std::clamp(own.cell.heightLess1 + 1, 0, kCaptureSide));
    for (int y = 0; y < patch.height; ++y)
        for (int x = 0; x < patch.width; ++x) patch.set(x, y, own.at(x, y));
    return patch;
}

// What does not depend on the cell the letter is drawn into: the base glyph,
// its body, the mark and the mark's column.
struct Parts {
    ComposedLetter result;  // composed false with `why` when the letter cannot be composed
    GreyPatch base;
    QRect body;
    GreyPatch mark;
    int markLeft = 0;
    double markMiddle = 0.5;  // a stroke's middle row, as a share of the body's height
    int belowGap = 0;         // blank rows the render font leaves between the body and a mark below
};

Parts partsFor(const FontModel& model, const ComposeInput& in) {
    Parts p;
    ComposedLetter& r = p.result;
    const auto refuse = [&p](const QString& why) {
        p.result.composed = false;
        p.result.why = why;
        return p;
    };
    if (!in.map || !in.opened || !model.hasGlyphTable(in.typeface))
        return refuse(QStringLiteral("the typeface has no glyph table"));
    const char32_t letter = in.map->character(in.slot);
    const LetterParts parts = partsOfLetter(letter);
    if (!parts.composable) return refuse(parts.why);
    r.place = parts.place;
    const QString baseText = QString::fromUcs4(&parts.base, 1);
    r.baseSlot = ownGlyphSlotOf(model, in.typeface, *in.map, *in.opened, parts.base);
    if (r.baseSlot == 0) return refuse(QStringLiteral("the typeface has no '%1' of its own").arg(baseText));
    p.base = patchOfGlyph(model, in.typeface, r.baseSlot);
    p.body = p.base.inkBox();
    if (p.body.isEmpty()) return refuse(QStringLiteral("its base '%1' (slot %2) has no ink").arg(baseText).arg(r.baseSlot));

    const RenderedMark rendered = renderedMarkOf(in.scene, in.markSettings, letter, parts.base, parts.place);
    for (const char32_t c : parts.spacingMarks) {
        const int k = ownGlyphSlotOf(model, in.typeface, *in.map, *in.opened, c);
        if (k == 0) continue;
        const GreyPatch own = patchOfGlyph(model, in.typeface, k);
        const QRect ink = own.inkBox();
        if (ink.isEmpty()) continue;
        p.mark = own.cropped(ink);
        r.markSlot = k;
        r.markCharacter = c;
        break;
    }
    if (r.markSlot == 0) {
        if (!rendered.found()) return refuse(QStringLiteral("the render font draws no mark for it"));
        p.mark = rendered.mark;
    }
    // Across: where the render font puts the mark's middle against its base,
    // as a share of the base's width; the middle of the body without it.
    double across = 0.5;
    if (rendered.found()) {
        const QRect& m = rendered.markBox;
        const QRect& b = rendered.baseBox;
        across = (m.left() + m.width() / 2.0 - b.left()) / std::max(1, b.width());
        p.markMiddle = (m.top() + m.height() / 2.0 - b.top()) / std::max(1, b.height());
        p.belowGap = std::clamp(m.top() - b.bottom() - 1, 0, 1);
    } else if (r.place == MarkPlace::Through) {
        return refuse(QStringLiteral("the render font draws no stroke for it"));
    }
    p.markLeft = std::max(0, int(std::lround(p.body.left() + across * p.body.width() - p.mark.width / 2.0)));
    r.composed = true;
    return p;
}

// The rows the mark needs above the body, blank row included, that the base
// glyph's cell does not have.
int rowsShortAbove(const Parts& p) {
    return p.result.place == MarkPlace::Above ? std::max(0, p.mark.height + 1 - p.body.top()) : 0;
}

}  // namespace

ComposedSize composedCellSize(const FontModel& model, const ComposeInput& in) {
    const Parts p = partsFor(model, in);
    if (!p.result.composed) return {};
    return {std::max(p.base.width, p.markLeft + p.mark.width), p.base.height + (in.growCells ? rowsShortAbove(p) : 0)};
}

ComposedLetter composeLetter(const FontModel& model, const ComposeInput& in) {
    Parts p = partsFor(model, in);
    ComposedLetter r = p.result;
    r.capture.cell = cellBoxOfGlyph(model, in.typeface, in.slot);
    if (!r.composed) return r;
    const int cellWidth = std::max(0, r.capture.cell.widthLess1 + 1);
    const int cellHeight = std::max(0, r.capture.cell.heightLess1 + 1);

    // A grown cell moves the body down by the rows the mark needs, no more
    // than the cell grew.
    if (in.growCells) r.grownRows = std::min(rowsShortAbove(p), std::max(0, cellHeight - p.base.height));
    const int bodyTop = p.body.top() + r.grownRows, bodyBottom = p.body.bottom() + r.grownRows;

    // The fitting rule: the blank row first, then the mark's rows, down to one.
    GreyPatch mark = p.mark;
    int markTop = 0;
    const auto fit = [&](int room, int gap) -> bool {
        if (room >= mark.height + gap) return true;
        if (room >= mark.height) {
            r.fitted = true;
            r.fitting = QStringLiteral("no blank row between the mark and the body");
            return true;
        }
        if (room < 1) return false;
        r.fitted = true;
        r.fitting = QStringLiteral("the mark flattened from %1 to %2 %3, no blank row between it and the body")
                        .arg(mark.height)
                        .arg(room)
                        .arg(room == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
        mark = mark.flattened(room);
        return true;
    };
    switch (r.place) {
    case MarkPlace::Above:
        if (!fit(bodyTop, 1)) {
            r.composed = false;
            r.why = QStringLiteral("its cell has no row above the body for the mark");
            return r;
        }
        markTop = std::max(0, bodyTop - mark.height - (r.fitted ? 0 : 1));
        break;
    case MarkPlace::Below: {
        const int gap = r.markSlot != 0 ? 0 : p.belowGap;
        if (!fit(std::max(0, cellHeight - 1 - bodyBottom), gap)) {
            r.composed = false;
            r.why = QStringLiteral("its cell has no row below the body for the mark");
            return r;
        }
        markTop = bodyBottom + 1 + (r.fitted ? 0 : gap);
        break;
    }
    case MarkPlace::Through:
        markTop = int(std::lround(bodyTop + p.markMiddle * p.body.height() - mark.height / 2.0));
        break;
    }
    r.markRows = mark.height;

    // The base glyph as it stands, then the mark over it; what falls outside
    // the cell is counted at the edge it falls off.
    int left = kCaptureSide, top = kCaptureSide, right = -1, bottom = -1;
    const auto put = [&](int x, int y, uint8_t grey) {
        if (grey == 0) return;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
        if (x >= 0 && y >= 0 && x < cellWidth && y < cellHeight)
            r.capture.set(x, y, std::max(r.capture.at(x, y), grey));
    };
    for (int y = 0; y < p.base.height; ++y)
        for (int x = 0; x < p.base.width; ++x) put(x, y + r.grownRows, p.base.at(x, y));
    // A mark that adds no clear ink to the body (a stroke that falls on the
    // stem, or only its faint edges beside it) would leave the base letter:
    // such a letter is rendered instead. Clear ink is a grey of 48 or more.
    int added = 0;
    for (int y = 0; y < mark.height; ++y)
        for (int x = 0; x < mark.width; ++x) {
            const int cx = p.markLeft + x, cy = markTop + y;
            if (mark.at(x, y) >= 48 && p.base.at(cx, cy - r.grownRows) == 0) ++added;
            put(cx, cy, mark.at(x, y));
        }
    if (added == 0) {
        ComposedLetter none;
        none.capture.cell = r.capture.cell;
        none.baseSlot = r.baseSlot;
        none.place = r.place;
        none.why = QStringLiteral("its mark adds no clear ink to the body of its base");
        return none;
    }
    if (right >= 0) {
        r.cut.columns = std::max(0, right + 1 - cellWidth);
        r.cut.rows = std::max(0, bottom + 1 - cellHeight);
        r.cut.leftColumns = std::max(0, -left);
        r.cut.topRows = std::max(0, -top);
    }
    return r;
}

QString describeComposition(const QString& text, const RenderMap& map, const ComposedLetter& letter) {
    const QString what = QStringLiteral("'%1'").arg(text);
    if (!letter.composed) return QStringLiteral("%1 rendered, not composed: %2").arg(what, letter.why);
    QString line =
        QStringLiteral("%1 composed from slot %2 '%3' and ").arg(what).arg(letter.baseSlot).arg(map.text(letter.baseSlot));
    if (letter.markSlot != 0)
        line += QStringLiteral("the font's '%1' (slot %2)")
                    .arg(QString::fromUcs4(&letter.markCharacter, 1))
                    .arg(letter.markSlot);
    else
        line += QStringLiteral("the render font's mark");
    if (letter.fitted) line += QStringLiteral("; fitted: %1").arg(letter.fitting);
    if (letter.grownRows > 0)
        line += QStringLiteral("; its cell grown by %1 %2 above: the letter sits %1 %2 lower in the line")
                    .arg(letter.grownRows)
                    .arg(letter.grownRows == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
    return line;
}

std::function<std::optional<SlotCapture>(int slot, const QString& text, const CellBox& cell)> composingHook(
    const FontModel& model, const ComposeSetup& setup, std::function<void(int slot, const QString& note)> renderedWhole) {
    return [&model, setup, renderedWhole](int slot, const QString& text, const CellBox& cell) -> std::optional<SlotCapture> {
        if (!setup.map || !setup.opened || !isNewLetter(*setup.opened, *setup.map, setup.typeface, slot))
            return std::nullopt;
        const ComposedLetter letter = composeLetter(
            model, {setup.typeface, slot, setup.map, setup.opened, setup.scene, setup.markSettings, setup.growCells});
        const QString note = describeComposition(text, *setup.map, letter);
        if (!letter.composed || letter.capture.cell != cell) {
            if (renderedWhole) renderedWhole(slot, note);
            return std::nullopt;
        }
        return SlotCapture{letter.capture, letter.cut, note};
    };
}

}  // namespace gw
