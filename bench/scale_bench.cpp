// How the long operations grow with the font, in the real window, headless:
// fonts of 15 typefaces of 1, 10, 50 and 200 blocks (the largest the editor
// holds, about 49.5 MB) are opened with the margin scan, batched over one
// typeface, saved with the reload, exported to PNG and CSV and imported back
// (the whole font, as rcftool does). Each time is printed beside reading the
// same file whole into memory (same run).
//
// The cost per block is the marginal cost: what the 150 blocks a typeface
// from 50 to 200 add, per block, beside what the 40 from 10 to 50 add. (The
// total divided by the blocks would hide a per-block cost that grows behind
// the fixed cost of the small fonts.)
//
// Every size pays for the memory it touches, as a new process (rcftool)
// does: glibc's allocator otherwise raises its mmap threshold as buffers are
// freed (up to 32 MB), so a run at 50 blocks a typeface reuses the buffers
// the run before it freed, without a page fault, while the 49.5 MB buffers of
// 200 blocks are mapped and faulted afresh every run: a step at the
// threshold, not a cost per block, that made the marginal costs from 50 to
// 200 look two to sixteen times those from 10 to 50. The threshold is fixed
// at its default (128 KB) instead, which also stops its adjusting.
//
// At every size also the longest event-loop gap (the longest time input
// waits) during the window's open, batch, save, "Export Typeface" and
// "Import Typeface", the worst of several rounds; and for the largest font the
// longest stretch in which the progress bar does not move.

#include <QComboBox>
#include <QProgressBar>

#include <QDir>

#include "BenchSupport.h"
#include "editor/FileCommands.h"
#include "exchange/FontExchange.h"
#include "rcf/FileWriter.h"
#include "rcf/LoadedFont.h"
#include "glyph/BatchRunner.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace gw;
using namespace gw::bench;

namespace {

constexpr int kGapRounds = 3;
constexpr double kOneFrameMs = 16;

struct SizeFigures {
    int blocksPerTypeface = 0;
    qint64 bytes = 0;
    double read = 0, open = 0, batch = 0, save = 0, exportTree = 0, importTree = 0;
    // The longest event-loop gap of each window command, the worst round: on
    // the clock, and in the window thread's own time (what the code costs,
    // whatever else the machine runs).
    PassWatch::Gaps gapOpen, gapBatch, gapSave, gapExport, gapImport;
    int blocks() const { return 15 * blocksPerTypeface; }
};

// What each block from `from` to `to` adds to an operation's time.
double marginalPerBlock(const SizeFigures& from, const SizeFigures& to, double SizeFigures::*time) {
    return (to.*time - from.*time) / (to.blocks() - from.blocks());
}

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
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    BenchApp app(argc, argv);
    WindowRig rig;
    rig.chooseRenderFont(20);
    Session& session = rig.window->session();
    Controls& ui = rig.window->controls();
    WindowRig::settle();

    bool ok = true;
    double stillOpen = 0, stillSave = 0;
    const auto failed = [&](const QString& what) {
        std::fprintf(stderr, "%s: an operation failed: %s\n", qPrintable(what),
                     qPrintable(rig.prompter.messages.join("; ")));
        return 1;
    };
    const std::vector<int> blockCounts{1, 10, 50, 200};
    std::vector<SizeFigures> figures(blockCounts.size());
    QStringList paths;
    for (size_t i = 0; i < blockCounts.size(); ++i) {
        figures[i].blocksPerTypeface = blockCounts[i];
        paths << app.tempPath(QStringLiteral("scale%1.rcf").arg(blockCounts[i]));
        const QByteArray bytes = testsupport::buildRcf(largeFontPlan(blockCounts[i])).bytes;
        figures[i].bytes = bytes.size();
        testsupport::writeFile(paths.back(), bytes);
    }
    // The read, the open and the save go round after round over all four
    // sizes, so that a machine that grows slower or faster during the run
    // moves every size alike: the open's fixed cost (the window drawn while it
    // yields) varies more from one moment to the next than its blocks cost,
    // and the marginal costs subtract the medians of different sizes. A
    // first round is not timed: the first opens of a run are slower by up to
    // half (caches, the allocator's first pages). The batch runs once, in the
    // first timed round, between the open and the save.
    {
        constexpr int kRounds = 9;
        std::vector<Samples> read(blockCounts.size()), open(blockCounts.size()), batch(blockCounts.size()),
            save(blockCounts.size());
        const auto timed = [](Samples& samples, const auto& work) {
            const auto start = Clock::now();
            work();
            WindowRig::settle();
            samples.ms.push_back(msSince(start));
        };
        for (const QString& path : paths) {
            ok = rig.open(path) && session.files->saveEntireFont() && ok;
            WindowRig::settle();
        }
        for (int round = 0; round < kRounds; ++round)
            for (size_t i = 0; i < blockCounts.size(); ++i) {
                const QString& path = paths[int(i)];
                timed(read[i], [&] { readWhole(path); });
                timed(open[i], [&] { ok = rig.open(path) && ok; });
                if (round == 0) {
                    ui.Combo1->setCurrentIndex(0);
                    rig.chooseRenderFont(20);  // each typeface has its own font, none at an open
                    WindowRig::settle();
                    timed(batch[i], [&] { rig.window->batch().runBatch(); });
                }
                timed(save[i], [&] { ok = session.files->saveEntireFont() && ok; });
            }
        for (size_t i = 0; i < blockCounts.size(); ++i) {
            figures[i].read = read[i].median();
            figures[i].open = open[i].median();
            figures[i].batch = batch[i].median();
            figures[i].save = save[i].median();
        }
    }
    if (!ok) return failed(QStringLiteral("the read, open and save rounds"));

    for (size_t i = 0; i < blockCounts.size(); ++i) {
        SizeFigures& f = figures[i];
        const int blocks = f.blocksPerTypeface;
        const QString& path = paths[int(i)];
        const int treeRuns = 3;
        // Export of the whole font into PNG blocks and CSV tables (the file
        // read and walked first, as rcftool does), and the import of that tree
        // back: every image and table read and checked, the saved bytes
        // computed and compared (unchanged, so nothing is written).
        {
            const QString tree = app.tempPath(QStringLiteral("tree%1").arg(blocks));
            f.exportTree = timeRuns(treeRuns, [&] {
                               LoadedFont font;
                               QString error;
                               ok = loadFont(path, font, error) && exportFont(font, tree, error) && ok;
                           }, [&] { QDir(tree).removeRecursively(); }).median();
            FileWriter writer;
            f.importTree = timeRuns(treeRuns, [&] {
                               QString error;
                               ok = importFont(path, tree, writer, error) && ok;
                           }).median();
            QDir(tree).removeRecursively();
        }
        if (!ok) return failed(QStringLiteral("15 x %1").arg(blocks));
        std::printf("15 x %d blocks, %lld bytes: read %.1f ms, open %.1f ms, batch %.1f ms, save %.1f ms, "
                    "export %.1f ms, import %.1f ms\n",
                    blocks, static_cast<long long>(f.bytes), f.read, f.open, f.batch, f.save, f.exportTree,
                    f.importTree);

        // The longest gaps, each the worst of its rounds. The window's export
        // and import work on the first typeface, in a folder of their own.
        {
            const QString folder = app.tempPath(QStringLiteral("window%1").arg(blocks));
            rig.prompter.nextFolder = folder;
            PassWatch watch;
            const auto worst = [&](PassWatch::Gaps& gap, const auto& work) {
                const qsizetype messages = rig.prompter.messages.size();
                const PassWatch::Gaps round = watch.longestGap(work);
                gap.wallMs = std::max(gap.wallMs, round.wallMs);
                gap.cpuMs = std::max(gap.cpuMs, round.cpuMs);
                ok = ok && rig.prompter.messages.size() == messages;
                WindowRig::settle();
            };
            for (int round = 0; round < kGapRounds; ++round) {
                worst(f.gapOpen, [&] { ok = rig.open(path) && ok; });
                ui.Combo1->setCurrentIndex(0);
                rig.chooseRenderFont(20);
                WindowRig::settle();
                worst(f.gapBatch, [&] { rig.window->batch().runBatch(); });
                worst(f.gapSave, [&] { ok = session.files->saveEntireFont() && ok; });
                QDir(folder).removeRecursively();
                QDir().mkpath(folder);
                worst(f.gapExport, [&] { rig.window->action("mnuFileExport")->trigger(); });
                worst(f.gapImport, [&] { rig.window->action("mnuFileImport")->trigger(); });
            }
            QDir(folder).removeRecursively();
            if (!ok) return failed(QStringLiteral("the gaps at 15 x %1").arg(blocks));
        }
        if (blocks == 200) {
            stillOpen = longestStillShare(ui.ProgressBar1, [&] { ok = rig.open(path) && ok; });
            WindowRig::settle();
            stillSave = longestStillShare(ui.ProgressBar1, [&] { ok = session.files->saveEntireFont() && ok; });
            WindowRig::settle();
        }
        QFile::remove(path);
    }
    const std::vector<SizeFigures>& sizes = figures;
    if (!ok) return failed(QStringLiteral("the progress bar"));

    for (const SizeFigures& f : sizes) {
        const std::string n = "15 x " + std::to_string(f.blocksPerTypeface);
        const bool largest = f.blocksPerTypeface == 200;
        report({"open " + n + " with scan", f.open, "ms", "file read", f.read, largest ? 1000.0 : 0.0});
        report({"batch " + n, f.batch, "ms", "file read", f.read});
        report({"save " + n + " + reload", f.save, "ms", "file read", f.read, largest ? 1500.0 : 0.0});
        report({"export " + n + " to PNG and CSV", f.exportTree, "ms", "file read", f.read});
        report({"import " + n + " from PNG and CSV", f.importTree, "ms", "file read", f.read});
    }
    // The marginal cost per block from 50 to 200 blocks a typeface, beside the
    // same from 10 to 50.
    const SizeFigures& ten = sizes[1];
    const SizeFigures& fifty = sizes[2];
    const SizeFigures& most = sizes[3];
    for (const auto& [what, time] : {std::pair<std::string, double SizeFigures::*>{"open", &SizeFigures::open},
                                     {"save", &SizeFigures::save},
                                     {"export", &SizeFigures::exportTree},
                                     {"import", &SizeFigures::importTree}}) {
        const double high = marginalPerBlock(fifty, most, time);
        const double low = marginalPerBlock(ten, fifty, time);
        Figure perBlock{what + " per added block, 15 x 50 to 200", high, "ms", "the same, 15 x 10 to 50", low, 0,
                        "ratio <= 1.5"};
        perBlock.extraMet = high <= 1.5 * low;
        report(perBlock);
    }
    // Every gap against one frame; its baseline is the same command's gap at
    // 15 x 1, what this machine does to any command. The clock's gap first,
    // then the window thread's own time in its longest gap.
    const SizeFigures& smallest = sizes[0];
    for (const auto& [what, gap] : {std::pair<std::string, PassWatch::Gaps SizeFigures::*>{"open", &SizeFigures::gapOpen},
                                    {"batch", &SizeFigures::gapBatch},
                                    {"save", &SizeFigures::gapSave},
                                    {"export typeface", &SizeFigures::gapExport},
                                    {"import typeface", &SizeFigures::gapImport}}) {
        for (const SizeFigures& f : sizes) {
            const std::string n = " 15 x " + std::to_string(f.blocksPerTypeface);
            Figure g{"longest gap: " + what + n, (f.*gap).wallMs, "ms", "the same at 15 x 1", (smallest.*gap).wallMs,
                     0, "<= 16 ms"};
            g.extraMet = (f.*gap).wallMs <= kOneFrameMs;
            report(g);
            Figure own{"longest gap, the thread's own time: " + what + n, (f.*gap).cpuMs, "ms", "the same at 15 x 1",
                       (smallest.*gap).cpuMs, 0, "<= 16 ms"};
            own.extraMet = (f.*gap).cpuMs <= kOneFrameMs;
            report(own);
        }
    }
    report({"progress still: open 15 x 200", stillOpen, "%", "of the open", 100, 0, "-"});
    report({"progress still: save 15 x 200", stillSave, "%", "of the save", 100, 0, "-"});
    return 0;
}
