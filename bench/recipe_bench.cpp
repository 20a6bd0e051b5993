// A whole-font build from a recipe: `rcftool render FONT --recipe FILE` over
// the largest font the editor holds (15 typefaces of 200 blocks, about 49.5
// MB), every typeface with the default range boxes, against what the window
// does for the same font and settings in the same run: File, "&Open..." (with
// its margin scan), "Choose Font" and "BATCH" on each of the 15 typefaces, and
// "&Save Entire Font". The two must write the same bytes (checked). Also the
// render's peak resident size (the rcftool process's, from the kernel)
// against the editor's own bound: the empty window plus 1.25 times the file.
//
// rcftool runs as a new process each round, as a script runs it; the window
// rounds and the rcftool rounds alternate, so a machine that drifts during the
// run moves both alike.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>

#include "BenchSupport.h"
#include "editor/FileCommands.h"
#include "editor/BatchRunner.h"

#ifndef RCFTOOL_PATH
#error "bench/CMakeLists.txt defines RCFTOOL_PATH"
#endif

using namespace gw;
using namespace gw::bench;

namespace {

constexpr float kPoints = 20;
constexpr int kRounds = 5;

// Builds the largest font into `path` in a child process, so that building it
// leaves no trace in this process's peak.
bool writeLargestFont(const QString& path) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const bool written = testsupport::writeFile(path, testsupport::buildRcf(largeFontPlan(200)).bytes);
        _exit(written ? 0 : 1);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct ToolRun {
    bool ok = false;
    double ms = 0;
    long peakKb = 0;  // the child's maximum resident size
};

// rcftool render FONT --recipe RECIPE, as a new process, its output dropped.
ToolRun runRecipe(const QString& font, const QString& recipe) {
    const QByteArray tool = QByteArray(RCFTOOL_PATH), f = font.toLocal8Bit(), r = recipe.toLocal8Bit();
    ToolRun run;
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0) return run;
    if (child == 0) {
        if (FILE* null = std::freopen("/dev/null", "w", stdout)) (void)null;
        if (FILE* null = std::freopen("/dev/null", "w", stderr)) (void)null;
        execl(tool.constData(), tool.constData(), "render", f.constData(), "--recipe", r.constData(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) != child) return run;
    run.ms = msSince(start);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakKb = usage.ru_maxrss;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir work;
    const QString pristine = work.filePath(QStringLiteral("largest.rcf"));
    if (!writeLargestFont(pristine)) {
        std::fprintf(stderr, "cannot build the largest font\n");
        return 1;
    }
    const double fileMb = QFileInfo(pristine).size() / (1024.0 * 1024.0);
    const QString recipe = work.filePath(QStringLiteral("build.ini"));
    {
        QByteArray text;
        for (int t = 1; t <= 15; ++t)
            text += QStringLiteral("[typeface %1]\nfamily = DejaVu Sans\nsize = %2\n\n").arg(t).arg(kPoints).toUtf8();
        testsupport::writeFile(recipe, text);
    }

    BenchApp app(argc, argv);
    WindowRig rig;
    WindowRig::settle();
    const long emptyRss = procStatusKb("VmRSS");
    Controls& ui = rig.window->controls();

    const QString windowFont = work.filePath(QStringLiteral("window.rcf"));
    const QString toolFont = work.filePath(QStringLiteral("tool.rcf"));
    const auto fresh = [&](const QString& path) {
        QFile::remove(path);
        return QFile::copy(pristine, path);
    };
    // The window, as a translator works: open, then each typeface picked,
    // its font chosen and batched, then one save.
    const auto windowBuild = [&] {
        if (!rig.open(windowFont)) return false;
        for (int t = 1; t <= 15; ++t) {
            ui.Combo1->setCurrentIndex(t - 1);
            rig.chooseRenderFont(kPoints);
            const int refusals = int(rig.prompter.messages.size());
            ui.Command8->click();  // BATCH
            if (rig.prompter.messages.size() != refusals) return false;
        }
        const bool saved = rig.window->session().files->saveEntireFont();
        WindowRig::settle();
        return saved;
    };

    Samples windowMs, toolMs;
    long toolPeakKb = 0;
    bool same = true;
    // One untimed round of each first: the first runs of a process are slower.
    for (int round = -1; round < kRounds; ++round) {
        if (!fresh(windowFont) || !fresh(toolFont)) {
            std::fprintf(stderr, "cannot copy the font\n");
            return 1;
        }
        const auto start = Clock::now();
        if (!windowBuild()) {
            std::fprintf(stderr, "the window's build failed: %s\n", qPrintable(rig.prompter.messages.join("; ")));
            return 1;
        }
        const double window = msSince(start);
        const ToolRun tool = runRecipe(toolFont, recipe);
        if (!tool.ok) {
            std::fprintf(stderr, "rcftool render --recipe failed\n");
            return 1;
        }
        same = same && readWhole(toolFont) == readWhole(windowFont);
        if (round < 0) continue;
        windowMs.ms.push_back(window);
        toolMs.ms.push_back(tool.ms);
        toolPeakKb = std::max(toolPeakKb, tool.peakKb);
    }
    if (!same) {
        std::fprintf(stderr, "rcftool and the window wrote different bytes\n");
        return 1;
    }
    std::printf("largest font, %.1f MB: rcftool render --recipe %.0f ms (%.0f to %.0f), the window's open, 15 "
                "batches and save %.0f ms (%.0f to %.0f); the same bytes; rcftool's peak %.1f MB\n",
                fileMb, toolMs.median(), toolMs.min(), toolMs.max(), windowMs.median(), windowMs.min(),
                windowMs.max(), toolPeakKb / 1024.0);
    Figure time{"whole-font render 15 x 200 (recipe)", toolMs.median(), "ms", "window: open + 15 batches + save",
                windowMs.median(), 0, "<= 1.5x the window"};
    time.extraMet = toolMs.median() <= 1.5 * windowMs.median();
    report(time);
    const double bound = emptyRss / 1024.0 + 1.25 * fileMb;
    report({"peak resident: recipe render 15 x 200", toolPeakKb / 1024.0, "MB", "empty window", emptyRss / 1024.0,
            bound, "< empty + 1.25 x file"});
    return 0;
}
