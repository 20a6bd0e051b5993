/*
 * These tests check what walkRcf reports and stores for files built from plans. They cover the
 * exact order of recorded callbacks (lines, slider, typeface names and progress), the number of
 * yields, and what the FontModel holds afterwards, including what it keeps from an earlier walk.
 * Edge cases include empty and binary texts, sections without glyph tables, a table that ends the
 * file, progress rounding, table bounds on unvalidated files, and cut or random input that must
 * still end with "Font Loaded". The helpers check the model against the built bytes at the offsets
 * the builder recorded.
 */
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/FontModel.h"
#include "rcf/RcfFile.h"
#include "rcf/RcfWalker.h"
#include "support/RcfBuilder.h"
#include "support/RecordingCallbacks.h"

namespace gw {
namespace {

using namespace testsupport;

// Exactly 33 characters, the smallest count the validator accepts, so the set spans one full
// 30-character line and 3 more.
const std::string k33Chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefg";

// The first typeface has two blocks and the second has one, both with glyph tables.
RcfPlan twoTypefaces() {
    RcfPlan plan;
    plan.fontName = "Big Font";
    plan.charSet = k33Chars;
    plan.typefaces = {typeface("Small", "for 640 x 480", 2), typeface("Large", "for 1024 x 768", 1)};
    return plan;
}

// The 58 bytes of a slot's image as the file holds them, 0 past the end.
GlyphRecord::Image imageInFile(const BuiltRcf& font, int t, int slot) {
    GlyphRecord::Image image{};
    // The offset comes from the builder; reading stops at the file's end, so a table that ends the
    // file yields trailing zeros.
    const int64_t at = font.glyphSlotOffset(t, slot);
    for (int i = 0; i < kGlyphImageBytes; ++i)
        if (at + i < font.bytes.size()) image[size_t(i)] = uint8_t(font.bytes[qsizetype(at + i)]);
    return image;
}

// Typeface t of the model holds what the file has for it.
void expectTypefaceFromFile(const FontModel& model, const BuiltRcf& font, const TypefacePlan& plan, int t) {
    SCOPED_TRACE("typeface " + std::to_string(t));
    EXPECT_EQ(model.typeface(t).name, plan.name);
    EXPECT_EQ(model.typeface(t).details, plan.details);
    ASSERT_EQ(model.typeface(t).blockCount, plan.blockCount);
    std::vector<uint8_t> pixels(kBlockBytes);
    for (int b = 1; b <= plan.blockCount; ++b) {
        // A block's data position is the file offset of its row 1, column 1 pixel, and its
        // kBlockBytes pixels follow contiguously from there.
        const int64_t position = font.pixelOffset(t, b, 1, 1);
        EXPECT_EQ(model.blockDataPosition(t, b), position) << "block " << b;
        model.blockPixels(t, b, pixels.data());
        EXPECT_EQ(std::memcmp(pixels.data(), font.bytes.constData() + position, kBlockBytes), 0) << "block " << b;
    }
    // Glyphs are compared only when the plan wrote a table; tests below check what a section
    // without one leaves.
    if (!plan.glyphTable) return;
    for (int k = 1; k <= kFileGlyphSlots; ++k) ASSERT_EQ(model.glyph(t, k).image(), imageInFile(font, t, k)) << k;
}

// Each walk gets fresh callbacks, returned so the test can inspect them.
RecordingCallbacks walk(const BuiltRcf& font, FontModel& model) {
    RecordingCallbacks callbacks;
    walkRcf(font.view(), model, callbacks);
    return callbacks;
}

// lastRead is R in the formula 100 (R + 1) / FileLength; integer division truncates, so 16630 + 1
// over 125774 bytes gives 13.
int percent(int64_t lastRead, const BuiltRcf& font) { return int(100 * (lastRead + 1) / font.bytes.size()); }

TEST(RcfWalker, ReportsATwoTypefaceFontInOrder) {
    const RcfPlan plan = twoTypefaces();
    const BuiltRcf font = buildRcf(plan);
    FontModel model;
    const RecordingCallbacks calls = walk(font, model);

    const auto& blocks1 = font.offsets.typefaces[0].blocks;
    const auto& blocks2 = font.offsets.typefaces[1].blocks;
    const std::vector<std::string> expected = {
        "line:HW Font Name:Big Font",
        "line: ",
        "line:Chars in set:33",
        "line: ",
        "sliderMaximum:33",
        "sliderValue:33",
        "line:ABCDEFGHIJKLMNOPQRSTUVWXYZabcd",
        "line:efg",
        "line:", "line:", "line:", "line:", "line:", "line:",
        "line: ",
        "line: ",
        "line:Typefaces Within File:",
        "line: ",
        "line:Typename:Small",
        "typeface:Small",
        "line:Details:for 640 x 480",
        "line: ",
        // The first block of a section counts from its first header byte, every
        // later one from the byte after its "F".
        "progress:" + std::to_string(percent(blocks1[0], font)),
        "progress:" + std::to_string(percent(blocks1[1] + 1, font)),
        "line:Typename:Large",
        "typeface:Large",
        "line:Details:for 1024 x 768",
        "line: ",
        "progress:" + std::to_string(percent(blocks2[0], font)),
        "line:Font Loaded",
    };
    EXPECT_EQ(calls.events, expected);
    // One yield per pixel of the 3 blocks, plus one per slot of the two glyph tables.
    EXPECT_EQ(calls.yields(), uint64_t(3 * kBlockBytes + 2 * kFileGlyphSlots));

    expectTypefaceFromFile(model, font, plan.typefaces[0], 1);
    expectTypefaceFromFile(model, font, plan.typefaces[1], 2);
    EXPECT_EQ(model.typeface(0).name, "");  // row 0 is never written
    // Row 3 was never loaded, so its block count stays 0.
    EXPECT_EQ(model.typeface(3).blockCount, 0);
}

TEST(RcfWalker, ShowsTheCharacterSetInEightLinesOfThirty) {
    struct Case {
        int count;
        std::vector<size_t> lengths;
    };
    const Case cases[] = {
        {33, {30, 3, 0, 0, 0, 0, 0, 0}},
        {100, {30, 30, 30, 10, 0, 0, 0, 0}},
        {240, {30, 30, 30, 30, 30, 30, 30, 30}},
        {300, {30, 30, 30, 30, 30, 30, 30, 30}},  // characters after the 240th are not shown
    };
    for (const Case& c : cases) {
        RcfPlan plan = twoTypefaces();
        plan.charSet.clear();
        // Characters step through the printable range 33 to 126 by 7, so consecutive lines hold
        // different text.
        for (int i = 0; i < c.count; ++i) plan.charSet += char(33 + (i * 7) % 94);
        FontModel model;
        const RecordingCallbacks calls = walk(buildRcf(plan), model);
        ASSERT_GE(calls.lines.size(), 12u);
        EXPECT_EQ(calls.lines[2], "Chars in set:" + std::to_string(c.count));
        for (size_t line = 0; line < 8; ++line) {
            // The start is clamped to the set's length, so lines past a short set expect an empty
            // string instead of throwing.
            const std::string expected = plan.charSet.substr(std::min(line * 30, plan.charSet.size()), c.lengths[line]);
            EXPECT_EQ(calls.lines[4 + line], expected) << c.count << " characters, line " << line + 1;
        }
        EXPECT_EQ(calls.lines[12], " ");
    }
}

TEST(RcfWalker, EmptyNamesAndDetailsGiveBareLabels) {
    struct Case {
        std::string name, details;
    };
    const Case cases[] = {{"", "details"}, {"name", ""}, {"", ""}};
    for (const Case& c : cases) {
        RcfPlan plan = twoTypefaces();
        plan.typefaces[0].name = c.name;
        plan.typefaces[0].details = c.details;
        const BuiltRcf font = buildRcf(plan);
        FontModel model;
        const RecordingCallbacks calls = walk(font, model);
        EXPECT_EQ(calls.lines[16], "Typename:" + c.name);
        EXPECT_EQ(calls.lines[17], "Details:" + c.details);
        EXPECT_EQ(calls.typefaceNames, (std::vector<std::string>{c.name, "Large"}));
        // The blocks are still found right after the (empty) texts.
        expectTypefaceFromFile(model, font, plan.typefaces[0], 1);
        expectTypefaceFromFile(model, font, plan.typefaces[1], 2);
    }
}

TEST(RcfWalker, TextsKeepEveryByteAsOneCharacter) {
    RcfPlan plan = twoTypefaces();
    // Six bytes, including one above 127 and an embedded zero, built with an explicit length so
    // the zero is kept.
    plan.fontName = std::string("Caf\xE9\0X", 6);
    plan.typefaces[0].name = std::string("\xFF\x01 a", 4);
    plan.typefaces[0].details = std::string("\0\0", 2);
    FontModel model;
    const RecordingCallbacks calls = walk(buildRcf(plan), model);
    EXPECT_EQ(calls.lines[0], "HW Font Name:" + plan.fontName);
    EXPECT_EQ(calls.lines[16], "Typename:" + plan.typefaces[0].name);
    EXPECT_EQ(model.typeface(1).name, plan.typefaces[0].name);
    EXPECT_EQ(model.typeface(1).details, plan.typefaces[0].details);
}

TEST(RcfWalker, AGlyphTableEndingTheFileReadsZerosPastTheEnd) {
    RcfPlan plan = twoTypefaces();
    plan.typefaces.pop_back();
    const BuiltRcf font = buildRcf(plan);
    // Without a second typeface, the file ends exactly at the end of the 190 glyph entries of 55
    // bytes.
    ASSERT_EQ(font.bytes.size(), font.offsets.typefaces[0].glyphTable + 190 * 55);

    FontModel model;
    GlyphRecord::Image stale;
    // Slot 190 is filled with 0xEE first, so zeros written by the walk can be told from stale
    // bytes.
    stale.fill(0xEE);
    model.setGlyph(1, 190, GlyphRecord(stale));
    const RecordingCallbacks calls = walk(font, model);

    const GlyphRecord::Image image = model.glyph(1, 190).image();
    for (int i = 0; i < 55; ++i) EXPECT_EQ(image[size_t(i)], uint8_t(font.bytes[qsizetype(font.glyphSlotOffset(1, 190) + i)]));
    // Image bytes 55 to 57 lie past the file's end and must come out as 0.
    for (int i = 55; i < 58; ++i) EXPECT_EQ(image[size_t(i)], 0) << "image byte " << i;
    EXPECT_EQ(calls.typefaceNames, std::vector<std::string>{"Small"});
    EXPECT_EQ(calls.lines.back(), "Font Loaded");
}

TEST(RcfWalker, ASectionWithoutGlyphTableHasNoGlyphsAndTheNextIsFoundTwoBytesBack) {
    RcfPlan plan = twoTypefaces();
    plan.typefaces[0].glyphTable = false;
    const BuiltRcf font = buildRcf(plan);
    // m is where the first typeface's last block ends; the next section starts 2 bytes earlier,
    // over the last two pixel bytes.
    const int64_t m = font.offsets.typefaces[0].blocks[1] + 16440;
    ASSERT_EQ(font.offsets.typefaces[1].section, m - 2);

    FontModel model;
    GlyphRecord::Image old;
    old.fill(0x33);
    // Stale glyphs are put in three slots of typeface 1 before the walk.
    for (int k : {1, 100, 190}) model.setGlyph(1, k, GlyphRecord(old));
    const RecordingCallbacks calls = walk(font, model);

    // What an earlier font left there is gone: the typeface has no glyphs.
    EXPECT_FALSE(model.hasGlyphTable(1));
    for (int k : {1, 2, 100, 190}) EXPECT_EQ(model.glyph(1, k), GlyphRecord()) << k;
    EXPECT_TRUE(model.hasGlyphTable(2));
    EXPECT_EQ(model.typeface(1).blockCount, 2);
    // The next section's "F" is the last block's pixel at row 128, column 127.
    EXPECT_EQ(model.pixel(1, 2, 128, 127), 'F');
    EXPECT_EQ(calls.typefaceNames, (std::vector<std::string>{"Small", "Large"}));
    // Only typeface 2 has a table now, so one table's worth of slot yields is counted.
    EXPECT_EQ(calls.yields(), uint64_t(3 * kBlockBytes + kFileGlyphSlots));
    expectTypefaceFromFile(model, font, plan.typefaces[1], 2);
}

TEST(RcfWalker, TheLastSectionWithoutGlyphTableEndsTheWalk) {
    struct Case {
        const char* what;
        QByteArray trailer;
    };
    // Whether nothing, a zero byte or stray bytes including 'F' follow, no third typeface is
    // reported.
    const Case cases[] = {{"file ends after the pixels", {}},
                          {"a zero byte follows", QByteArray(1, '\0')},
                          {"other bytes follow", QByteArray("xyzFFFF")}};
    for (const Case& c : cases) {
        RcfPlan plan = twoTypefaces();
        plan.typefaces[1].glyphTable = false;
        plan.trailer = c.trailer;
        FontModel model;
        const RecordingCallbacks calls = walk(buildRcf(plan), model);
        EXPECT_EQ(calls.typefaceNames.size(), 2u) << c.what;
        EXPECT_EQ(model.typeface(2).blockCount, 1) << c.what;
        EXPECT_EQ(model.glyph(2, 1), GlyphRecord()) << c.what;
        EXPECT_EQ(calls.lines.back(), "Font Loaded") << c.what;
    }
}

TEST(RcfWalker, ASmallerFileLeavesTheRestOfTheEarlierOne) {
    RcfPlan first = twoTypefaces();
    // The first file has three typefaces, and its typeface 1 has 3 blocks, so a smaller second
    // file leaves parts unwritten.
    first.typefaces[0].blockCount = 3;
    first.typefaces.push_back(typeface("Huge", "for 1600", 2));
    const BuiltRcf firstFont = buildRcf(first);
    RcfPlan second = twoTypefaces();
    second.fontName = "Other";
    second.typefaces[0] = typeface("Tiny", "t", 1);
    // The row XOR column pattern differs from the builder's default pixels, so it shows which file
    // a block came from.
    second.typefaces[0].pixels = [](int, int row, int col) { return uint8_t(row ^ col); };
    const BuiltRcf secondFont = buildRcf(second);

    FontModel model;
    walk(firstFont, model);
    const RecordingCallbacks calls = walk(secondFont, model);

    EXPECT_EQ(calls.typefaceNames, (std::vector<std::string>{"Tiny", "Large"}));
    expectTypefaceFromFile(model, secondFont, second.typefaces[0], 1);
    expectTypefaceFromFile(model, secondFont, second.typefaces[1], 2);
    // Typeface 3 and the blocks beyond typeface 1's new count are the first file's.
    expectTypefaceFromFile(model, firstFont, first.typefaces[2], 3);
    // Blocks 2 and 3 of typeface 1 keep the first file's positions and pixels, for example the one
    // at row 7, column 9.
    for (int b : {2, 3}) {
        EXPECT_EQ(model.blockDataPosition(1, b), firstFont.pixelOffset(1, b, 1, 1));
        EXPECT_EQ(model.pixel(1, b, 7, 9), uint8_t(firstFont.bytes[qsizetype(firstFont.pixelOffset(1, b, 7, 9))]));
    }
}

TEST(RcfWalker, ProgressMovesOncePerBlock) {
    RcfPlan plan = twoTypefaces();
    plan.typefaces[0].blockCount = 4;
    plan.typefaces[1].blockCount = 3;
    plan.typefaces[1].glyphTable = false;
    const BuiltRcf font = buildRcf(plan);
    FontModel model;
    const RecordingCallbacks calls = walk(font, model);
    // Worked out by hand: the file is 125774 bytes, typeface 1's blocks start
    // at 189, 16629, 33069 and 49509, typeface 2's at 76454, 92894 and 109334.
    ASSERT_EQ(font.bytes.size(), 125774);
    // For example, typeface 2's first block gives 100 × (76454 + 1) / 125774 = 60 after
    // truncation, and the second block of typeface 1 gives 100 × 16631 / 125774 = 13.
    EXPECT_EQ(calls.progress, (std::vector<int>{0, 13, 26, 39, 60, 73, 86}));
}

// Progress is 100 (R + 1) / FileLength, R being the offset after the last byte
// read: the block's start for a section's first block, one past its "F" for the
// others. A trailer sizes the file so that the exact value is a whole number
// and any other choice of R lands on the next one.
TEST(RcfWalker, ProgressCountsFromTheByteAfterTheLastOneRead) {
    struct Case {
        std::string what;
        int blocks;
        size_t charCount;
        int lengthPerBlock;  // the file is 4 x (start of the last block + lengthPerBlock) long
        int lastProgress;
    };
    const Case cases[] = {
        {"a later block counts from one past its F", 2, 33, 2, 25},  // R = D, or no + 1, gives 24
        {"a later block counts from no further", 2, 33, 3, 24},      // R = D + 2 gives 25
        {"a first block counts from its start", 1, 32767, 2, 24},    // R = D + 1 gives 25
        {"a first block adds 1", 1, 32767, 1, 25},                   // without the + 1, 24
    };
    for (const Case& c : cases) {
        RcfPlan plan = twoTypefaces();
        plan.charSet = std::string(c.charCount, 'c');
        // A single typeface, so the last progress value comes from its last block.
        plan.typefaces = {typeface("Only", "", c.blocks)};
        const BuiltRcf plain = buildRcf(plan);
        const int64_t lastBlock = plain.offsets.typefaces[0].blocks.back();
        // The trailer pads the file to 4 × (lastBlock + lengthPerBlock) bytes, so progress is
        // exactly 25 when R + 1 equals lastBlock + lengthPerBlock; for a later block with
        // lengthPerBlock 2, R = D + 1 gives 25.
        plan.trailer = QByteArray(qsizetype(4 * (lastBlock + c.lengthPerBlock) - plain.bytes.size()), 'x');
        FontModel model;
        const RecordingCallbacks calls = walk(buildRcf(plan), model);
        ASSERT_EQ(calls.progress.size(), size_t(c.blocks)) << c.what;
        EXPECT_EQ(calls.progress.back(), c.lastProgress) << c.what;
    }
}

TEST(RcfWalker, SetsTheSliderMaximumThenValue33) {
    struct Case {
        int charCount;
        int maximum;
    };
    // Slider values address slots value + 1, and slots end at 300.
    const Case cases[] = {{33, 33}, {100, 100}, {299, 299}, {300, 299}, {32767, 299}};
    for (const Case& c : cases) {
        RcfPlan plan = twoTypefaces();
        plan.charSet = std::string(size_t(c.charCount), 'x');
        FontModel model;
        const RecordingCallbacks calls = walk(buildRcf(plan), model);
        // The maximum is the character count capped at 299.
        EXPECT_EQ(calls.sliderMaximums, std::vector<int>{c.maximum}) << c.charCount;
        EXPECT_EQ(calls.sliderValues, std::vector<int>{33}) << c.charCount;
        EXPECT_EQ(calls.events[4], "sliderMaximum:" + std::to_string(c.maximum));
        EXPECT_EQ(calls.events[5], "sliderValue:33");
    }
}

// Whenever the hook may act (every 64th yield), the current block holds the new
// file's pixels before the one about to be read and the earlier file's from it.
TEST(RcfWalker, AtEveryYieldTheModelHoldsTheNewFileUpToThePointReached) {
    RcfPlan oldPlan = twoTypefaces();
    // Old pixels are all 1 and new ones all 2, so each pixel shows which file it holds.
    oldPlan.typefaces[0].pixels = [](int, int, int) { return uint8_t(1); };
    RcfPlan newPlan = twoTypefaces();
    newPlan.typefaces[0].pixels = [](int, int, int) { return uint8_t(2); };
    FontModel model;
    walk(buildRcf(oldPlan), model);

    RecordingCallbacks calls;
    int checks = 0;
    calls.onYieldCheck = [&] {
        const uint64_t yielded = calls.yields();  // this yield included
        // Only the yields of typeface 1's first block are checked.
        if (yielded > uint64_t(kBlockBytes)) return;  // only typeface 1, block 1
        ++checks;
        // yielded counts this yield, so the pixel about to be read has index yielded - 1; all
        // pixels before it must already be 2.
        const int current = int(yielded) - 1;     // the pixel about to be read
        for (int i : {0, current - 1, current, current + 1, kBlockBytes - 1}) {
            if (i < 0 || i >= kBlockBytes) continue;
            EXPECT_EQ(model.pixel(1, 1, i / 128 + 1, i % 128 + 1), i < current ? 2 : 1)
                << "pixel " << i << " at yield " << yielded;
        }
    };
    walkRcf(buildRcf(newPlan).view(), model, calls);
    // This count matches the hook running at yields 1, 65, 129 and so on, up to kBlockBytes.
    EXPECT_EQ(checks, 1 + (kBlockBytes - 1) / 64);
}

TEST(RcfWalker, StopsAtTheTableBoundsOnAFileThatWasNotValidated) {
    {
        RcfPlan plan = twoTypefaces();
        plan.typefaces.clear();
        // 16 typefaces, one over the table, with glyph tables on the even-numbered ones.
        for (int t = 1; t <= 16; ++t) plan.typefaces.push_back(typeface("T" + std::to_string(t), "", 1, t % 2 == 0));
        FontModel model;
        const RecordingCallbacks calls = walk(buildRcf(plan), model);
        EXPECT_EQ(calls.typefaceNames.size(), 15u);
        // The walk stops after 15 typefaces, so row 16 is never written.
        EXPECT_EQ(model.typeface(16).name, "");
        EXPECT_EQ(calls.lines.back(), "Font Loaded");
    }
    {
        RcfPlan plan = twoTypefaces();
        // 201 blocks in the first typeface: the walk keeps 200, reports progress for each of them,
        // and never reaches "After".
        plan.typefaces = {typeface("Many", "", 201), typeface("After", "", 1)};
        FontModel model;
        const RecordingCallbacks calls = walk(buildRcf(plan), model);
        EXPECT_EQ(model.typeface(1).blockCount, 200);
        EXPECT_EQ(calls.progress.size(), 200u);
        EXPECT_EQ(calls.typefaceNames, std::vector<std::string>{"Many"});
        EXPECT_EQ(calls.lines.back(), "Font Loaded");
    }
}

// Cut or scrambled files must not crash the walk or take it outside the file.
TEST(RcfWalker, SurvivesCutAndScrambledFiles) {
    RcfPlan plan = twoTypefaces();
    plan.typefaces[0].glyphTable = false;
    const BuiltRcf font = buildRcf(plan);
    std::vector<QByteArray> inputs;
    // Cut points run from an empty file through the header, into the first section and its first
    // block, and up to one byte short of the end.
    for (qsizetype cut : {qsizetype(0), qsizetype(1), qsizetype(21), qsizetype(60), qsizetype(130),
                          qsizetype(font.offsets.typefaces[0].section + 22), qsizetype(font.offsets.typefaces[0].blocks[0] + 100),
                          font.bytes.size() - 1})
        inputs.push_back(font.bytes.left(cut));
    // An unvalidated file may also carry a negative count, a huge name length or a very negative
    // details length.
    QByteArray negative = font.bytes;
    putInt32(negative, font.offsets.charCount, -5);
    inputs.push_back(negative);
    QByteArray huge = font.bytes;
    putInt32(huge, font.offsets.typefaces[0].nameLength, 0x7FFFFFFF);
    inputs.push_back(huge);
    QByteArray wild = font.bytes;
    putInt32(wild, font.offsets.typefaces[1].detailsLength, -0x7FFFFFFF);
    inputs.push_back(wild);
    std::mt19937 random(7);
    for (int i = 0; i < 20; ++i) {
        // Random files of up to 40000 bytes, each byte drawn from five values.
        QByteArray noise(qsizetype(random() % 40000), '\0');
        for (char& c : noise) c = char("FG\0\x01\xFF"[random() % 5]);
        inputs.push_back(noise);
    }
    for (const QByteArray& input : inputs) {
        FontModel model;
        RecordingCallbacks calls;
        walkRcf(viewOf(input), model, calls);
        EXPECT_EQ(calls.lines.back(), "Font Loaded");
        for (int p : calls.progress) EXPECT_TRUE(p >= 0 && p <= 100) << p;
        // Even for nonsense counts, the slider maximum must stay within 0 to 299.
        ASSERT_LE(calls.sliderMaximums.at(0), 299);
        ASSERT_GE(calls.sliderMaximums.at(0), 0);
    }
}

}  // namespace
}  // namespace gw
