/*
 * Supplies what the letter composer works from: the base letter and kind of mark a letter splits
 * into, the typeface's slot holding a character, and the mark as the render font draws it. Marks
 * are GreyPatch images, which report their ink box, crop to it and flatten to fewer rows.
 * renderedMarkOf draws the accented letter and its base with drawInRenderFont and keeps the ink
 * the first has and the aligned second has not, in the rows where the mark belongs.
 */
#include "edit/MarkSource.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "edit/CaptureRenderer.h"
#include "edit/NewLetters.h"
#include "model/FontModel.h"
#include "model/GreyRule.h"
#include "model/RenderMap.h"

namespace gw {

// Any grey above 0 is ink; without ink the result is an empty QRect, otherwise its right and
// bottom are the last inked column and row.
QRect GreyPatch::inkBox() const {
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (at(x, y) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

GreyPatch GreyPatch::cropped(const QRect& box) const {
    GreyPatch part(box.width(), box.height());
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) part.set(x, y, at(box.x() + x, box.y() + y));
    return part;
}

GreyPatch GreyPatch::flattened(int rows) const {
    // Each source row y goes to row y * rows / height, keeping the brightest grey, so no ink is
    // lost: height 6 flattened to 2 puts rows 0 to 2 on row 0 and rows 3 to 5 on row 1.
    rows = std::max(1, std::min(rows, height));
    GreyPatch flat(width, rows);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int to = y * rows / std::max(1, height);
            flat.set(x, to, std::max(flat.at(x, to), at(x, y)));
        }
    return flat;
}

namespace {

// The spacing glyphs a font may hold for a combining mark, and where it goes.
struct MarkKind {
    MarkPlace place;
    std::u32string spacing;
};
// Each combining mark's place and the spacing characters that can stand for it; an empty list
// means no spacing glyph stands for that mark.
const std::map<char32_t, MarkKind>& markKinds() {
    static const std::map<char32_t, MarkKind> kinds = {
        {0x0301, {MarkPlace::Above, U"\u00B4"}},         // acute
        {0x0300, {MarkPlace::Above, U"`"}},              // grave
        {0x030C, {MarkPlace::Above, U"\u02C7"}},         // caron
        {0x0302, {MarkPlace::Above, U"^"}},              // circumflex
        {0x0306, {MarkPlace::Above, U"\u02D8"}},         // breve
        {0x030A, {MarkPlace::Above, U"\u00B0\u02DA"}},   // ring
        {0x0308, {MarkPlace::Above, U"\u00A8"}},         // diaeresis
        {0x0307, {MarkPlace::Above, U"\u02D9"}},         // dot above
        {0x0304, {MarkPlace::Above, U"\u00AF"}},         // macron
        {0x030B, {MarkPlace::Above, U"\u02DD"}},         // double acute
        {0x0303, {MarkPlace::Above, U"~\u02DC"}},        // tilde
        {0x0327, {MarkPlace::Below, U"\u00B8"}},         // cedilla
        {0x0328, {MarkPlace::Below, U"\u02DB"}},         // ogonek
        {0x0326, {MarkPlace::Below, U""}},               // comma below
        {0x0323, {MarkPlace::Below, U""}},               // dot below
    };
    return kinds;
}

// Letters whose mark is a stroke through the body, which no spacing glyph holds.
bool isStroked(char32_t letter) {
    static const std::u32string stroked = U"łŁđĐħĦøØŧŦƀɨ";
    return stroked.find(letter) != std::u32string::npos;
}

}  // namespace

LetterParts partsOfLetter(char32_t letter) {
    LetterParts parts;
    const QString text = QString::fromUcs4(&letter, 1);
    parts.base = baseLetterOf(letter);
    if (parts.base == U'\0') {
        parts.why = QStringLiteral("it has no base letter");
        return parts;
    }
    // Stroked letters are checked before decomposing, as canonical decomposition leaves them
    // whole.
    if (isStroked(letter)) {
        parts.place = MarkPlace::Through;
        parts.composable = true;
        return parts;
    }
    const std::u32string decomposed = text.normalized(QString::NormalizationForm_D).toStdU32String();
    // The decomposition must be the base followed by at least one mark, as 'č' gives 'c' and
    // U+030C.
    if (decomposed.size() < 2 || decomposed.front() != parts.base) {
        parts.why = QStringLiteral("it is not a base letter and a mark");
        return parts;
    }
    bool above = false, below = false;
    for (size_t i = 1; i < decomposed.size(); ++i) {
        const auto kind = markKinds().find(decomposed[i]);
        if (kind == markKinds().end()) {
            parts.why = QStringLiteral("its mark U+%1 has no place the rule knows")
                            .arg(QString::number(uint(decomposed[i]), 16).toUpper().rightJustified(4, QLatin1Char('0')));
            return parts;
        }
        (kind->second.place == MarkPlace::Above ? above : below) = true;
        // With several marks the place is the last one's and spacingMarks stays empty: a base with
        // two marks above is composable, placed Above, with no spacing glyph.
        parts.place = kind->second.place;
        // One mark of its own kind: the font's spacing glyph can stand for it.
        if (decomposed.size() == 2) parts.spacingMarks = kind->second.spacing;
    }
    if (above && below) {
        parts.why = QStringLiteral("it has marks both above and below");
        return parts;
    }
    // The dot of 'i' or 'j' would stay under the mark, so a mark above them is refused.
    if (above && (parts.base == U'i' || parts.base == U'j')) {
        parts.why = QStringLiteral("a mark over '%1' needs a dotless base").arg(QChar(char16_t(parts.base)));
        return parts;
    }
    parts.composable = true;
    return parts;
}

int ownGlyphSlotOf(const FontModel& model, int typeface, const RenderMap& map, const OpenedCodes& opened, char32_t c) {
    if (c == U'\0' || !model.hasGlyphTable(typeface)) return 0;
    // Slots start at 1, so 0 means no glyph table or no old glyph for c; the lowest matching slot
    // wins and slots holding new letters are passed over.
    for (int slot = 1; slot <= kFileGlyphSlots; ++slot)
        if (openedCharacter(opened, map, typeface, slot) == c && !isNewLetter(opened, map, typeface, slot))
            return slot;
    return 0;
}

GreyPatch drawInRenderFont(const RenderScene& scene, const RenderSettings& settings, const QString& text) {
    const RenderQuality quality = settings.quality();
    const QFont font = fontForQuality(renderFontOf(scene, settings), quality);
    const QFontMetrics metrics(font);
    // Room on every side for marks above the ascent and below the descent.
    const int line = std::clamp(metrics.height(), 4, 200);
    const int side = std::min(4 * line, 800);
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, quality.antialias);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(line, line + metrics.ascent()), text);
    }
    GreyPatch patch(side, side);
    // White on black makes each pixel's grey the ink's strength, 0 where nothing is drawn.
    for (int y = 0; y < side; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < side; ++x) patch.set(x, y, greyOf(qRed(row[x]), qGreen(row[x]), qBlue(row[x])));
    }
    return patch;
}

RenderedMark renderedMarkOf(const RenderScene& scene, const RenderSettings& settings, char32_t letter, char32_t base,
                            MarkPlace place) {
    RenderedMark found;
    const GreyPatch accented = drawInRenderFont(scene, settings, QString::fromUcs4(&letter, 1));
    const GreyPatch drawn = drawInRenderFont(scene, settings, QString::fromUcs4(&base, 1));
    // A font may set the body of the accented letter a few columns from
    // where it sets the base letter (the stem of "ł" stands right of that of
    // "l"): the base is laid over the body where the two agree most.
    int shift = 0;
    long bestOverlap = -1;
    // Overlap sums the smaller grey of base and accented letter at shift dx; a tie goes to the
    // shift nearer 0, so equal overlap at 0 and 2 keeps 0.
    for (int dx = -4; dx <= 4; ++dx) {
        long overlap = 0;
        for (int y = 0; y < drawn.height; ++y)
            for (int x = 0; x < drawn.width; ++x) overlap += std::min(drawn.at(x, y), accented.at(x + dx, y));
        if (overlap > bestOverlap || (overlap == bestOverlap && std::abs(dx) < std::abs(shift))) {
            bestOverlap = overlap;
            shift = dx;
        }
    }
    GreyPatch plain(drawn.width, drawn.height);
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x) plain.set(x + shift, y, drawn.at(x, y));
    found.baseBox = plain.inkBox();
    // A base that draws no ink gives an empty result.
    if (found.baseBox.isEmpty()) return RenderedMark{};
    int first = 0, last = accented.height - 1;
    // The mark is looked for only above the base's top row, below its bottom row, or across its
    // rows for a stroke.
    if (place == MarkPlace::Above) last = found.baseBox.top() - 1;
    if (place == MarkPlace::Below) first = found.baseBox.bottom() + 1;
    if (place == MarkPlace::Through) {
        first = found.baseBox.top();
        last = found.baseBox.bottom();
    }
    GreyPatch mark(accented.width, accented.height);
    for (int y = std::max(0, first); y <= last && y < accented.height; ++y)
        for (int x = 0; x < accented.width; ++x)
            if (plain.at(x, y) == 0) mark.set(x, y, accented.at(x, y));
    found.markBox = mark.inkBox();
    if (found.markBox.isEmpty() || found.baseBox.isEmpty()) return RenderedMark{};
    // baseBox and markBox stay in the drawn image's coordinates, so together they tell where the
    // mark lies against the body.
    found.mark = mark.cropped(found.markBox);
    return found;
}

}  // namespace gw
