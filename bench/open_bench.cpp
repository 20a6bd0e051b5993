// Opening the demo font through File, "&Open..." in the real window, headless:
// validation, the walk into the window, the first glyph's layout and render,
// and the margin scan over every typeface, up to the window's repaint.
// Baseline: the plain walk of the same bytes, with no window behind it.
// The same for a large font (15 typefaces of 10 blocks), for reading the cost
// per block and per typeface.

#include <QComboBox>

#include "BenchSupport.h"
#include "model/CharacterMap.h"
#include "support/RcfBuilder.h"
#include "support/ValidatedWalk.h"

using namespace gw;
using namespace gw::bench;

int main(int argc, char** argv) {
    BenchApp app(argc, argv);
    const QString path = demoFontPath();
    const QByteArray bytes = readWhole(path);
    if (bytes.isEmpty()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }

    FontModel plainModel;
    QuietWalkCallbacks quiet;
    const double walk = medianPerCallMs([&] { testsupport::validateAndWalk(viewOf(bytes), plainModel, quiet); });

    WindowRig rig;
    bool ok = true;
    // The first open also creates the model's blocks and the window's lists;
    // every later one finds them.
    const Samples first = timeRuns(1, [&] {
        ok = rig.open(path) && ok;
        WindowRig::settle();
    });
    const Samples again = timeRuns(7, [&] {
        ok = rig.open(path) && ok;
        WindowRig::settle();
    });
    if (!ok) {
        std::fprintf(stderr, "the demo font did not open: %s\n", qPrintable(rig.prompter.messages.join("; ")));
        return 1;
    }
    const int typefaces = rig.window->controls().Combo1->count();
    const int glyphs = typefaces * (90 - kFirstMappedSliderValue + 1);

    std::printf("demo.rcf: %lld bytes, %d typefaces, %d glyphs scanned per open; first open %.1f ms, "
                "later opens %.1f..%.1f ms\n",
                static_cast<long long>(bytes.size()), typefaces, glyphs, first.median(), again.min(),
                again.max());
    report({"open demo.rcf with scan", again.median(), "ms", "plain walk", walk, 300});
    report({"open, per scanned glyph", again.median() / glyphs, "ms", "plain walk / glyph", walk / glyphs, 0,
            "(" + std::to_string(glyphs) + " glyphs)"});

    // The large font: 150 blocks, 15 x 75 glyphs scanned.
    testsupport::RcfPlan plan;
    plan.fontName = "Benchmark Font";
    for (int t = 1; t <= 15; ++t)
        plan.typefaces.push_back(testsupport::typeface("Typeface " + std::to_string(t), "details", 10, true));
    const QByteArray large = testsupport::buildRcf(plan).bytes;
    const QString largePath = app.tempPath(QStringLiteral("large.rcf"));
    testsupport::writeFile(largePath, large);
    FontModel largeModel;
    const double largeWalk = medianPerCallMs([&] { testsupport::validateAndWalk(viewOf(large), largeModel, quiet); }, 9);
    const Samples largeOpen = timeRuns(3, [&] {
        ok = rig.open(largePath) && ok;
        WindowRig::settle();
    });
    if (!ok) {
        std::fprintf(stderr, "the large font did not open: %s\n", qPrintable(rig.prompter.messages.join("; ")));
        return 1;
    }
    std::printf("large font: %lld bytes, 15 typefaces of 10 blocks, %d glyphs scanned\n",
                static_cast<long long>(large.size()), 15 * 75);
    report({"open 15 x 10 font with scan", largeOpen.median(), "ms", "plain walk", largeWalk});
    return 0;
}
