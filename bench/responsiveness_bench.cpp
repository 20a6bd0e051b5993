// How long the window goes without running its events during the long
// operations: a QTimer ticks every 10 ms while the demo font is opened (with
// its margin scan), batched and saved, and the longest stretch without a tick
// is reported, counting from the start of each operation to its end.
// Baseline: the timer's own interval.

#include <QComboBox>

#include "BenchSupport.h"
#include "editor/FileCommands.h"
#include "editor/BatchRunner.h"

using namespace gw;
using namespace gw::bench;

int main(int argc, char** argv) {
    BenchApp app(argc, argv);
    const QString path = app.tempPath(QStringLiteral("demo.rcf"));
    if (!QFile::copy(demoFontPath(), path)) return 1;
    WindowRig rig;
    rig.chooseRenderFont(20);
    Session& session = rig.window->session();
    TickWatch watch;
    WindowRig::settle();

    bool ok = true;
    double open = 0, batch = 0, save = 0;
    // Three rounds; the worst of each operation counts.
    for (int round = 0; round < 3; ++round) {
        open = std::max(open, watch.longestGap([&] { ok = rig.open(path) && ok; }));
        std::printf("open: %d ticks\n", watch.ticks());
        rig.chooseRenderFont(20);  // each typeface has its own font, none at an open
        WindowRig::settle();
        batch = std::max(batch, watch.longestGap([&] { rig.window->controls().Command8->click(); }));
        std::printf("batch: %d ticks\n", watch.ticks());
        WindowRig::settle();
        save = std::max(save, watch.longestGap([&] { ok = session.files->saveEntireFont() && ok; }));
        std::printf("save: %d ticks\n", watch.ticks());
        WindowRig::settle();
    }
    if (!ok) {
        std::fprintf(stderr, "an operation failed: %s\n", qPrintable(rig.prompter.messages.join("; ")));
        return 1;
    }
    report({"longest gap: open with scan", open, "ms", "timer interval", 10, 50});
    report({"longest gap: batch", batch, "ms", "timer interval", 10, 50});
    report({"longest gap: save + reload", save, "ms", "timer interval", 10, 50});
    return 0;
}
