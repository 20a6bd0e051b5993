/*
 * Measures where a letter's ink falls against a cell's sampling corner and what a cell would cut
 * off it, and phrases both for the list. LetterCheck renders once with empty text to get the
 * scene's blank capture, then each inkBox call renders the letter over the same enlarged reach and
 * treats every pixel that differs from that blank as ink. inkCutBy compares such a box with a
 * cell, and fallbackFamily asks Qt's layout which font supplied characters the render font lacks.
 */
#include "edit/LetterInk.h"

#include <QGlyphRun>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>

#include "edit/CaptureRenderer.h"

namespace gw {

// Negative left or top mean ink before the corner and become the cut at the left and top; the
// right cut is what width exceeds the cell. Example: ink 7 wide with left -1 in a cell with
// widthLess1 4 loses 2 columns at the right and 1 at the left.
InkCut inkCutBy(const InkBox& ink, const CellBox& cell) {
    InkCut cut;
    if (!ink.inked()) return cut;
    cut.columns = std::max(0, ink.width - (cell.widthLess1 + 1));
    cut.rows = std::max(0, ink.height - (cell.heightLess1 + 1));
    cut.leftColumns = std::max(0, -ink.left);
    cut.topRows = std::max(0, -ink.top);
    return cut;
}

// The parts are joined in the order top, left, right, foot; the right and foot parts carry no edge
// name.
QString describeInkCut(int slot, const QString& text, const InkCut& cut, const CellBox& cell) {
    QStringList lost;
    const auto count = [](int n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    if (cut.topRows > 0) lost << count(cut.topRows, "row", "rows") + QStringLiteral(" at the top");
    if (cut.leftColumns > 0) lost << count(cut.leftColumns, "column", "columns") + QStringLiteral(" at the left");
    if (cut.columns > 0)
        lost << QStringLiteral("%1 %2").arg(cut.columns).arg(cut.columns == 1 ? "column" : "columns");
    if (cut.rows > 0) lost << QStringLiteral("%1 %2").arg(cut.rows).arg(cut.rows == 1 ? "row" : "rows");
    const QString what = text.isEmpty() ? QStringLiteral("Slot %1").arg(slot)
                                        : QStringLiteral("Slot %1 '%2'").arg(slot).arg(text);
    return QStringLiteral("%1 lost %2 of ink to its %3 x %4 cell")
        .arg(what, lost.join(QStringLiteral(" and ")))
        .arg(std::max(0, cell.widthLess1 + 1))
        .arg(std::max(0, cell.heightLess1 + 1));
}

LetterCheck::LetterCheck(const RenderScene& scene, const RenderSettings& settings)
    : scene_(scene), settings_(settings), own_(QRawFont::fromFont(renderFontOf(scene, settings))) {
    // The letter is looked for from kInkLookAround rows above and columns
    // left of the sampling corner to as far as a cell can reach: a mark can
    // rise above the font's ascent, and the capture draws what lies there.
    reachSettings_ = settings;
    reachSettings_.topAdjust -= kInkLookAround;
    reachSettings_.leftAdjust -= kInkLookAround;
    reach_.widthLess1 = kCaptureSide - 1;
    reach_.heightLess1 = kCaptureSide - 1;
    // The blank capture is the scene with no letter; inkBox counts only pixels that differ from
    // it, so the scene's own background never reads as ink.
    blank_ = renderCapture(scene_, reachSettings_, QString(), reach_);
}

InkBox LetterCheck::inkBox(const QString& text) const {
    const Capture drawn = renderCapture(scene_, reachSettings_, text, reach_);
    InkBox ink;
    int left = kCaptureSide, top = kCaptureSide;
    for (int x = 0; x <= reach_.widthLess1; ++x)
        for (int y = 0; y <= reach_.heightLess1; ++y)
            if (drawn.at(x, y) != blank_.at(x, y)) {
                // Capture coordinates start kInkLookAround before the corner: a differing pixel at
                // capture column 50 gives left 2 and width at least 3; one at capture row 45 gives
                // top -3.
                ink.width = std::max(ink.width, x + 1 - kInkLookAround);
                ink.height = std::max(ink.height, y + 1 - kInkLookAround);
                left = std::min(left, x - kInkLookAround);
                top = std::min(top, y - kInkLookAround);
                ink.present = true;
            }
    if (!ink.present) return InkBox{};
    ink.left = left;
    ink.top = top;
    return ink;
}

QString LetterCheck::fallbackFamily(const QString& text) const {
    bool lacking = false;
    for (const char32_t c : text.toUcs4())
        if (!own_.supportsCharacter(c)) lacking = true;
    if (!lacking) return QString();
    // Laid out as the label lays it out: the runs name the fonts Qt picked.
    QTextLayout layout(text, renderFontOf(scene_, settings_));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // The first run set in a family other than the render font's names the fallback; if every run
    // is the render font's own, no other font drew the missing characters.
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QString family = run.rawFont().familyName();
        if (family != own_.familyName()) return family;
    }
    return QStringLiteral("no installed font");
}

QString LetterCheck::describeFallback(const QString& text, const QString& drawnFrom) const {
    return QStringLiteral("%1 has no '%2'; drawn from %3").arg(own_.familyName(), text, drawnFrom);
}

}  // namespace gw
