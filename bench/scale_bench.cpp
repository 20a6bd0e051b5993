// How the long operations grow with the font, in the real window, headless:
// fonts of 15 typefaces of 1, 10, 50 and 200 blocks (the largest the editor
// holds, about 49.5 MB) are opened with the margin scan, batched over one
// typeface and saved with the reload. Each time is printed beside reading the
// same file whole into memory (same run), and divided by the font's blocks to
// show the cost per block, which should not grow with the font.
// For the largest font also: the longest event-loop gap during each operation
// (beside the same for the smallest font, in the same run), and the longest
// stretch in which the progress bar does not move.

#include <QComboBox>
#include <QProgressBar>

#include <QDir>

#include "BenchSupport.h"
#include "editor/FileCommands.h"
#include "exchange/FontExchange.h"
#include "rcf/FileWriter.h"
#include "rcf/LoadedFont.h"
#include "glyph/BatchRunner.h"

using namespace gw;
using namespace gw::bench;

namespace {

struct SizeFigures {
    int blocksPerTypeface = 0;
    qint64 bytes = 0;
    double read = 0, open = 0, batch = 0, save = 0, exportTree = 0, importTree = 0;
    int blocks() const { return 15 * blocksPerTypeface; }
};

// The longest time the progress bar stands still while `work` runs, as a
// share of the whole time (the start and the end count as moves).
template <typename Work>
double longestStillShare(QProgressBar* bar, Work&& work) {
    Clock::time_point last = Clock::now();
    const Clock::time_point start = last;
    double longest = 0;
    const auto moved = [&] {
        const auto now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    };
    const QMetaObject::Connection c = QObject::connect(bar, &QProgressBar::valueChanged, moved);
    work();
    moved();
    QObject::disconnect(c);
    const double total = msSince(start);
    return total > 0 ? 100 * longest / total : 0;
}

}  // namespace

int main(int argc, char** argv) {
    BenchApp app(argc, argv);
    WindowRig rig;
    rig.chooseRenderFont(20);
    Session& session = rig.window->session();
    Controls& ui = rig.window->controls();
    WindowRig::settle();

    bool ok = true;
    std::vector<SizeFigures> sizes;
    double gapOpen = 0, gapBatch = 0, gapSave = 0, stillOpen = 0, stillSave = 0;
    double smallGapOpen = 0, smallGapBatch = 0, smallGapSave = 0;
    for (int blocks : {1, 10, 50, 200}) {
        SizeFigures f;
        f.blocksPerTypeface = blocks;
        const QString path = app.tempPath(QStringLiteral("scale%1.rcf").arg(blocks));
        {
            const QByteArray bytes = testsupport::buildRcf(largeFontPlan(blocks)).bytes;
            f.bytes = bytes.size();
            testsupport::writeFile(path, bytes);
        }
        const int runs = blocks >= 200 ? 2 : 3;
        f.read = timeRuns(runs, [&] { readWhole(path); }).median();
        f.open = timeRuns(runs, [&] {
                     ok = rig.open(path) && ok;
                     WindowRig::settle();
                 }).median();
        ui.Combo1->setCurrentIndex(0);
        f.batch = timeRuns(1, [&] {
                      rig.window->batch().runBatch();
                      WindowRig::settle();
                  }).median();
        f.save = timeRuns(runs, [&] {
                     ok = session.files->saveEntireFont() && ok;
                     WindowRig::settle();
                 }).median();
        // Export of the whole font into PNG blocks and CSV tables (the file
        // read and walked first, as rcftool does), and the import of that tree
        // back: every image and table read and checked, the saved bytes
        // computed and compared (unchanged, so nothing is written).
        {
            const QString tree = app.tempPath(QStringLiteral("tree%1").arg(blocks));
            f.exportTree = timeRuns(1, [&] {
                               LoadedFont font;
                               QString error;
                               ok = loadFont(path, font, error) && exportFont(font, tree, error) && ok;
                           }).median();
            FileWriter writer;
            f.importTree = timeRuns(1, [&] {
                               QString error;
                               ok = importFont(path, tree, writer, error) && ok;
                           }).median();
            QDir(tree).removeRecursively();
        }
        if (!ok) {
            std::fprintf(stderr, "15 x %d: an operation failed: %s\n", blocks,
                         qPrintable(rig.prompter.messages.join("; ")));
            return 1;
        }
        std::printf("15 x %d blocks, %lld bytes: read %.1f ms, open %.1f ms, batch %.1f ms, save %.1f ms, "
                    "export %.1f ms, import %.1f ms\n",
                    blocks, static_cast<long long>(f.bytes), f.read, f.open, f.batch, f.save, f.exportTree,
                    f.importTree);

        // The longest gaps: of the smallest font as the baseline (what this
        // busy machine does to any operation), and of the largest.
        if (blocks == 1 || blocks == 200) {
            double& open = blocks == 1 ? smallGapOpen : gapOpen;
            double& batch = blocks == 1 ? smallGapBatch : gapBatch;
            double& save = blocks == 1 ? smallGapSave : gapSave;
            TickWatch watch;
            for (int round = 0; round < 2; ++round) {  // the better of two rounds
                const double o = watch.longestGap([&] { ok = rig.open(path) && ok; });
                WindowRig::settle();
                ui.Combo1->setCurrentIndex(0);
                const double b = watch.longestGap([&] { rig.window->batch().runBatch(); });
                WindowRig::settle();
                const double v = watch.longestGap([&] { ok = session.files->saveEntireFont() && ok; });
                WindowRig::settle();
                open = round == 0 ? o : std::min(open, o);
                batch = round == 0 ? b : std::min(batch, b);
                save = round == 0 ? v : std::min(save, v);
            }
        }
        if (blocks == 200) {
            stillOpen = longestStillShare(ui.ProgressBar1, [&] { ok = rig.open(path) && ok; });
            WindowRig::settle();
            stillSave = longestStillShare(ui.ProgressBar1, [&] { ok = session.files->saveEntireFont() && ok; });
            WindowRig::settle();
        }
        QFile::remove(path);
        sizes.push_back(f);
    }
    if (!ok) {
        std::fprintf(stderr, "an operation failed: %s\n", qPrintable(rig.prompter.messages.join("; ")));
        return 1;
    }

    for (const SizeFigures& f : sizes) {
        const std::string n = "15 x " + std::to_string(f.blocksPerTypeface);
        const bool largest = f.blocksPerTypeface == 200;
        report({"open " + n + " with scan", f.open, "ms", "file read", f.read, largest ? 1000.0 : 0.0});
        report({"batch " + n, f.batch, "ms", "file read", f.read});
        report({"save " + n + " + reload", f.save, "ms", "file read", f.read, largest ? 1500.0 : 0.0});
        report({"export " + n + " to PNG and CSV", f.exportTree, "ms", "file read", f.read});
        report({"import " + n + " from PNG and CSV", f.importTree, "ms", "file read", f.read});
    }
    // The cost per block at 200 blocks a typeface against 10.
    const SizeFigures& ten = sizes[1];
    const SizeFigures& most = sizes[3];
    for (const auto& [what, at10, at200] :
         {std::tuple<std::string, double, double>{"open", ten.open, most.open},
          std::tuple<std::string, double, double>{"save", ten.save, most.save},
          std::tuple<std::string, double, double>{"export", ten.exportTree, most.exportTree},
          std::tuple<std::string, double, double>{"import", ten.importTree, most.importTree}}) {
        Figure perBlock{what + " per block, 15 x 200", at200 / most.blocks(), "ms", "per block at 15 x 10",
                        at10 / ten.blocks(), 0, "ratio <= 1.5"};
        perBlock.extraMet = at200 / most.blocks() <= 1.5 * at10 / ten.blocks();
        report(perBlock);
    }
    report({"longest gap: open 15 x 200", gapOpen, "ms", "the same at 15 x 1", smallGapOpen, 50});
    report({"longest gap: batch 15 x 200", gapBatch, "ms", "the same at 15 x 1", smallGapBatch, 50});
    report({"longest gap: save 15 x 200", gapSave, "ms", "the same at 15 x 1", smallGapSave, 50});
    report({"progress still: open 15 x 200", stillOpen, "%", "of the open", 100, 0, "-"});
    report({"progress still: save 15 x 200", stillSave, "%", "of the save", 100, 0, "-"});
    return 0;
}
