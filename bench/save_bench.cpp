// File, "&Save Entire Font" of the demo font in the real window, headless: the
// target read back and checked, every block and the glyph widths written into
// a new copy that replaces the file, and the file walked again.
// Baseline: copying the file with QFile::copy.

#include "BenchSupport.h"
#include "editor/FileCommands.h"

using namespace gw;
using namespace gw::bench;

int main(int argc, char** argv) {
    BenchApp app(argc, argv);
    const QString path = app.tempPath(QStringLiteral("demo.rcf"));
    const QString copyPath = app.tempPath(QStringLiteral("copy.rcf"));
    if (!QFile::copy(demoFontPath(), path)) {
        std::fprintf(stderr, "cannot copy the demo font\n");
        return 1;
    }
    const Samples copy = timeRuns(
        21, [&] { QFile::copy(path, copyPath); }, [&] { QFile::remove(copyPath); });

    WindowRig rig;
    if (!rig.open(path)) {
        std::fprintf(stderr, "the demo font did not open\n");
        return 1;
    }
    WindowRig::settle();
    bool ok = true;
    const Samples save = timeRuns(9, [&] {
        ok = rig.window->session().files->saveEntireFont() && ok;
        WindowRig::settle();
    });
    if (!ok) {
        std::fprintf(stderr, "a save failed: %s\n", qPrintable(rig.prompter.messages.join("; ")));
        return 1;
    }
    if (readWhole(path) != readWhole(demoFontPath()))
        std::printf("note: the saved file differs from demo.rcf (an unchanged font should save unchanged)\n");
    std::printf("saves %.1f..%.1f ms\n", save.min(), save.max());
    report({"save entire font + reload", save.median(), "ms", "QFile::copy", copy.median(), 100});
    return 0;
}
