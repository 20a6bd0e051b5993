/*
 * Draws a proof sheet: for each typeface a white caption, its text set by PreviewLine at scale 1
 * then enlarged, and rows of base-and-new-letter pairs at twice the scale. proofInputOf gathers
 * each typeface's name, map and new-letter slots. drawProofSheet sets every image first to learn
 * the sheet's size, then paints them top to bottom on black. Text and pairs both go through
 * setLine, so both show the preview's glyphs, widths and missing boxes, with new letters tinted
 * amber.
 */
#include "exchange/ProofSheet.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "edit/MappedSlots.h"
#include "edit/NewLetters.h"
#include "exchange/PreviewLine.h"
#include "maps/RenderMapChoice.h"
#include "model/FontModel.h"

namespace gw {

namespace {

constexpr int kGap = 8;              // pixels between the parts of the sheet
constexpr int kMaxLineWidth = 4096;
constexpr int kPairsPerRow = 6;  // a line is set at scale 1 into at most this width
const QRgb kCaption = qRgb(255, 255, 255);

// `text` set at scale 1 as the preview sets it, cut to what it covers, then
// each pixel made `scale` x `scale`; the new letters' pixels tinted.
QImage setLine(const FontModel& model, const ProofTypeface& part, const QString& text, int scale) {
    // Height is the tallest drawable mapped glyph plus margins; width is the most a line may take,
    // and it is trimmed below.
    const int cell = PreviewLine::cellHeight(model, part.typeface, part.map);
    QImage line(kMaxLineWidth, cell + 2 * PreviewLine::kMargin, QImage::Format_RGB32);
    const std::vector<PreviewLine::Placed> placed =
        PreviewLine::render(line, model, part.typeface, text, 1, model.hasGlyphTable(part.typeface), part.map);
    int right = PreviewLine::kMargin;
    for (const PreviewLine::Placed& p : placed) {
        right = std::max(right, p.x + p.width);
        if (p.kind != PreviewLine::Placed::Glyph || !part.newSlots.count(p.slot)) continue;
        const GlyphRecord r = model.glyph(part.typeface, p.slot);
        // The tint spans the glyph's height from the line's top and its advance across, clipped to
        // the image; the red channel is taken as the grey.
        for (int y = PreviewLine::kMargin; y < PreviewLine::kMargin + r.height() && y < line.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(line.scanLine(y));
            for (int x = p.x; x < p.x + p.width && x < line.width(); ++x) row[x] = proofTint(qRed(row[x]));
        }
    }
    // Cut at the rightmost advance plus the margin, so glyphs ending at x 90 give width 94; then
    // each pixel becomes a scale x scale square, unsmoothed.
    line = line.copy(0, 0, std::min(right + PreviewLine::kMargin, line.width()), line.height());
    return line.scaled(line.width() * scale, line.height() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

ProofInput proofInputOf(const FontModel& model, int sliderMaximum, const RenderMapChoice& maps,
                        const OpenedCodes& opened, const std::vector<int>& typefaces) {
    ProofInput input;
    for (int t : typefaces) {
        ProofTypeface part;
        part.typeface = t;
        part.name = QString::fromLatin1(model.typeface(t).name.c_str());
        part.map = maps.mapFor(model, t);
        for (int slot : newLetterSlots(opened, part.map, t, mappedSlotsInReach(part.map, 0, sliderMaximum)))
            part.newSlots.insert(slot);
        input.typefaces.push_back(part);
    }
    return input;
}

// Example: grey 200 becomes (200, 150, 50); black stays black.
QRgb proofTint(int grey) { return qRgb(grey, grey * 3 / 4, grey / 4); }

QImage drawProofSheet(const FontModel& model, const ProofInput& input) {
    // A scale of 0 draws at 1 and 20 at 8; text past kMaxProofCharacters is dropped.
    const int scale = std::clamp(input.scale, 1, kMaxProofScale);
    const QString text = input.text.left(kMaxProofCharacters);
    QFont captionFont;
    captionFont.setPixelSize(14);
    captionFont.setBold(true);
    const QFontMetrics metrics(captionFont);

    struct Part {
        QString caption;
        QImage line;
        std::vector<QImage> pairs;  // rows of at most kPairsPerRow pairs
    };
    std::vector<Part> parts;
    int width = 0, height = kGap;
    for (const ProofTypeface& t : input.typefaces) {
        Part part;
        part.caption = QStringLiteral("%1 - typeface %2 \"%3\"").arg(input.fileName).arg(t.typeface).arg(t.name);
        part.line = setLine(model, t, text, scale);
        // Each new letter after its base letter, at twice the scale, a few
        // pairs to a row so that the sheet stays as wide as a line.
        QStringList pairs;
        // newSlots is ordered, so pairs come in slot order; a letter without a base letter stands
        // alone.
        for (int slot : t.newSlots) {
            const char32_t letter = t.map.character(slot);
            const char32_t base = baseLetterOf(letter);
            if (!letter) continue;
            pairs << (base ? QString::fromUcs4(&base, 1) : QString()) + QString::fromUcs4(&letter, 1);
        }
        width = std::max({width, metrics.horizontalAdvance(part.caption) + 2 * kGap, part.line.width() + 2 * kGap});
        height += metrics.height() + kGap + part.line.height() + kGap;
        // Eight new letters at six pairs a row give two rows, of six and two pairs, each pair two
        // spaces apart.
        for (qsizetype i = 0; i < pairs.size(); i += kPairsPerRow) {
            part.pairs.push_back(setLine(model, t, pairs.mid(i, kPairsPerRow).join(QStringLiteral("  ")), 2 * scale));
            width = std::max(width, part.pairs.back().width() + 2 * kGap);
            height += part.pairs.back().height() + kGap;
        }
        parts.push_back(part);
    }
    // Width is at least 1 so a proof with no typefaces still gives a non-null image.
    QImage sheet(std::max(width, 1), height, QImage::Format_RGB32);
    sheet.fill(qRgb(0, 0, 0));
    QPainter painter(&sheet);
    painter.setFont(captionFont);
    painter.setPen(QColor::fromRgb(kCaption));
    int y = kGap;
    for (const Part& part : parts) {
        // The caption's box leaves kGap on each side, which the width measured above already
        // allows for.
        painter.drawText(QRect(kGap, y, width - 2 * kGap, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         part.caption);
        y += metrics.height() + kGap;
        painter.drawImage(kGap, y, part.line);
        y += part.line.height() + kGap;
        for (const QImage& row : part.pairs) {
            painter.drawImage(kGap, y, row);
            y += row.height() + kGap;
        }
    }
    painter.end();
    return sheet;
}

}  // namespace gw
