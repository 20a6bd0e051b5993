/*
 * Tests buildSavedBytes, which writes a FontModel into the bytes of a target font file and returns
 * the result. Each test loads three typefaces as a WalkedFont and edits its model. It predicts the
 * output by patching the target's bytes at the builder's offsets for pixels, glyph widths and
 * placements. differences() then lists every offset where output and prediction disagree. Other
 * tests check the order of block callbacks, and the exact messages for a target with another
 * layout, an edit that would move a typeface, and a model off its layout.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/FontModel.h"
#include "rcf/RcfFile.h"
#include "rcf/RcfSaver.h"
#include "rcf/RcfWalker.h"
#include "support/RcfBuilder.h"
#include "support/RecordingCallbacks.h"
#include "support/WalkedFont.h"
#include "support/ModelEdits.h"

namespace gw {
namespace {

using namespace testsupport;

RcfPlan threeTypefaces() { return testsupport::threeTypefaces("Saved"); }
using Loaded = WalkedFont;

const SavePlan kWholeFont{{1, 2, 3}, true};

// The offsets where two byte arrays differ, for readable failures.
std::vector<qsizetype> differences(const QByteArray& a, const QByteArray& b) {
    std::vector<qsizetype> at;
    // Compares only the common length, then appends -1 when the sizes differ. For "abc" against
    // "abd!", the result is {2, -1}, and an empty vector means equal.
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) at.push_back(i);
    if (a.size() != b.size()) at.push_back(-1);
    return at;
}

TEST(RcfSaver, AnUneditedWholeFontSaveChangesNoByte) {
    Loaded loaded(threeTypefaces());
    QByteArray out;
    QString error;
    ASSERT_TRUE(buildSavedBytes(loaded.font.bytes, loaded.layout, loaded.model, kWholeFont, out, error))
        << error.toStdString();
    // With no edits, the save reproduces the target byte for byte.
    EXPECT_EQ(differences(out, loaded.font.bytes), std::vector<qsizetype>{});
}

TEST(RcfSaver, EditedPixelsAndWidthsLandAndNothingElseChanges) {
    Loaded loaded(threeTypefaces());
    FontModel& model = loaded.model;
    const BuiltRcf& font = loaded.font;
    QByteArray expected = font.bytes;

    const struct {
        int t, b, row, col;
        uint8_t grey;
    } pixels[] = {{1, 2, 1, 1, 0x11}, {1, 2, 128, 128, 0x22}, {2, 1, 64, 3, 0x33}, {3, 1, 5, 128, 0x44},
                  {2, 1, 128, 128, 0x55}};  // the byte after a section's "F": only a pixel
    for (const auto& p : pixels) {
        model.setPixel(p.t, p.b, p.row, p.col, p.grey);
        // Each pixel is one byte at the builder's offset for it, so the prediction is a direct
        // overwrite.
        expected[qsizetype(font.pixelOffset(p.t, p.b, p.row, p.col))] = char(p.grey);
    }
    const struct {
        int t, slot;
        int32_t width;
    } widths[] = {{1, 50, 17}, {3, 91, -2}, {1, 1, 300}, {3, 190, 0x01020304}};
    for (const auto& w : widths) {
        setGlyphWidth(model, w.t, w.slot, w.width);
        // The width is the int32 at byte 22 of the slot's record. Values like -2 and 0x01020304,
        // whose four bytes all differ, show a wrong sign, byte order or place.
        putInt32(expected, font.glyphSlotOffset(w.t, w.slot) + 22, w.width);
    }
    // Not this file's records: typeface 2 has no glyph table, slot 191 is never in a file.
    setGlyphWidth(model, 2, 50, 99);
    // Neither edit changes expected, so the output must show no trace of them.
    setGlyphWidth(model, 1, 191, 99);

    QByteArray out;
    QString error;
    ASSERT_TRUE(buildSavedBytes(font.bytes, loaded.layout, model, kWholeFont, out, error)) << error.toStdString();
    EXPECT_EQ(differences(out, expected), std::vector<qsizetype>{});
}

// An imported placement writes left, top, width, height, block number and
// character code where the model's differ from the target's, and no other
// byte of the record, even where the model's other bytes differ; the pixels
// are written as in every save.
TEST(RcfSaver, PlacementsWriteTheirFieldsOnly) {
    Loaded loaded(threeTypefaces());
    FontModel& model = loaded.model;
    RcfPlan otherPlan = threeTypefaces();
    // Gives typeface 3 of the target other character codes and block numbers than the loaded font.
    // For example, slot 7 gets code 200 - 7 = 193 and block number 1.
    otherPlan.typefaces[2].glyphs = [](int slot) {
        GlyphFields g = defaultGlyph(slot);
        g.characterCode = uint8_t(200 - slot % 50);
        g.blockNumber = 1;
        return g;
    };
    const BuiltRcf other = buildRcf(otherPlan);
    // The prediction starts from the other target and takes the model's pixels for typefaces 1 and
    // 3, the two the plan names.
    QByteArray expected = other.bytes;
    std::vector<uint8_t> pixels(kBlockBytes);
    for (int t : {1, 3})
        for (int b = 1; b <= 2; ++b) {
            model.blockPixels(t, b, pixels.data());
            expected.replace(qsizetype(other.pixelOffset(t, b, 1, 1)), kBlockBytes,
                             QByteArray(reinterpret_cast<const char*>(pixels.data()), kBlockBytes));
        }
    // The character code at byte 8 and the block number at byte 10 of each slot take the model's
    // values, since they differ from the target's.
    for (int k = 1; k <= kFileGlyphSlots; ++k) {
        expected[qsizetype(other.glyphSlotOffset(3, k) + 8)] = char(model.glyph(3, k).characterCode());
        expected[qsizetype(other.glyphSlotOffset(3, k) + 10)] = char(model.glyph(3, k).blockNumber());
    }
    GlyphRecord::Image image = model.glyph(3, 7).image();
    image[30] = uint8_t(image[30] + 1);  // a byte no field holds
    GlyphRecord r(image);
    r.setPlacement(1, 2, 3, 4);
    model.setGlyph(3, 7, r);
    // Left, top, width and height are int32s at bytes 14, 18, 22 and 26 of the record, set to 1 to
    // 4. The changed byte 30 stays as in the target.
    for (int f = 0; f < 4; ++f) putInt32(expected, other.glyphSlotOffset(3, 7) + 14 + 4 * f, f + 1);

    // Typeface 2 is not named, and placements are written while widths are not.
    SavePlan plan{{1, 3}, false};
    plan.writeGlyphPlacement = true;
    QByteArray out;
    QString error;
    ASSERT_TRUE(buildSavedBytes(other.bytes, loaded.layout, model, plan, out, error)) << error.toStdString();
    EXPECT_EQ(differences(out, expected), std::vector<qsizetype>{});
}

TEST(RcfSaver, ASaveOfOneTypefaceWritesOnlyItsPixels) {
    Loaded loaded(threeTypefaces());
    loaded.model.setPixel(1, 1, 10, 10, 0x99);
    loaded.model.setPixel(3, 2, 20, 20, 0x98);
    setGlyphWidth(loaded.model, 3, 50, 44);
    QByteArray expected = loaded.font.bytes;
    // Only typeface 3's pixel edit lands. Typeface 1 is not named, and the width edit is not
    // written under this plan.
    expected[qsizetype(loaded.font.pixelOffset(3, 2, 20, 20))] = char(0x98);

    QByteArray out;
    QString error;
    ASSERT_TRUE(buildSavedBytes(loaded.font.bytes, loaded.layout, loaded.model, SavePlan{{3}, false}, out, error));
    EXPECT_EQ(differences(out, expected), std::vector<qsizetype>{});
}

TEST(RcfSaver, VisitsEveryWrittenBlockInOrderAndSavesEditsMadeWhileYielding) {
    Loaded loaded(threeTypefaces());
    std::vector<std::pair<int, int>> visited;
    auto onBlock = [&](int t, int b) {
        visited.emplace_back(t, b);
        // The edit made in this callback must appear in the output.
        if (t == 3 && b == 2) loaded.model.setPixel(3, 2, 1, 1, 0x77);
    };
    QByteArray out;
    QString error;
    ASSERT_TRUE(buildSavedBytes(loaded.font.bytes, loaded.layout, loaded.model, kWholeFont, out, error, onBlock));
    EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {3, 1}, {3, 2}}));
    EXPECT_EQ(uint8_t(out[qsizetype(loaded.font.pixelOffset(3, 2, 1, 1))]), 0x77);
}

TEST(RcfSaver, RefusesATargetThatDoesNotMatchTheLoadedLayout) {
    struct Case {
        std::string what;
        std::function<QByteArray()> target;
        SavePlan plan;
        std::string message;
    };
    // Each case builds threeTypefaces() with one change applied, so the target differs from the
    // loaded layout in exactly that way.
    auto other = [](std::function<void(RcfPlan&)> change) {
        return [change] {
            RcfPlan plan = threeTypefaces();
            change(plan);
            return buildRcf(plan).bytes;
        };
    };
    const Case cases[] = {
        {"a longer font name moves everything", other([](RcfPlan& s) { s.fontName = "Saved!"; }), kWholeFont,
         "The file to save into has another layout than the loaded font: block 1 of typeface 1 is not where it was."},
        {"fewer typefaces", other([](RcfPlan& s) { s.typefaces.pop_back(); }), kWholeFont,
         "The file to save into has another layout than the loaded font: it has no typeface 3."},
        {"fewer blocks", other([](RcfPlan& s) { s.typefaces[2].blockCount = 1; }), SavePlan{{3}, false},
         "The file to save into has another layout than the loaded font: block 2 of typeface 3 is not where it was."},
        {"no glyph table where one was", other([](RcfPlan& s) { s.typefaces[2].glyphTable = false; }), kWholeFont,
         "The file to save into has another layout than the loaded font: the glyph table of typeface 3 is not where "
         "it was."},
        {"not a font", [] { return QByteArray("not a font"); }, kWholeFont,
         "The file to save into is not a font the editor can read. The file ends inside the font name."},
        {"a typeface the font does not have", other([](RcfPlan&) {}), SavePlan{{4}, false},
         "Typeface 4 is not part of the loaded font."},
    };
    for (const Case& c : cases) {
        Loaded loaded(threeTypefaces());
        QByteArray out;
        QString error;
        EXPECT_FALSE(buildSavedBytes(c.target(), loaded.layout, loaded.model, c.plan, out, error)) << c.what;
        EXPECT_EQ(error.toStdString(), c.message) << c.what;
    }
}

TEST(RcfSaver, AcceptsAnotherFileWithTheSameLayout) {
    // Only the positions matter: another font with the same shape takes the pixels.
    Loaded loaded(threeTypefaces());
    RcfPlan otherPlan = threeTypefaces();
    otherPlan.fontName = "Other";
    otherPlan.typefaces[0].name = "Uno";
    // Typeface 2 of the target is all 9s. The plan names only typeface 1, so those bytes stay as
    // the target holds them.
    otherPlan.typefaces[1].pixels = [](int, int, int) { return uint8_t(9); };
    const BuiltRcf other = buildRcf(otherPlan);
    loaded.model.setPixel(1, 1, 1, 1, 0x42);
    QByteArray out;
    QString error;
    ASSERT_TRUE(buildSavedBytes(other.bytes, loaded.layout, loaded.model, SavePlan{{1}, false}, out, error))
        << error.toStdString();
    QByteArray expected = other.bytes;
    std::vector<uint8_t> pixels(kBlockBytes);
    // Typeface 1 has two blocks, and both take the model's pixels, including the 0x42 edit.
    for (int b = 1; b <= 2; ++b) {
        loaded.model.blockPixels(1, b, pixels.data());
        expected.replace(qsizetype(other.pixelOffset(1, b, 1, 1)), kBlockBytes,
                         QByteArray(reinterpret_cast<const char*>(pixels.data()), kBlockBytes));
    }
    EXPECT_EQ(differences(out, expected), std::vector<qsizetype>{});
}

TEST(RcfSaver, RefusesAnEditThatWouldMoveTheNextTypeface) {
    // Typeface 2's last pixels double as the first bytes of typeface 3's section.
    Loaded loaded(threeTypefaces());
    // This pixel's byte is also the 'F' that starts typeface 3's section, so changing it would
    // move where that typeface is found.
    ASSERT_EQ(loaded.model.pixel(2, 1, 128, 127), 'F');
    loaded.model.setPixel(2, 1, 128, 127, 0);
    QByteArray out;
    QString error;
    EXPECT_FALSE(buildSavedBytes(loaded.font.bytes, loaded.layout, loaded.model, kWholeFont, out, error));
    EXPECT_EQ(error.toStdString(),
              "Saving would change where the typeface after typeface 2 starts (an edited pixel marks that place), "
              "so the file would no longer open as the same font.");
}

TEST(RcfSaver, RefusesAModelThatDoesNotMatchItsLayout) {
    Loaded loaded(threeTypefaces());
    // Moves block 2's data position to 12345, away from where the layout puts it.
    loaded.model.setBlockDataPosition(1, 2, 12345);
    QByteArray out;
    QString error;
    EXPECT_FALSE(buildSavedBytes(loaded.font.bytes, loaded.layout, loaded.model, kWholeFont, out, error));
    EXPECT_EQ(error.toStdString(),
              "The font in memory does not match the layout it was loaded with (typeface 1, block 2).");
}

}  // namespace
}  // namespace gw
