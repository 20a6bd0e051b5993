/*
 * Finds the render-font pixel size whose "H" and "x" are as tall as the typeface's own. ownInkRows
 * measures the ink height in the typeface's recalled capture of each letter, and renderedRows
 * measures the same letter drawn in the render font. matchedPixelSize tries sizes upward from 4
 * through withPixelSize and keeps the size with the smallest summed difference; describeSizeMatch
 * turns the result into text.
 */
#include "edit/SizeMatch.h"

#include <QFontInfo>

#include <cstdlib>

#include "edit/Capture.h"
#include "edit/MarkSource.h"
#include "model/FontModel.h"

namespace gw {

namespace {

// The rows of ink of the typeface's own glyph of `c`, 0 when it has none.
int ownInkRows(const FontModel& model, int typeface, const RenderMap& map, const OpenedCodes& opened, char32_t c) {
    const int slot = ownGlyphSlotOf(model, typeface, map, opened, c);
    if (slot == 0) return 0;
    const Capture own = recallCapture(model, typeface, slot);
    int top = -1, bottom = -1;
    // Only the cell's own extent is scanned, capped at the capture side. Ink on rows 3 to 13 gives
    // 13 - 3 + 1 = 11.
    for (int y = 0; y <= own.cell.heightLess1 && y < kCaptureSide; ++y)
        for (int x = 0; x <= own.cell.widthLess1 && x < kCaptureSide; ++x)
            if (own.at(x, y) > 0) {
                if (top < 0) top = y;
                bottom = y;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

int renderedRows(const RenderScene& scene, const RenderSettings& settings, const QString& text) {
    return drawInRenderFont(scene, settings, text).inkBox().height();
}

}  // namespace

QString describeSizeMatch(int typeface, const SizeMatch& m) {
    return QStringLiteral("Typeface %1: the size that matches it is %2 px (its \"H\" %3 rows, \"x\" %4; the render "
                          "font's %5 and %6)")
        .arg(typeface)
        .arg(m.pixelSize)
        .arg(m.fontCapital)
        .arg(m.fontSmall)
        .arg(m.renderCapital)
        .arg(m.renderSmall);
}

RenderSettings withPixelSize(const RenderScene& scene, RenderSettings settings, int pixelSize) {
    if (!settings.font) {
        RenderFontChoice choice;
        const QFont label = scene.defaultFont;
        // QFontInfo gives the family the label's font actually resolved to, which the choice then
        // names.
        choice.family = QFontInfo(label).family();
        choice.bold = label.bold();
        choice.italic = label.italic();
        settings.font = choice;
    }
    settings.font->pixelSize = pixelSize;
    return settings;
}

std::optional<SizeMatch> matchedPixelSize(const FontModel& model, int typeface, const RenderMap& map,
                                          const OpenedCodes& opened, const RenderScene& scene,
                                          const RenderSettings& settings) {
    SizeMatch best;
    best.fontCapital = ownInkRows(model, typeface, map, opened, U'H');
    best.fontSmall = ownInkRows(model, typeface, map, opened, U'x');
    // A letter the typeface lacks scores 0 and is never drawn, so it adds nothing to the miss.
    if (best.fontCapital == 0 && best.fontSmall == 0) return std::nullopt;
    int bestMiss = -1;
    for (int px = 4; px <= 200; ++px) {
        const RenderSettings at = withPixelSize(scene, settings, px);
        const int capital = best.fontCapital ? renderedRows(scene, at, QStringLiteral("H")) : 0;
        const int small = best.fontSmall ? renderedRows(scene, at, QStringLiteral("x")) : 0;
        // For example, with the font's "H" at 11 rows and "x" at 8, a size that draws 12 and 8
        // misses by 1.
        const int miss = std::abs(capital - best.fontCapital) + std::abs(small - best.fontSmall);
        // The strict comparison keeps the smaller size on a tie.
        if (bestMiss < 0 || miss < bestMiss) {
            bestMiss = miss;
            best.pixelSize = px;
            best.renderCapital = capital;
            best.renderSmall = small;
        }
        // Letters only grow with the size: past the font's, nothing gets closer.
        if (capital > best.fontCapital + 2 && small > best.fontSmall + 2) break;
        // Once an exact match has been found, the first larger size that misses ends the search.
        if (bestMiss == 0 && miss > 0) break;
    }
    // No size tried drew ink for the letters that were measured.
    if (best.renderCapital == 0 && best.renderSmall == 0) return std::nullopt;
    return best;
}

}  // namespace gw
