#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/RcfBuilder.h"
#include "support/ToolRun.h"

namespace gw::testsupport {
namespace {

// Two typefaces; typeface 2 has two blocks. Only slot 34 of each has a box:
// 5 x 7 at left 10, top 20 of block 1; every other slot's box is empty.
RcfPlan diffPlan() {
    RcfPlan plan;
    plan.fontName = "Diff";
    plan.typefaces = {typeface("Small", "640x480", 1), typeface("Large", "1024x768", 2)};
    for (TypefacePlan& t : plan.typefaces)
        t.glyphs = [](int slot) {
            GlyphFields g;
            g.characterCode = uint8_t(slot + 31);
            if (slot == 34) {
                g.left = 10;
                g.top = 20;
                g.width = 5;
                g.height = 7;
            }
            return g;
        };
    return plan;
}

class DiffCommand : public ::testing::Test {
protected:
    DiffCommand() : built(buildRcf(diffPlan())), pathA(tmp.filePath("a.rcf")), pathB(tmp.filePath("b.rcf")) {
        EXPECT_TRUE(writeFile(pathA, built.bytes));
        edited = built.bytes;
    }
    ToolRun diff(QStringList extra = {}) {
        EXPECT_TRUE(writeFile(pathB, edited));
        return runTool(QStringList{"diff", pathA, pathB} + extra);
    }
    void setPixel(int t, int block, int row, int col, uint8_t grey) {
        edited[qsizetype(built.pixelOffset(t, block, row, col))] = char(grey);
    }
    QTemporaryDir tmp;
    BuiltRcf built;
    QString pathA, pathB;
    QByteArray edited;
};

TEST_F(DiffCommand, TheSameFontsPrintNothingAndExitZero) {
    const ToolRun run = diff();
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

TEST_F(DiffCommand, ListsRecordFieldsPixelsInAndOutsideBoxesAndOtherBytesTypefaceByTypeface) {
    // Typeface 1: slot 34 wider and one pixel under its box changed.
    putInt32(edited, built.glyphSlotOffset(1, 34) + 22, 6);
    setPixel(1, 1, 21, 11, uint8_t(built.bytes[qsizetype(built.pixelOffset(1, 1, 21, 11))] ^ 0x40));
    // Typeface 2: a code, and two pixels of block 2 under no box.
    edited[qsizetype(built.glyphSlotOffset(2, 40) + 8)] = char(200);
    setPixel(2, 2, 100, 100, 1);
    setPixel(2, 2, 100, 101, 2);
    // A byte of typeface 2's block 1 header, which no record or pixel holds.
    const int64_t header = built.offsets.typefaces[1].blocks[0] + 3;
    edited[qsizetype(header)] = char(edited[qsizetype(header)] ^ 0x01);

    const ToolRun run = diff();
    EXPECT_EQ(run.code, 1) << run.err.toStdString();
    const QString expected = QStringLiteral(
                                 "--- %1\n+++ %2\n"
                                 "Typeface 1 \"Small\":\n"
                                 "  slot 34 (code 65): width 5 -> 6; pixels: 1 changed under its box\n"
                                 "  block 1: 1 pixels changed, 0 outside every glyph box\n"
                                 "Typeface 2 \"Large\":\n"
                                 "  slot 40 (code 71): code 71 -> 200\n"
                                 "  block 2: 2 pixels changed, 2 outside every glyph box\n"
                                 "Other bytes: 1 differ, at offsets %3\n")
                                 .arg(QDir::toNativeSeparators(pathA), QDir::toNativeSeparators(pathB))
                                 .arg(header);
    EXPECT_EQ(run.out.toStdString(), expected.toStdString());
}

TEST_F(DiffCommand, AMovedBoxCountsThePixelsUnderItsOldAndNewPlace) {
    // Slot 34 of typeface 1 moves 20 columns right; 3 pixels change under
    // the old box and 2 under the new one.
    putInt32(edited, built.glyphSlotOffset(1, 34) + 14, 30);
    for (int col : {11, 12, 13}) setPixel(1, 1, 22, col, 0);
    for (int col : {31, 32}) setPixel(1, 1, 22, col, 0);
    const ToolRun run = diff();
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.contains("slot 34 (code 65): left 10 -> 30; pixels: 5 changed under its box\n"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("block 1: 5 pixels changed, 0 outside every glyph box\n")) << run.out.toStdString();
}

TEST_F(DiffCommand, PngShowsEachChangedBlockOfBothFontsSideBySideWithTheChangesInRed) {
    setPixel(2, 2, 100, 50, 0);
    const QString dir = tmp.filePath("pictures/new");  // made as needed
    const ToolRun run = diff({"--png", dir});
    ASSERT_EQ(run.code, 1) << run.err.toStdString();
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"typeface-2-block-002.png"});
    const QImage image(QDir(dir).filePath("typeface-2-block-002.png"));
    ASSERT_EQ(image.size(), QSize(2 * 256 + 8, 256));
    const uint8_t before = uint8_t(built.bytes[qsizetype(built.pixelOffset(2, 2, 100, 50))]);
    // Each block pixel is 2 x 2; A on the left, B 264 pixels to the right.
    EXPECT_EQ(image.pixel(2 * 49, 2 * 99), qRgb(255, before / 2, before / 2));
    EXPECT_EQ(image.pixel(264 + 2 * 49 + 1, 2 * 99 + 1), qRgb(255, 0, 0));
    const uint8_t beside = uint8_t(built.bytes[qsizetype(built.pixelOffset(2, 2, 100, 51))]);
    EXPECT_EQ(image.pixel(264 + 2 * 50, 2 * 99), qRgb(beside, beside, beside));
}

TEST_F(DiffCommand, APictureNeverGoesThroughALinkWhereItsFileWouldBe) {
    setPixel(2, 2, 100, 50, 0);
    const QString dir = tmp.filePath("pictures");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString kept = tmp.filePath("kept.txt");
    ASSERT_TRUE(writeFile(kept, QByteArray("not a picture")));
    ASSERT_TRUE(QFile::link(kept, QDir(dir).filePath("typeface-2-block-002.png")));
    const ToolRun run = diff({"--png", dir});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains("typeface-2-block-002.png cannot be written")) << run.err.toStdString();
    EXPECT_EQ(readFile(kept), QByteArray("not a picture"));
}

TEST_F(DiffCommand, AGlyphTableOnOneSideOnlyIsOneLineAndTheLayoutIsSaidToDiffer) {
    RcfPlan plan = diffPlan();
    plan.typefaces[1].glyphTable = false;
    edited = buildRcf(plan).bytes;
    const ToolRun run = diff();
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.contains("Typeface 2 \"Large\":\n  glyph table removed\n")) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("slot ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Other bytes: not compared, the files are laid out differently"))
        << run.out.toStdString();
}

TEST_F(DiffCommand, UsageErrorsAndUnreadableFontsExitTwo) {
    EXPECT_TRUE(writeFile(pathB, edited));
    const QString notFont = tmp.filePath("not.rcf");
    ASSERT_TRUE(writeFile(notFont, QByteArray("plain text, no font")));
    struct Case {
        QStringList args;
        const char* says;
    };
    const Case cases[] = {
        {{"diff", pathA}, "diff takes A B."},
        {{"diff", pathA, pathB, pathB}, "diff takes A B."},
        {{"info", pathA, "--png", tmp.path()}, "--png goes with diff only."},
        {{"diff", pathA, tmp.filePath("missing.rcf")}, "missing.rcf"},
        {{"diff", notFont, pathB}, "is not an RCF font"},
        {{"diff", pathA, pathB, "--png", pathA}, "is not a folder."},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.code, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.says))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

}  // namespace
}  // namespace gw::testsupport
