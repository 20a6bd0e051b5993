// Draws the README's picture of composed and rendered letters side by side:
//
//   compose_picture docs/compose.png
//
// The letters are made from the tests' hand-drawn pixel font (see
// tests/support/PixelFont.h): the top row composed from its own base glyphs
// and marks, the bottom row rendered whole by DejaVu Sans at the size that
// matches it (Debian: fonts-dejavu-core), each into the same cell.

#include <QFontDatabase>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

#include "edit/CaptureRenderer.h"
#include "edit/CellRules.h"
#include "edit/LetterComposer.h"
#include "edit/NewLetters.h"
#include "edit/SizeMatch.h"
#include "model/RenderMap.h"
#include "support/PixelFont.h"
#include "support/WalkedFont.h"
#include "views/RenderLabelLook.h"

using namespace gw;
using namespace gw::testsupport;

int main(int argc, char** argv) {
    // Sets the offscreen platform before the application object is built, so the picture is drawn
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: compose_picture OUT.png\n");
        return 2;
    }
    // Exits with 1 if the font family is missing, since the rendered row and the size match depend
    // on it.
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"))) {
        std::fprintf(stderr, "DejaVu Sans is not installed\n");
        return 1;
    }
    // Each letter in this string takes the next spare slot, starting at kPixelFontSpareFirst, in
    // string order.
    const QString letters = QStringLiteral("\u00C1\u010C\u00C5\u00C4\u0104\u0110\u00E1\u010D\u00E4\u0105\u00E7\u00F8");
    QString csv = QStringLiteral("slot,character\n");
    for (int i = 0; i < 26; ++i)
        csv += QStringLiteral("%1,%2\n%3,%4\n").arg(34 + i).arg(QChar('A' + i)).arg(66 + i).arg(QChar('a' + i));
    // Maps the two mark slots to their characters, so the composer can find the marks.
    csv += QStringLiteral("%1,\u00B4\n%2,\u00A8\n").arg(kPixelFontAcuteSlot).arg(kPixelFontDiaeresisSlot);
    for (int i = 0; i < letters.size(); ++i) csv += QStringLiteral("%1,%2\n").arg(kPixelFontSpareFirst + i).arg(letters[i]);
    RenderMap map;
    QString error;
    // If the CSV is rejected, the tool exits with 1 without printing the error.
    if (!RenderMap::fromCsv(csv.toUtf8(), map, error)) return 1;

    const WalkedFont font(pixelFontPlan());
    const OpenedCodes opened = OpenedCodes::of(font.model);
    const RenderScene scene = systemRenderScene();
    RenderFontChoice dejaVu;
    dejaVu.family = QStringLiteral("DejaVu Sans");
    RenderSettings settings;
    settings.font = dejaVu;
    // Finds the rendering pixel size that matches typeface 1 of the pixel font. If none is found,
    // the tool exits with 1.
    const std::optional<SizeMatch> match = matchedPixelSize(font.model, 1, map, opened, scene, settings);
    if (!match) return 1;
    // Both rows use these settings, so the composed and rendered letters are compared at the same
    // size.
    const RenderSettings matched = withPixelSize(scene, settings, match->pixelSize);

    // Each pixel is drawn as an 8 x 8 square. kGap separates cells and rows, and kLabel reserves a
    // left column for the row captions.
    constexpr int kScale = 8, kGap = 6, kLabel = 130;
    // The first spare slot's cell sets the size of every cell in both rows.
    const CellBox cell = cellBoxOfGlyph(font.model, 1, kPixelFontSpareFirst);
    const int cellW = cell.widthLess1 + 1, cellH = cell.heightLess1 + 1;
    // The width is the label plus one cell and gap per letter, plus a final gap. For example, with
    // cellW 10: 130 + 12·(80 + 6) + 6 = 1168.
    QImage picture(kLabel + letters.size() * (cellW * kScale + kGap) + kGap, 2 * (cellH * kScale + kGap) + kGap,
                   QImage::Format_RGB32);
    picture.fill(QColor(64, 64, 128));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont caption(QStringLiteral("DejaVu Sans"));
    caption.setPixelSize(18);
    painter.setFont(caption);
    const auto drawCell = [&](const Capture& capture, int column, int row) {
        const int left = kLabel + column * (cellW * kScale + kGap), top = kGap + row * (cellH * kScale + kGap);
        for (int y = 0; y < cellH; ++y)
            for (int x = 0; x < cellW; ++x) {
                const int g = capture.at(x, y);
                // Filling kScale − 1 pixels leaves a one-pixel line of background between
                // magnified pixels.
                painter.fillRect(left + x * kScale, top + y * kScale, kScale - 1, kScale - 1, QColor(g, g, g));
            }
    };
    painter.drawText(QRect(8, kGap, kLabel - 16, cellH * kScale), Qt::AlignVCenter, QStringLiteral("composed"));
    painter.drawText(QRect(8, 2 * kGap + cellH * kScale, kLabel - 16, cellH * kScale), Qt::AlignVCenter,
                     QStringLiteral("rendered"));
    for (int i = 0; i < letters.size(); ++i) {
        const int slot = kPixelFontSpareFirst + i;
        // Every letter is also rendered whole at the matched size into the same cell, to fill the
        // bottom row.
        const ComposedLetter composed = composeLetter(font.model, {1, slot, &map, &opened, scene, matched, false});
        const Capture rendered = renderCapture(scene, matched, map.text(slot), cell);
        // A letter that cannot be composed is rendered by the batch: shown so.
        if (!composed.composed) std::fprintf(stderr, "%s: %s\n", qPrintable(map.text(slot)), qPrintable(composed.why));
        // If composing fails, the top row shows the rendered capture in its place.
        drawCell(composed.composed ? composed.capture : rendered, i, 0);
        drawCell(rendered, i, 1);
    }
    painter.end();
    // The exit code is 0 only if the PNG was written to the given path.
    return picture.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
