// The preview line of the real window, headless, after the demo font is open:
// setting 60 characters in the largest typeface at 2x (the most pixels a
// redraw writes), 60 characters that have no glyph (every box an outline),
// and the same 60 characters at 1x. Each is timed as the window runs it on a
// change: drawPreview() reads the controls and sets the line into its image.
// Baseline: filling the preview's image once, black, which every redraw does
// first; and one idle processEvents().

#include <QComboBox>
#include <QLineEdit>

#include "BenchSupport.h"
#include "editor/ViewDrawing.h"
#include "views/PreviewView.h"

using namespace gw;
using namespace gw::bench;

int main(int argc, char** argv) {
    BenchApp app(argc, argv);
    WindowRig rig;
    if (!rig.open(demoFontPath())) {
        std::fprintf(stderr, "the demo font did not open\n");
        return 1;
    }
    WindowRig::settle();
    Session& session = rig.window->session();
    Controls& ui = rig.window->controls();

    // The typeface with the tallest glyphs.
    int largest = 1, tallest = 0;
    for (int t = 1; t <= ui.Combo1->count(); ++t) {
        const int h = PreviewLine::cellHeight(rig.model, t);
        if (h > tallest) tallest = h, largest = t;
    }
    ui.Combo1->setCurrentIndex(largest - 1);
    WindowRig::settle();

    const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789 AbCdE");
    const QString missing(60, QChar('~'));
    ui.PreviewText->setText(text);

    QImage blank(ui.Preview->image().size(), QImage::Format_RGB32);
    const double fill = medianPerCallMs([&] { blank.fill(qRgb(0, 0, 0)); });
    const double idleEvents = medianPerCallMs([] { QCoreApplication::processEvents(); });

    const auto measure = [&](const QString& line, int scaleIndex) {
        ui.PreviewScale->setCurrentIndex(scaleIndex);
        ui.PreviewText->setText(line);
        WindowRig::settle();
        const double median = medianPerCallMs([&] { drawPreview(session); }, 31);
        // The slowest of many single redraws, for the "never more than" bound.
        const Samples single = timeRuns(400, [&] { drawPreview(session); });
        WindowRig::settle();
        return std::make_pair(median, single.max());
    };
    const auto [glyphs2, glyphs2Max] = measure(text, 1);
    const auto [missing2, missing2Max] = measure(missing, 1);
    const auto [glyphs1, glyphs1Max] = measure(text, 0);

    std::printf("typeface %d (tallest glyph %d px), %lld characters, image %d x %d\n", largest, tallest,
                static_cast<long long>(text.size()), blank.width(), blank.height());
    report({"preview redraw, 60 glyphs at 2x", glyphs2, "ms", "filling the preview image", fill, 2});
    report({"preview redraw, 60 glyphs at 2x, slowest of 400", glyphs2Max, "ms", "filling the preview image", fill, 2});
    report({"preview redraw, 60 missing at 2x", missing2, "ms", "filling the preview image", fill, 2});
    report({"preview redraw, 60 missing at 2x, slowest of 400", missing2Max, "ms", "filling the preview image", fill, 2});
    report({"preview redraw, 60 glyphs at 1x", glyphs1, "ms", "idle processEvents", idleEvents, 2});
    report({"preview redraw, 60 glyphs at 1x, slowest of 400", glyphs1Max, "ms", "idle processEvents", idleEvents, 2});
    return 0;
}
