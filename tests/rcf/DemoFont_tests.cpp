/*
 * Walks the demo font once for the whole suite into a FontModel, while RecordingCallbacks logs the
 * typeface names and the status lines. The tests check that validation accepts the layout, that
 * each typeface's block count matches it, and that every glyph the editor can render sits inside
 * its block. Each such glyph must also keep the same empty right margin as that typeface's "0".
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/FontModel.h"
#include "rcf/RcfLayout.h"
#include "rcf/RcfWalker.h"
#include "support/Samples.h"
#include "support/RcfBuilder.h"
#include "support/RecordingCallbacks.h"

namespace gw {
namespace {

using testsupport::RecordingCallbacks;

using testsupport::demoFontPath;

// The editor's right margin of a glyph cell: empty columns right of the last
// inked one, or -1 for a cell without ink.
int rightMargin(const FontModel& model, int t, const GlyphRecord& g) {
    // The record's block number stays below blockCount, and pixel is given it plus one.
    const int block = g.blockNumber() + 1;
    // Scans columns from the cell's right edge leftwards; the first column with ink gives the
    // margin. For example, with left 2 and width 8, ink first found at column 9 gives 2 + 8 - 9 =
    // 1.
    for (int col = g.left() + g.width(); col > g.left(); --col)
        for (int row = g.top() + 1; row <= g.top() + g.height(); ++row)
            if (model.pixel(t, block, row, col) > 0) return g.left() + g.width() - col;
    return -1;
}

class DemoFont : public ::testing::Test {
protected:
    // The font is read and walked once, into static state shared by every test. An empty read
    // skips the walk, so SetUp fails each test with the path instead.
    static void SetUpTestSuite() {
        bytes_ = new QByteArray(testsupport::readFile(demoFontPath()));
        model_ = new FontModel;
        callbacks_ = new RecordingCallbacks;
        if (!bytes_->isEmpty()) walkRcf(view(), *model_, *callbacks_);
    }
    static void TearDownTestSuite() {
        delete callbacks_;
        delete model_;
        delete bytes_;
    }
    void SetUp() override { ASSERT_FALSE(bytes_->isEmpty()) << "cannot read " << demoFontPath().toStdString(); }

    static ByteView view() {
        return ByteView{reinterpret_cast<const uint8_t*>(bytes_->constData()), size_t(bytes_->size())};
    }

    static QByteArray* bytes_;
    static FontModel* model_;
    static RecordingCallbacks* callbacks_;
};

QByteArray* DemoFont::bytes_ = nullptr;
FontModel* DemoFont::model_ = nullptr;
RecordingCallbacks* DemoFont::callbacks_ = nullptr;

TEST_F(DemoFont, IsAcceptedAndWalksAsThreeTypefacesWithGlyphTables) {
    const ValidationResult checked = validateRcf(view());
    ASSERT_TRUE(checked.ok) << checked.message;
    EXPECT_EQ(checked.layout.charCount, 100);
    ASSERT_EQ(checked.layout.typefaces.size(), 3u);
    for (const TypefaceLayout& t : checked.layout.typefaces) EXPECT_TRUE(t.hasGlyphTable);

    EXPECT_EQ(callbacks_->typefaceNames, (std::vector<std::string>{"Small", "Medium", "Large"}));
    ASSERT_FALSE(callbacks_->lines.empty());
    EXPECT_EQ(callbacks_->lines.front(), "HW Font Name:Glyphwright Demo");
    EXPECT_EQ(callbacks_->lines.back(), "Font Loaded");
    for (int t = 1; t <= 3; ++t) {
        const size_t blocks = checked.layout.typefaces[size_t(t - 1)].blockDataPositions.size();
        EXPECT_EQ(model_->typeface(t).blockCount, int(blocks)) << t;
    }
}

TEST_F(DemoFont, GlyphAHasInkAndAnEmptyRightMostColumn) {
    for (int t = 1; t <= 3; ++t) {
        // Slot k holds slider value k - 1, so "A" at slider value 33 is slot 34.
        const GlyphRecord a = model_->glyph(t, 34);  // slider value 33
        EXPECT_EQ(a.characterCode(), 'A') << t;
        const int margin = rightMargin(*model_, t, a);
        EXPECT_GE(margin, 1) << "typeface " << t << ": no ink, or ink in the right-most column";
        EXPECT_LE(margin, 2) << t;
    }
}

// What the margin scan and the copy rely on, for every character the editor
// can render ("0" to "}"): the cell lies inside one of the typeface's blocks
// and the glyph keeps the typeface's one margin.
TEST_F(DemoFont, EveryRenderableGlyphLiesInItsBlockWithTheTypefacesMargin) {
    const std::string characters =
        "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_'abcdefghijklmnopqrstuvwxyz{|}";
    for (int t = 1; t <= 3; ++t) {
        // Slot 17 holds "0", whose margin is the reference every other renderable glyph must
        // match.
        const int typefaceMargin = rightMargin(*model_, t, model_->glyph(t, 17));
        ASSERT_GE(typefaceMargin, 1) << t;
        ASSERT_LE(typefaceMargin, 2) << t;
        for (int slot = 17; slot < 17 + int(characters.size()); ++slot) {
            const GlyphRecord g = model_->glyph(t, slot);
            SCOPED_TRACE("typeface " + std::to_string(t) + " slot " + std::to_string(slot));
            EXPECT_EQ(g.characterCode(), uint8_t(characters[size_t(slot - 17)]));
            EXPECT_LT(g.blockNumber(), model_->typeface(t).blockCount);
            EXPECT_GE(g.left(), 0);
            EXPECT_GE(g.top(), 0);
            EXPECT_LE(g.left() + g.width(), kBlockSide);
            EXPECT_LE(g.top() + g.height(), kBlockSide);
            EXPECT_EQ(rightMargin(*model_, t, g), typefaceMargin);
        }
    }
}

}  // namespace
}  // namespace gw
