// Peak resident size of a fresh process once the demo font is open in the
// real window, headless. Baseline: the resident size of the same process with
// the empty window shown, before opening. Run it alone: it measures the whole
// process.

#include "BenchSupport.h"

using namespace gw;
using namespace gw::bench;

int main(int argc, char** argv) {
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
                emptyRss / 1024.0, rss / 1024.0, peak / 1024.0, rig.model.allocatedPixelBlocks());
    report({"peak resident after open", peak / 1024.0, "MB", "empty window", emptyRss / 1024.0, 100});
    return 0;
}
