// The peak resident size of each long command on the largest font the editor
// holds (15 typefaces of 200 blocks, about 49.5 MB), against the editor's own
// bound measured in the same run: the empty window plus 1.25 times the file
// (for diff, the larger of the two files).
//
// Each rcftool command runs as a new process, as a script runs it, its peak
// taken from the kernel (wait4); the bare process (`rcftool --version`) is
// printed beside it. Then the window: the largest font opened, and "Import
// Typeface" of a tree whose every block differs, typeface after typeface; the
// window's peak after all 15, against the same bound, beside what the undo
// history holds (its own limit, 256 MB, is not the bound's).
//
// Run it alone: it measures whole processes.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>

#include "BenchSupport.h"
#include "editor/FontHistory.h"
#include "editor/TypefaceExchange.h"

#ifndef RCFTOOL_PATH
#error "bench/CMakeLists.txt defines RCFTOOL_PATH"
#endif

using namespace gw;
using namespace gw::bench;

namespace {

// The largest font; with `shifted`, every pixel one grey step on, so that
// every block differs from the plain one.
testsupport::RcfPlan largestPlan(bool shifted) {
    testsupport::RcfPlan plan = largeFontPlan(200);
    if (shifted)
        for (size_t t = 0; t < plan.typefaces.size(); ++t)
            plan.typefaces[t].pixels = [t](int block, int row, int col) {
                const uint8_t v = uint8_t((t * 31 + size_t(block) * 7 + size_t(row) * 3 + size_t(col)) % 60 + 1);
                return v;  // never "F" (70) or "G" (71)
            };
    return plan;
}

// Builds the font in a child process, so that building it leaves no trace in
// this process's peak.
bool writeFont(const QString& path, bool shifted) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const bool written = testsupport::writeFile(path, testsupport::buildRcf(largestPlan(shifted)).bytes);
        _exit(written ? 0 : 1);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct ToolRun {
    int code = -1;
    double ms = 0;
    long peakKb = 0;
};

// rcftool with `args`, as a new process, its output dropped but for the
// last run's standard error, kept in `errPath`.
QString errPath;
ToolRun rcftool(const QStringList& args) {
    std::vector<QByteArray> encoded{QByteArray(RCFTOOL_PATH)};
    for (const QString& a : args) encoded.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : encoded) argv.push_back(a.data());
    argv.push_back(nullptr);
    ToolRun run;
    const QByteArray err = errPath.isEmpty() ? QByteArray("/dev/null") : errPath.toLocal8Bit();
    std::fflush(stdout);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0) return run;
    if (child == 0) {
        if (FILE* null = std::freopen("/dev/null", "w", stdout)) (void)null;
        if (FILE* e = std::freopen(err.constData(), "w", stderr)) (void)e;
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) != child) return run;
    run.ms = msSince(start);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKb = usage.ru_maxrss;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir work;
    errPath = work.filePath(QStringLiteral("stderr.txt"));
    const QString plain = work.filePath(QStringLiteral("plain.rcf"));
    const QString shifted = work.filePath(QStringLiteral("shifted.rcf"));
    if (!writeFont(plain, false) || !writeFont(shifted, true)) {
        std::fprintf(stderr, "cannot build the largest font\n");
        return 1;
    }
    const double fileMb = QFileInfo(plain).size() / (1024.0 * 1024.0);
    const QString map = work.filePath(QStringLiteral("map.csv"));
    {
        QByteArray text = "slot,character\n";
        for (int slot = 1; slot <= 90; ++slot) text += QByteArray::number(slot) + "," + char('A' + slot % 26) + "\n";
        testsupport::writeFile(map, text);
    }
    const QString shiftedTree = work.filePath(QStringLiteral("shifted-tree"));
    if (rcftool({"export", shifted, shiftedTree}).code != 0) {
        std::fprintf(stderr, "cannot export the shifted font\n");
        return 1;
    }

    BenchApp app(argc, argv);
    auto rig = std::make_unique<WindowRig>();
    WindowRig::settle();
    const long emptyRss = procStatusKb("VmRSS");
    const double bound = emptyRss / 1024.0 + 1.25 * fileMb;

    const ToolRun bare = rcftool({"--version"});
    std::printf("largest font %.1f MB; empty window %.1f MB; bare rcftool %.1f MB; bound %.1f MB\n", fileMb,
                emptyRss / 1024.0, bare.peakKb / 1024.0, bound);

    const QString font = work.filePath(QStringLiteral("font.rcf"));
    const auto fresh = [&] {
        QFile::remove(font);
        return QFile::copy(plain, font);
    };
    struct Row {
        const char* name;
        QStringList args;
        int code;
    };
    const QString tree = work.filePath(QStringLiteral("tree"));
    const std::vector<Row> rows = {
        {"peak resident: rcftool codes 15 x 200", {"codes", font, "--map", map, "--codepage", "windows-1252"}, 0},
        {"peak resident: rcftool diff 15 x 200 (every block differs)", {"diff", font, shifted}, 1},
        {"peak resident: rcftool export 15 x 200", {"export", font, tree}, 0},
        {"peak resident: rcftool import 15 x 200 (every block differs)", {"import", font, shiftedTree}, 0},
    };
    bool ok = true;
    for (const Row& row : rows) {
        if (!fresh()) return 1;
        const ToolRun run = rcftool(row.args);
        if (run.code != row.code) {
            std::fprintf(stderr, "%s: exit %d: %s\n", row.name, run.code, readWhole(errPath).constData());
            ok = false;
            continue;
        }
        std::printf("%s: %.0f ms\n", row.name, run.ms);
        report({row.name, run.peakKb / 1024.0, "MB", "empty window", emptyRss / 1024.0, bound,
                "< empty + 1.25 x file"});
        report({std::string(row.name) + " over the bare process", run.peakKb / 1024.0, "MB", "bare rcftool",
                bare.peakKb / 1024.0});
    }

    // The window: every typeface imported from the shifted tree.
    if (!fresh() || !rig->open(font)) {
        std::fprintf(stderr, "the largest font did not open\n");
        return 1;
    }
    WindowRig::settle();
    const long openPeak = procStatusKb("VmHWM");
    Controls& ui = rig->window->controls();
    for (int t = 1; t <= 15; ++t) {
        ui.Combo1->setCurrentIndex(t - 1);
        if (!rig->window->typefaceExchange().importTypefaceFrom(shiftedTree)) {
            std::fprintf(stderr, "Import Typeface %d failed: %s\n", t, qPrintable(rig->prompter.messages.join("; ")));
            return 1;
        }
        WindowRig::settle();
    }
    const long importPeak = procStatusKb("VmHWM");
    const double historyMb = rig->window->session().history->memorySize() / (1024.0 * 1024.0);
    std::printf("window: peak after the open %.1f MB; after 15 x Import Typeface %.1f MB (%.1f MB per import), the "
                "undo history holding %.1f MB of it\n",
                openPeak / 1024.0, importPeak / 1024.0, (importPeak - openPeak) / 1024.0 / 15, historyMb);
    report({"peak resident: window, open + 15 x Import Typeface", importPeak / 1024.0, "MB", "empty window",
            emptyRss / 1024.0, bound + historyMb, "< empty + 1.25 x file + undo history"});
    report({"peak resident: window, open + 15 x Import Typeface, less the undo history",
            importPeak / 1024.0 - historyMb, "MB", "empty window", emptyRss / 1024.0, bound,
            "< empty + 1.25 x file"});
    return ok ? 0 : 1;
}
