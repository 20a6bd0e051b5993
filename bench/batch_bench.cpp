// "BATCH" over the 75 glyphs "0" to "z" of one typeface of the demo font, in
// the real window, headless, with DejaVu Sans chosen for the RenderLabel.
// Baselines from the same run: one RenderNewGlyph, and 75 renders plus 75
// "Copy Glyph" clicks made one by one, which is the work the batch repeats.

#include <QComboBox>
#include <QScrollBar>

#include "BenchSupport.h"
#include "editor/BatchRunner.h"
#include "editor/GlyphTransfer.h"
#include "model/CharacterMap.h"

using namespace gw;
using namespace gw::bench;

int main(int argc, char** argv) {
    BenchApp app(argc, argv);
    const QString path = demoFontPath();
    WindowRig rig;
    if (!rig.open(path)) {
        std::fprintf(stderr, "the demo font did not open\n");
        return 1;
    }
    rig.chooseRenderFont(20);
    Controls& ui = rig.window->controls();
    // The scan leaves the last typeface selected: the largest glyphs.
    const int typeface = ui.Combo1->currentIndex() + 1;
    WindowRig::settle();

    const double oneRender = medianPerCallMs([&] { ui.Command6->click(); }, 9);

    // The same work one glyph at a time: move (untimed), render, copy.
    double renders = 0, copies = 0;
    int glyphs = 0;
    for (int v = kFirstMappedSliderValue; v <= 90; ++v) {
        ui.HScroll1->setValue(v);
        WindowRig::settle();
        auto start = Clock::now();
        ui.Command6->click();
        renders += msSince(start);
        start = Clock::now();
        ui.Command7->click();
        copies += msSince(start);
        ++glyphs;
    }

    // Time spent in the window's event processing at the yields, as a share
    // of the batch.
    YieldHook& hook = rig.window->yieldHook();
    const YieldHook::Action windowAction = hook.action();
    double inEvents = 0;
    int actions = 0;
    hook.setAction([&] {
        const auto start = Clock::now();
        windowAction();
        inEvents += msSince(start);
        ++actions;
    });

    // Every batch starts from the font as opened.
    const Samples batch = timeRuns(
        5,
        [&] {
            ui.Command8->click();
            WindowRig::settle();
        },
        [&] {
            inEvents = 0;
            actions = 0;
            rig.open(path);
            ui.Combo1->setCurrentIndex(typeface - 1);
            rig.chooseRenderFont(20);  // each typeface has its own font, none at an open
            WindowRig::settle();
        });

    hook.setAction(windowAction);
    const double bare = renders + copies;
    std::printf("last batch: %.1f ms in the window's event processing, %d times\n", inEvents, actions);
    std::printf("typeface %d: %d glyphs; one by one: renders %.1f ms + copies %.1f ms; batches %.1f..%.1f ms\n",
                typeface, glyphs, renders, copies, batch.min(), batch.max());
    report({"batch of 75 glyphs", batch.median(), "ms", "one RenderNewGlyph", oneRender, 500});
    Figure vsBare{"batch vs 75 renders + 75 copies", batch.median(), "ms", "renders + copies", bare, 0,
                  "ratio <= 3"};
    vsBare.extraMet = bare > 0 && batch.median() / bare <= 3.0;
    report(vsBare);
    return 0;
}
