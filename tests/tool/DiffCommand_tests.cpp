/*
 * Checks "rcftool diff A B" from start to finish. A fixture builds a small two-typeface font and
 * writes it as A. Each test edits the bytes of a copy (record fields, pixels, a header byte), and
 * diff() writes that copy as B before it runs the tool. The text report is compared to the
 * expected text, and the exit status is 0 for equal fonts, 1 for differing ones and 2 for usage or
 * read errors. The --png pictures are checked pixel by pixel against DiffPicture's layout
 * constants and mark colours, and DiffOutputs reuses the same fixture for --brief and --json.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/RcfBuilder.h"
#include "support/ToolRun.h"
#include "tool/DiffPicture.h"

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
            // The code is the slot plus 31: slot 34 gets 65 ('A') and slot 40 gets 71 ('G'), as
            // the expected reports spell out.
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
    // tmp is declared before built and the paths, so the temporary folder exists when pathA and
    // pathB are taken from it. edited starts as an exact copy of A, so a test that changes nothing
    // diffs two equal fonts.
    DiffCommand() : built(buildRcf(diffPlan())), pathA(tmp.filePath("a.rcf")), pathB(tmp.filePath("b.rcf")) {
        EXPECT_TRUE(writeFile(pathA, built.bytes));
        edited = built.bytes;
    }
    // B is rewritten from edited on every call, so each edit made before the call is in the file
    // the tool reads. A is written only in the constructor, unless a test writes it again.
    ToolRun diff(QStringList extra = {}) {
        EXPECT_TRUE(writeFile(pathB, edited));
        return runTool(QStringList{"diff", pathA, pathB} + extra);
    }
    void setPixel(int t, int block, int row, int col, uint8_t grey) {
        // A pixel is one byte of grey, so setting it is a single byte store at the offset the
        // builder reports.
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
    // XOR with 0x40 always gives a byte that differs from the original, whatever it was. Row 21,
    // column 11 lies inside the box that starts at top 20, left 10.
    setPixel(1, 1, 21, 11, uint8_t(built.bytes[qsizetype(built.pixelOffset(1, 1, 21, 11))] ^ 0x40));
    // Typeface 2: a code, and two pixels of block 2 under no box.
    edited[qsizetype(built.glyphSlotOffset(2, 40) + 8)] = char(200);
    // No box covers block 2 of typeface 2, so both pixels are counted as outside every glyph box.
    setPixel(2, 2, 100, 100, 1);
    setPixel(2, 2, 100, 101, 2);
    // A byte of typeface 2's block 1 header, which no record or pixel holds.
    const int64_t header = built.offsets.typefaces[1].blocks[0] + 3;
    // Flipping the low bit of a block header byte gives exactly one differing byte outside all
    // records and pixels. The report lists it by its offset.
    edited[qsizetype(header)] = char(edited[qsizetype(header)] ^ 0x01);

    const ToolRun run = diff();
    EXPECT_EQ(run.code, 1) << run.err.toStdString();
    const QString expected = QStringLiteral(
                                 "--- %1\n+++ %2\n"
                                 "Typeface 1 \"Small\":\n"
                                 "  slot 34 (code 65 'A'): width 5 -> 6; pixels: 1 changed under its box\n"
                                 "  block 1: 1 pixels changed, 0 outside every glyph box\n"
                                 "Typeface 2 \"Large\":\n"
                                 "  slot 40 (code 71 'G'): code 71 -> 200\n"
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
    // The 3 pixels are in row 22, columns 11 to 13, under the old box (left 10, width 5).
    for (int col : {11, 12, 13}) setPixel(1, 1, 22, col, 0);
    // The 2 pixels are columns 31 and 32, under the new box at left 30. The expected total of 5
    // counts both places.
    for (int col : {31, 32}) setPixel(1, 1, 22, col, 0);
    const ToolRun run = diff();
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.contains("slot 34 (code 65 'A'): left 10 -> 30; pixels: 5 changed under its box\n"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("block 1: 5 pixels changed, 0 outside every glyph box\n")) << run.out.toStdString();
}

TEST_F(DiffCommand, PngShowsEachChangedBlockOfBothFontsSideBySide) {
    setPixel(2, 2, 100, 50, 0);
    const QString dir = tmp.filePath("pictures/new");  // made as needed
    const ToolRun run = diff({"--png", dir});
    ASSERT_EQ(run.code, 1) << run.err.toStdString();
    // Only typeface 2's block 2 changed, so it is the only picture written. The folder
    // "pictures/new" did not exist before the run.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"typeface-2-block-002.png"});
    const QImage image(QDir(dir).filePath("typeface-2-block-002.png"));
    // The caption band, the two blocks with a gap of 8, the key.
    ASSERT_EQ(image.size(), QSize(2 * 256 + 8, 22 + 256 + 16));
    // Each block pixel is drawn as a 2 x 2 square. Column c starts at x = 2*(c-1), and B's half
    // starts at kLeftOfB.
    const int top = DiffPicture::kTop, b = DiffPicture::kLeftOfB;
    // Column 51 is the unchanged neighbour of the edited pixel, so both halves must show its own
    // plain grey there.
    const uint8_t beside = uint8_t(built.bytes[qsizetype(built.pixelOffset(2, 2, 100, 51))]);
    EXPECT_EQ(image.pixel(2 * 50, top + 2 * 99), qRgb(beside, beside, beside));
    EXPECT_EQ(image.pixel(b + 2 * 50, top + 2 * 99), qRgb(beside, beside, beside));
}

// A glyph with ink added at one pixel and removed at another: each half holds
// its own font's grey, and the two changes are marked apart, in colour and
// in form.
TEST_F(DiffCommand, PngShowsEachFontsOwnInkUnderItsNameAndMarksAddedAndRemovedInkApart) {
    QByteArray a = built.bytes;
    // Only file A is edited here, through its own copy, so that A and B hold different ink at the
    // same two pixels.
    const auto at = [&](int row, int col) { return qsizetype(built.pixelOffset(1, 1, row, col)); };
    a[at(21, 11)] = char(0);  // B adds ink here
    setPixel(1, 1, 21, 11, 200);
    a[at(22, 12)] = char(180);  // and takes it away here
    setPixel(1, 1, 22, 12, 0);
    ASSERT_TRUE(writeFile(pathA, a));
    const QString dir = tmp.filePath("pictures");
    const ToolRun run = diff({"--png", dir});
    ASSERT_EQ(run.code, 1) << run.err.toStdString();
    const QImage image(QDir(dir).filePath("typeface-1-block-001.png"));
    ASSERT_EQ(image.size(), QSize(2 * 256 + 8, 22 + 256 + 16));
    const int top = DiffPicture::kTop, b = DiffPicture::kLeftOfB;
    // For example, row 21, column 11 in A's half gives the square starting at x = 20, y = top +
    // 40.
    const auto square = [&](int left, int row, int col) {  // the 2 x 2 square of a block pixel
        const int x = left + 2 * (col - 1), y = top + 2 * (row - 1);
        return std::vector<QRgb>{image.pixel(x, y), image.pixel(x + 1, y), image.pixel(x, y + 1), image.pixel(x + 1, y + 1)};
    };
    const auto all = [](QRgb c) { return std::vector<QRgb>{c, c, c, c}; };
    // Added: solid, A's nothing on the left, B's 200 on the right.
    EXPECT_EQ(square(0, 21, 11), all(DiffPicture::addedColour(0)));
    EXPECT_EQ(square(b, 21, 11), all(DiffPicture::addedColour(200)));
    // Removed: on the diagonal only, A's 180 on the left, B's nothing on the right.
    const QRgb grey180 = qRgb(180, 180, 180), black = qRgb(0, 0, 0);
    const QRgb removedA = DiffPicture::removedColour(180), removedB = DiffPicture::removedColour(0);
    // A removed pixel is marked on its diagonal only; the other two corners keep that font's own
    // grey, 180 in A and 0 in B.
    EXPECT_EQ(square(0, 22, 12), (std::vector<QRgb>{removedA, grey180, grey180, removedA}));
    EXPECT_EQ(square(b, 22, 12), (std::vector<QRgb>{removedB, black, black, removedB}));
    // The marks differ from each other and from every grey, also in brightness.
    for (int g : {0, 128, 255}) {
        EXPECT_NE(DiffPicture::addedColour(g), DiffPicture::removedColour(g));
        // Testing qGray as well means the marks stay apart even when colour is lost.
        EXPECT_NE(qGray(DiffPicture::addedColour(g)), qGray(DiffPicture::removedColour(g)));
    }
    // Each half is captioned: dark text pixels over each, and the two differ.
    const QImage captionA = image.copy(0, 0, 256, top), captionB = image.copy(b, 0, 256, top);
    int inkA = 0, inkB = 0;
    for (int y = 0; y < top; ++y)
        for (int x = 0; x < 256; ++x) {
            // A caption counts as written when more than 20 of its pixels are pure black. The two
            // captions must also differ from each other.
            inkA += captionA.pixel(x, y) == qRgb(0, 0, 0);
            inkB += captionB.pixel(x, y) == qRgb(0, 0, 0);
        }
    EXPECT_GT(inkA, 20);
    EXPECT_GT(inkB, 20);
    EXPECT_NE(captionA, captionB);
}

TEST_F(DiffCommand, APictureNeverGoesThroughALinkWhereItsFileWouldBe) {
    setPixel(2, 2, 100, 50, 0);
    const QString dir = tmp.filePath("pictures");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString kept = tmp.filePath("kept.txt");
    ASSERT_TRUE(writeFile(kept, QByteArray("not a picture")));
    // The symlink stands exactly where the picture would go. The expected exit 2 and the unchanged
    // kept.txt show the tool refuses the write instead of following the link.
    ASSERT_TRUE(QFile::link(kept, QDir(dir).filePath("typeface-2-block-002.png")));
    const ToolRun run = diff({"--png", dir});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains("typeface-2-block-002.png cannot be written")) << run.err.toStdString();
    EXPECT_EQ(readFile(kept), QByteArray("not a picture"));
}

TEST_F(DiffCommand, AGlyphTableOnOneSideOnlyIsOneLineAndTheLayoutIsSaidToDiffer) {
    RcfPlan plan = diffPlan();
    // Only B lacks typeface 2's glyph table. The report gives one line for it and no slot lines,
    // and it skips the other-bytes comparison because the layouts differ.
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
    // Every case that needs B finds it, so each failure comes from its own arguments.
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

namespace gw::testsupport {
namespace {

// Reuses the DiffCommand fixture under its own suite name.
class DiffOutputs : public DiffCommand {};

TEST_F(DiffOutputs, BriefPrintsNothingAndTheExitStatusSays) {
    for (const char* option : {"-q", "--brief"}) {
        ToolRun run = diff({option});
        EXPECT_EQ(run.code, 0) << option;
        EXPECT_TRUE(run.out.isEmpty() && run.err.isEmpty()) << option;
        // The pixel is flipped after the equal-fonts run, so each option is checked first on equal
        // fonts, then on differing ones.
        setPixel(1, 1, 21, 11, uint8_t(built.bytes[qsizetype(built.pixelOffset(1, 1, 21, 11))] ^ 0x40));
        run = diff({option});
        EXPECT_EQ(run.code, 1) << option;
        EXPECT_TRUE(run.out.isEmpty() && run.err.isEmpty()) << run.out.toStdString();
        // Resetting edited makes the next option start again from equal fonts.
        edited = built.bytes;
    }
    const ToolRun both = diff({"-q", "--json"});
    // -q and --json together are a usage error.
    EXPECT_EQ(both.code, 2);
}

TEST_F(DiffOutputs, JsonHoldsEachSlotWithItsCodeAndCharacterAndEachBlock) {
    putInt32(edited, built.glyphSlotOffset(1, 34) + 22, 6);
    setPixel(1, 1, 21, 11, uint8_t(built.bytes[qsizetype(built.pixelOffset(1, 1, 21, 11))] ^ 0x40));
    const ToolRun run = diff({"--json"});
    EXPECT_EQ(run.code, 1) << run.err.toStdString();
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_EQ(json["a"].toString(), QDir::toNativeSeparators(pathA));
    EXPECT_EQ(json["b"].toString(), QDir::toNativeSeparators(pathB));
    EXPECT_TRUE(json["differs"].toBool());
    const QJsonArray typefaces = json["typefaces"].toArray();
    // Only typeface 1 has changes, so the array holds no entry for typeface 2.
    ASSERT_EQ(typefaces.size(), 1);
    const QJsonObject small = typefaces[0].toObject();
    EXPECT_EQ(small["typeface"].toInt(), 1);
    EXPECT_EQ(small["name"].toString(), "Small");
    const QJsonObject glyph = small["glyphs"].toArray()[0].toObject();
    EXPECT_EQ(glyph["slot"].toInt(), 34);
    EXPECT_EQ(glyph["code"].toInt(), 65);
    EXPECT_EQ(glyph["character"].toString(), "A");
    EXPECT_EQ(glyph["changes"].toArray(), (QJsonArray{"width 5 -> 6", "pixels: 1 changed under its box"}));
    const QJsonObject block = small["blocks"].toArray()[0].toObject();
    EXPECT_EQ(block["block"].toInt(), 1);
    EXPECT_EQ(block["changedPixels"].toInt(), 1);

    // The same fonts: "differs": false, exit 0.
    edited = built.bytes;
    const ToolRun same = diff({"--json"});
    EXPECT_EQ(same.code, 0);
    // The default of true means a "differs" key missing from the output fails this check.
    EXPECT_FALSE(QJsonDocument::fromJson(same.out.toUtf8()).object()["differs"].toBool(true));
}

}  // namespace
}  // namespace gw::testsupport
