// The three pixel views of the real window, headless, after the demo font is
// open: DrawBlock (16,384 boxes, a yield before each), ShowGlyph of a glyph of
// 40 x 40 pixels, and DrawCapture over that cell.
// Baselines: a copy of the block's 16,384 bytes out of the model, and one idle
// processEvents().

#include <array>

#include <QScrollBar>

#include "BenchSupport.h"
#include "editor/ViewDrawing.h"
#include "views/PixelViews.h"

using namespace gw;
using namespace gw::bench;

namespace {

void putInt(GlyphRecord::Image& image, int offset, int32_t value) {
    for (int i = 0; i < 4; ++i) image[size_t(offset + i)] = uint8_t(uint32_t(value) >> (8 * i));
}

}  // namespace

int main(int argc, char** argv) {
    BenchApp app(argc, argv);
    WindowRig rig;
    if (!rig.open(demoFontPath())) {
        std::fprintf(stderr, "the demo font did not open\n");
        return 1;
    }
    WindowRig::settle();
    Session& session = rig.window->session();
    EditorState& state = rig.window->state();
    const int t = state.currentTypeface, b = state.currentBlock;

    std::array<uint8_t, kBlockBytes> pixels{};
    const double blockCopy = medianPerCallMs([&] { rig.model.blockPixels(t, b, pixels.data()); });
    const double idleEvents = medianPerCallMs([] { QCoreApplication::processEvents(); });

    const double block = medianPerCallMs([&] { drawBlock(session); }, 21);

    // The glyph under the slider becomes a 40 x 40 cell at the corner of block 1.
    const int slot = rig.window->controls().HScroll1->value() + 1;
    GlyphRecord::Image image = rig.model.glyph(t, slot).image();
    image[10] = 0;
    putInt(image, 14, 0);   // left
    putInt(image, 18, 0);   // top
    putInt(image, 22, 40);  // width
    putInt(image, 26, 40);  // height
    rig.model.setGlyph(t, slot, GlyphRecord(image));
    showGlyph(session);
    WindowRig::settle();
    const double glyph = medianPerCallMs([&] { showGlyph(session); }, 21);
    const double capture = medianPerCallMs([&] { drawCapture(session); }, 21);
    WindowRig::settle();

    std::printf("block %d of typeface %d; cell %d x %d\n", b, t, state.cellWidthLess1 + 1, state.cellHeightLess1 + 1);
    report({"DrawBlock", block, "ms", "block copy (16 KB)", blockCopy, 2});
    report({"ShowGlyph 40 x 40", glyph, "ms", "idle processEvents", idleEvents, 2});
    report({"DrawCapture 40 x 40", capture, "ms", "idle processEvents", idleEvents, 2});
    return 0;
}
