// Find Room on the fixture where its shortcut matters: 199 blocks inked with a
// dot every 16 pixels, then a blank one, so a 20 x 20 box is tried at every
// position of every inked block before it lands in block 200. Each try asks
// the summed-area table (four reads whatever the box's size); a search that
// looked at every pixel of every box tried would take seconds here. The
// baseline is reading every pixel of the 200 blocks once, which the search
// has to do anyway to find the ink. The target leaves room for a loaded
// machine (98.5 ms at a load of 9 on 2 cores) and none for such a search.

#include <cstdio>

#include "BenchSupport.h"
#include "edit/FindRoom.h"
#include "support/InkedBlocks.h"

using namespace gw;
using namespace gw::bench;

int main(int argc, char** argv) {
    BenchApp app(argc, argv);
    FontModel model;
    testsupport::fillInkedBlocks(model, 1);

    long long inked = 0;
    const double readAll = medianPerCallMs([&] {
        for (int block = 1; block <= 200; ++block)
            for (int row = 1; row <= kBlockSide; ++row)
                if (const uint8_t* pixels = model.blockRow(1, block, row))
                    for (int col = 1; col <= kBlockSide; ++col) inked += pixels[col] != 0;
    });
    bool placed = true;
    const Samples search = timeRuns(7, [&] {
        const RoomPlan plan = findRoom(model, {1, {190}, 20, 20});
        placed = placed && plan.placed() && plan.boxes.front().block == 200;
    });
    if (!placed) {
        std::fprintf(stderr, "Find Room did not place the box in block 200\n");
        return 1;
    }
    std::printf("(%lld inked pixels counted)\n", inked);
    const bool met = report({"Find Room: a 20 x 20 box past 199 inked blocks", search.median(), "ms",
                             "reading the 200 blocks' pixels once", readAll, 1000, "< 1000 ms"});
    return met ? 0 : 1;
}
