#include <vector>

#include <QStringList>

#include <map>

#include <gtest/gtest.h>

#include "edit/FileBaseline.h"
#include "edit/FontChanges.h"
#include "model/FontEdit.h"
#include "model/FontModel.h"

namespace gw {
namespace {

GlyphRecord box(int block, int left, int top, int width, int height, uint8_t code = 65) {
    GlyphRecord r;
    r.setCharacterCode(code);
    r.setBlockNumber(uint8_t(block - 1));
    r.setPlacement(left, top, width, height);
    return r;
}

// A typeface of two blocks whose every pixel has its own grey; slot 34 is
// 5 x 7 at left 10, top 20 of block 1, slot 35 just right of it.
struct Font {
    Font() {
        model.setTypeface(1, TypefaceInfo{"One", "", 2});
        for (int b = 1; b <= 2; ++b)
            for (int row = 1; row <= 128; ++row)
                for (int col = 1; col <= 128; ++col) model.setPixel(1, b, row, col, uint8_t((row * 7 + col * 3 + b) % 251 + 1));
        model.setGlyph(1, 34, box(1, 10, 20, 5, 7));
        model.setGlyph(1, 35, box(1, 15, 20, 5, 7, 66));
    }
    // Applies an edit as the history does: the file's bytes kept first.
    void apply(const FontEdit& edit) {
        file.keep(edit);
        edit.redo(model);
    }
    void undo(const FontEdit& edit) {
        file.keep(edit);
        edit.undo(model);
    }
    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> all;
        for (int b = 1; b <= 2; ++b)
            for (int row = 0; row <= 128; ++row)
                for (int col = 0; col <= 128; ++col) all.push_back(model.pixel(1, b, row, col));
        for (int slot = 1; slot <= 40; ++slot)
            for (uint8_t byte : model.glyph(1, slot).image()) all.push_back(byte);
        return all;
    }
    FontModel model;
    FileBaseline file{model};
};

// Slot 34 moved to block 2 at (60, 70), wider, its new box painted black.
FontEdit moveAndPaint(const FontModel& model) {
    FontEdit edit;
    edit.writeGlyph(model, 1, 34, box(2, 60, 70, 8, 7));
    edit.writePixels(model, 1, 2, 71, 61, 7, 8, std::vector<uint8_t>(56, 0));
    return edit;
}

TEST(FontChanges, AnEditedGlyphIsListedWithWhatChangedAndRevertedExactly) {
    Font f;
    const std::vector<uint8_t> opened = f.bytes();
    EXPECT_TRUE(f.file.changes(1, 300).empty());
    f.apply(moveAndPaint(f.model));
    const std::vector<GlyphChange> changes = f.file.changes(1, 300);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].slot, 34);
    EXPECT_EQ(changes[0].describe(), "pixels, width, placement, block");
    EXPECT_EQ(changes[0].changedPixels, 56);
    EXPECT_EQ(changes[0].fieldChanges(),
              (QStringList{"block 1 -> 2", "left 10 -> 60", "top 20 -> 70", "width 5 -> 8"}));

    // The revert is one edit: the record and the pixels under both boxes.
    const FontEdit revert = planRevertGlyph(f.model, f.file, 1, 34);
    f.apply(revert);
    EXPECT_EQ(f.bytes(), opened);
    EXPECT_TRUE(f.file.changes(1, 300).empty());
    // Undone, the edit is back; a glyph as the file holds it has nothing to revert.
    f.undo(revert);
    EXPECT_EQ(f.file.changes(1, 300).size(), 1u);
    EXPECT_TRUE(planRevertGlyph(f.model, f.file, 1, 35).changesNothing());
}

TEST(FontChanges, PixelsUnderAGlyphAndACodeAreToldApartFromItsNeighbours) {
    Font f;
    FontEdit edit;
    edit.writePixels(f.model, 1, 1, 22, 13, 1, 1, {0});  // under slot 34 only
    GlyphRecord coded = f.model.glyph(1, 35);
    coded.setCharacterCode(200);
    edit.writeGlyph(f.model, 1, 35, coded);
    f.apply(edit);
    const std::vector<GlyphChange> changes = f.file.changes(1, 300);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].slot, 34);
    EXPECT_EQ(changes[0].describe(), "pixels");
    EXPECT_EQ(changes[1].slot, 35);
    EXPECT_EQ(changes[1].describe(), "code");
    // The same rule between two fonts: compareBlock finds no pixel outside a box.
    const ModelState now(f.model);
    const BlockChange block = compareBlock(f.file, now, 1, 1, 190);
    EXPECT_EQ(block.changedPixels, 1);
    EXPECT_EQ(block.outsideEveryBox, 0);
}

TEST(FontChanges, ASaveOfTheTypefacesPixelsLeavesOnlyTheRecordChanged) {
    Font f;
    f.apply(moveAndPaint(f.model));
    f.file.forgetPixels(1);  // the pixels went to the file, the record did not
    const std::vector<GlyphChange> changes = f.file.changes(1, 300);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].describe(), "width, placement, block");
    f.file.forget();  // the whole font saved
    EXPECT_TRUE(f.file.changes(1, 300).empty());
    EXPECT_FALSE(f.file.keepsAnything());
}

TEST(FontChanges, BoxesOutsideTheBlockAreClippedAndBlocksPastTheLastAreNone) {
    EXPECT_TRUE(glyphBoxOf(box(201, 0, 0, 5, 5)).isEmpty());
    EXPECT_TRUE(glyphBoxOf(box(1, 0, 0, 0, 5)).isEmpty());
    EXPECT_TRUE(glyphBoxOf(box(1, 200, 0, 5, 5)).isEmpty());
    GlyphRecord huge = box(1, -5, 120, 0, 0);
    huge.setWidth(2147483647);
    huge.setHeight(2147483647);
    const GlyphBox clipped = glyphBoxOf(huge);
    EXPECT_EQ(clipped.area, QRect(QPoint(1, 121), QPoint(128, 128)));
}

// With a block reader, an edited block is read back from the file instead of
// copied: the marks and the revert are the same as with the copy; a block
// the file stopped holding reads through to the model (no change shown), and
// one the file did not hold as the model had it when first edited is copied.
TEST(FontChanges, EditedBlocksReadBackFromTheFileMarkAndRevertAsACopyDoes) {
    // The "file": each block's 128 x 128 pixels as the font was opened.
    Font f;
    std::map<int, std::vector<uint8_t>> file;
    for (int b = 1; b <= 2; ++b)
        for (int row = 1; row <= 128; ++row)
            for (int col = 1; col <= 128; ++col) file[b].push_back(f.model.pixel(1, b, row, col));
    f.model.setPixel(1, 1, 0, 5, 9);  // row 0 is the model's alone: kept beside the hash
    int reads = 0;
    f.file.setBlockReader([&](int t, int b, uint8_t* pixels) {
        ++reads;
        if (t != 1 || !file.count(b)) return false;
        std::copy(file[b].begin(), file[b].end(), pixels);
        return true;
    });
    const std::vector<uint8_t> opened = f.bytes();
    Font copied;  // the same font and edit, kept as copies
    copied.model.setPixel(1, 1, 0, 5, 9);
    const FontEdit edit = moveAndPaint(f.model);
    f.apply(edit);
    copied.apply(moveAndPaint(copied.model));
    const auto described = [](const std::vector<GlyphChange>& changes) {
        std::vector<std::string> text;
        for (const GlyphChange& c : changes)
            text.push_back(std::to_string(c.slot) + ": " + c.describe().toStdString() + ", " +
                           std::to_string(c.changedPixels));
        return text;
    };
    EXPECT_GT(reads, 0);
    EXPECT_EQ(described(f.file.changes(1, 300)), described(copied.file.changes(1, 300)));
    EXPECT_EQ(f.file.pixel(1, 1, 0, 5), 9);
    f.apply(planRevertGlyph(f.model, f.file, 1, 34));
    EXPECT_EQ(f.bytes(), opened);

    // Another program wrote other pixels into block 1 after the edit: the
    // block cannot be read back, and shows no change.
    for (const bool beforeTheEdit : {false, true}) {
        SCOPED_TRACE(beforeTheEdit);
        Font g;
        std::vector<uint8_t> disk = file[1];
        g.file.setBlockReader([&](int, int b, uint8_t* pixels) {
            if (b != 1) return false;
            std::copy(disk.begin(), disk.end(), pixels);
            return true;
        });
        const size_t other = size_t(99 * 128 + 99);  // a pixel under no glyph
        if (beforeTheEdit) disk[other] ^= 0xff;
        FontEdit paint;
        paint.writePixels(g.model, 1, 1, 22, 13, 1, 1, {0});  // under slot 34
        g.apply(paint);
        if (!beforeTheEdit) disk[other] ^= 0xff;
        // Kept as a copy when the file already differed from the model; read
        // back (and refused by its hash) otherwise.
        EXPECT_EQ(g.file.changes(1, 300).size(), beforeTheEdit ? 1u : 0u);
    }
}

}  // namespace
}  // namespace gw
