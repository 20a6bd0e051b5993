// Peak resident size (VmHWM) of a fresh process once a font is open in the
// real window, headless. Baseline: the resident size of the same process with
// the empty window shown, before opening. First the demo font; then the
// largest font the editor holds (15 typefaces of 200 blocks), opened and
// saved, against the empty window plus 1.25 times its file size. Run it alone:
// it measures the whole process.

#include <sys/wait.h>
#include <unistd.h>

#include "BenchSupport.h"
#include <QFileInfo>

#include "editor/FileCommands.h"
#include "support/ModelEdits.h"

using namespace gw;
using namespace gw::bench;
using gw::testsupport::allocatedPixelBlocks;

namespace {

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

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir fonts;
    const QString largePath = fonts.filePath(QStringLiteral("largest.rcf"));
    if (!writeLargestFont(largePath)) {
        std::fprintf(stderr, "cannot build the largest font\n");
        return 1;
    }
    const double largeMb = QFileInfo(largePath).size() / (1024.0 * 1024.0);

    BenchApp app(argc, argv);
    WindowRig rig;
    WindowRig::settle();
    const long emptyRss = procStatusKb("VmRSS");
    if (!rig.open(demoFontPath())) {
        std::fprintf(stderr, "the demo font did not open\n");
        return 1;
    }
    WindowRig::settle();
    const long peak = procStatusKb("VmHWM");
    const long rss = procStatusKb("VmRSS");
    if (emptyRss < 0 || peak < 0) {
        std::fprintf(stderr, "no /proc/self/status\n");
        return 1;
    }
    std::printf("resident: empty window %.1f MB, after the open %.1f MB, peak %.1f MB; %zu pixel blocks held\n",
                emptyRss / 1024.0, rss / 1024.0, peak / 1024.0, allocatedPixelBlocks(rig.model));
    report({"peak resident after open", peak / 1024.0, "MB", "empty window", emptyRss / 1024.0, 100});

    // The largest font: the model then holds about as much as the file.
    if (!rig.open(largePath)) {
        std::fprintf(stderr, "the largest font did not open: %s\n", qPrintable(rig.prompter.messages.join("; ")));
        return 1;
    }
    WindowRig::settle();
    const long largePeak = procStatusKb("VmHWM");
    const bool saved = rig.window->session().files->saveEntireFont();
    WindowRig::settle();
    const long savePeak = procStatusKb("VmHWM");
    if (!saved) {
        std::fprintf(stderr, "the largest font did not save: %s\n", qPrintable(rig.prompter.messages.join("; ")));
        return 1;
    }
    const double bound = emptyRss / 1024.0 + 1.25 * largeMb;
    std::printf("largest font: %.1f MB file, %zu pixel blocks held; peak after the open %.1f MB, after the save "
                "%.1f MB; bound %.1f MB\n",
                largeMb, allocatedPixelBlocks(rig.model), largePeak / 1024.0, savePeak / 1024.0, bound);
    report({"peak resident: open 15 x 200", largePeak / 1024.0, "MB", "empty window", emptyRss / 1024.0, bound,
            "< empty + 1.25 x file"});
    // The save may add the temporary file's write buffers: 1 MB is plenty.
    report({"peak resident: + save 15 x 200", savePeak / 1024.0, "MB", "empty window", emptyRss / 1024.0,
            bound + 1, "< that + 1 MB"});
    return 0;
}
