/*
 * Tests the round trip between an RCF font and its exported folder tree, which has one numbered
 * folder per typeface, grey PNG blocks and, where the typeface has one, a glyphs.csv. Each test
 * builds a font from a plan with buildRcf and hands its bytes to ExportedFont, which gives the
 * font file, its folder tree and the original bytes. The test then edits or damages the tree and
 * imports it back. Expected bytes are worked out from the built font's own offsets (pixelOffset,
 * glyphSlotOffset), so the tests never hard-code file positions. A refused import must leave the
 * font's bytes, its modification time and its folder untouched.
 */
#include <functional>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include "exchange/ExchangeFixture.h"
#include "model/CharacterMap.h"
#include "support/CrowdedTypeface.h"

namespace gw::testsupport {
namespace {

// An import of an untouched tree must give back every byte. The unchanged modification time also
// shows the file was left alone, not rewritten with the same bytes.
TEST(FontExchange, ExportThenImportWithoutChangesKeepsEveryByte) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    RcfPlan noTables;
    // The font's only typeface; the case name says it has no glyph table, so nothing is read back
    // from a CSV.
    noTables.typefaces = {typeface("Alone", "no table", 2, false)};
    RcfPlan outside = threeTypefaces("Mixed");
    // Records the font already has outside their blocks go back as they are.
    outside.typefaces[0].glyphs = [](int slot) {
        // Slot 3 gets fields a block of 128 x 128 cannot hold, with a negative field and one of
        // 300. The refusals below reject such records when edited in, but here they are already in
        // the font and must pass through unchanged.
        GlyphFields g = defaultGlyph(slot);
        if (slot == 3) g = {34, 7, -5, 120, 300, -2};
        return g;
    };
    const Case cases[] = {
        {"the demo font", demoFontBytes()},
        {"a typeface without a glyph table between two with one", buildRcf(threeTypefaces("Mixed")).bytes},
        {"a font with no glyph table at all", buildRcf(noTables).bytes},
        {"records outside their blocks", buildRcf(outside).bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty build would make the byte comparison below prove nothing.
        ASSERT_FALSE(c.bytes.isEmpty());
        ExportedFont tree(c.bytes);
        // Taken before the import, so a write of identical bytes would still show.
        const QDateTime before = QFileInfo(tree.font).lastModified();
        QString error;
        ASSERT_TRUE(tree.import(error)) << error.toStdString();
        EXPECT_EQ(readFile(tree.font), c.bytes);
        EXPECT_EQ(QFileInfo(tree.font).lastModified(), before);
    }
}

// Folders are named by the typeface's two-digit number and name, and blocks by a three-digit
// number counted from 1.
TEST(FontExchange, ExportWritesOneFolderPerTypefaceWithGreyBlocksAndTheGlyphTable) {
    const BuiltRcf built = buildRcf(threeTypefaces("Mixed"));
    ExportedFont tree(built.bytes);
    EXPECT_EQ(QDir(tree.dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"01-One", "02-Two", "03-Three"}));
    EXPECT_EQ(QDir(tree.path("01-One")).entryList(QDir::Files),
              (QStringList{"block-001.png", "block-002.png", "glyphs.csv"}));
    // No glyph table, no glyphs.csv.
    EXPECT_EQ(QDir(tree.path("02-Two")).entryList(QDir::Files), QStringList{"block-001.png"});

    const QImage block(tree.path("03-Three/block-002.png"));
    // Blocks are exported as one byte per pixel, the same values the font stores.
    ASSERT_EQ(block.format(), QImage::Format_Grayscale8);
    ASSERT_EQ(block.size(), QSize(128, 128));
    // Samples rows 1, 10, …, 127 and columns 1, 6, …, 126. pixelOffset counts from 1 while scan
    // lines and bytes count from 0, hence the minus ones.
    for (int row = 1; row <= 128; row += 9)
        for (int col = 1; col <= 128; col += 5)
            EXPECT_EQ(block.constScanLine(row - 1)[col - 1], uint8_t(built.bytes[qsizetype(built.pixelOffset(3, 2, row, col))]))
                << row << "," << col;

    const QList<QByteArray> lines = readFile(tree.path("01-One/glyphs.csv")).split('\n');
    // For example, slot 190 sits on lines[190], and the final newline leaves an empty lines[191].
    ASSERT_EQ(lines.size(), 192);  // header, 190 slots, and the end of the last line
    EXPECT_EQ(lines[0], "slot,character,block,left,top,width,height");
    // Because the header is lines[0], lines[n] holds slot n.
    const GlyphFields g1 = defaultGlyph(1), g50 = defaultGlyph(50);
    // Slot 1 stands for no character; slot 50 (slider value 49) for "Q".
    EXPECT_EQ(lines[1], QStringLiteral("1,,%1,%2,%3,%4,%5")
                            .arg(g1.blockNumber).arg(g1.left).arg(g1.top).arg(g1.width).arg(g1.height).toLatin1());
    EXPECT_EQ(lines[50], QStringLiteral("50,Q,%1,%2,%3,%4,%5")
                             .arg(g50.blockNumber).arg(g50.left).arg(g50.top).arg(g50.width).arg(g50.height)
                             .toLatin1());
    EXPECT_EQ(lines[191], "");
}

TEST(FontExchange, ImportWritesEditedPixelsAndPlacementsAndNothingElse) {
    const BuiltRcf built = buildRcf(threeTypefaces("Mixed"));
    ExportedFont tree(built.bytes);
    // Row 5, column 7, counted from 1 as in pixelOffset below.
    tree.setBlockPixel(QStringLiteral("03-Three/block-002.png"), 5, 7, 201);
    // The bottom-left pixel of the only block of typeface 2.
    tree.setBlockPixel(QStringLiteral("02-Two/block-001.png"), 128, 1, 202);
    const GlyphFields g = defaultGlyph(50);
    // Left 100 plus width 20 and top 90 plus height 30 both end at 120, inside the block, so the
    // record is accepted.
    tree.replaceCsvLine(QStringLiteral("01-One"), 50,
                        QByteArray("50,Q,") + QByteArray::number(g.blockNumber) + ",100,90,20,30");
    // Quoted character fields are fields like any other.
    tree.replaceCsvLine(QStringLiteral("01-One"), 60, [] {
        const GlyphFields f = defaultGlyph(60);
        return QStringLiteral("60,\",\"\"\",%1,%2,%3,%4,%5\r")
            .arg(f.blockNumber).arg(f.left).arg(f.top).arg(f.width).arg(f.height).toLatin1();
    }());
    QString error;
    ASSERT_TRUE(tree.import(error)) << error.toStdString();

    QByteArray expected = built.bytes;
    expected[qsizetype(built.pixelOffset(3, 2, 5, 7))] = char(201);
    expected[qsizetype(built.pixelOffset(2, 1, 128, 1))] = char(202);
    const int64_t slot50 = built.glyphSlotOffset(1, 50);
    // Within a glyph record the placement fields are four-byte integers: left at 14, top at 18,
    // width at 22, height at 26.
    putInt32(expected, slot50 + 14, 100);
    putInt32(expected, slot50 + 18, 90);
    putInt32(expected, slot50 + 22, 20);
    putInt32(expected, slot50 + 26, 30);
    EXPECT_EQ(readFile(tree.font), expected);
    // Nothing is left beside the font.
    EXPECT_EQ(QDir(tree.tmp.path()).entryList(QDir::Files), QStringList{"font.rcf"});
}

// Typeface 3's block 1 is full; slot 148, a placeholder there, moves to block 2
// (1 in the column, which counts from 0): the import writes image byte 10 and
// the placement bytes of that record, nothing else.
TEST(FontExchange, AnImportMovesAGlyphToAnotherBlockOfItsTypeface) {
    const BuiltRcf built = buildRcf(threeTypefacesCrowded("Crowded"));
    ExportedFont tree(built.bytes);
    // Checks the starting point: slot 148 is in block 0 at (0, 0) with size 1 x 2.
    ASSERT_TRUE(readFile(tree.path("03-Three/glyphs.csv")).contains("\n148,,0,0,0,1,2\n"));
    // Top stays 0, so offset 18 is not expected to change.
    tree.replaceCsvLine(QStringLiteral("03-Three"), 148, "148,,1,13,0,13,16");
    QString error;
    ASSERT_TRUE(tree.import(error)) << error.toStdString();

    QByteArray expected = built.bytes;
    const int64_t slot = built.glyphSlotOffset(3, 148);
    // The block number is the single byte at offset 10 of the record.
    expected[qsizetype(slot + 10)] = 1;
    putInt32(expected, slot + 14, 13);
    putInt32(expected, slot + 22, 13);
    putInt32(expected, slot + 26, 16);
    const QByteArray saved = readFile(tree.font);
    std::vector<int64_t> changed;
    // Compares only the common length; a change of size is caught by the full comparison below.
    for (qsizetype i = 0; i < std::min(saved.size(), built.bytes.size()); ++i)
        if (saved[i] != built.bytes[i]) changed.push_back(i);
    // One changed byte per field: the new values 1, 13, 13 and 16 are below 256 and differ only in
    // the first byte of their field.
    EXPECT_EQ(changed, (std::vector<int64_t>{slot + 10, slot + 14, slot + 22, slot + 26}));
    EXPECT_EQ(saved, expected);

    // The file reads back with the glyph in block 2.
    LoadedFont loaded;
    ASSERT_TRUE(loadFont(tree.font, loaded, error)) << error.toStdString();
    // Loading the saved file shows the move through the model, not just through the bytes.
    EXPECT_EQ(loaded.model->glyph(3, 148).blockNumber(), 1);
}

// The rule takes the mean of the three channels, rounded: (255+128+0)/3 = 127.7 gives 128,
// (1+1+0)/3 = 0.67 gives 1, and (1+0+0)/3 = 0.33 gives 0.
TEST(FontExchange, ColourImagesBecomeGreyByTheEditorsRule) {
    ExportedFont tree(buildRcf(threeTypefaces("Mixed")).bytes);
    QImage colour(128, 128, QImage::Format_RGB32);
    // Every other pixel is black; row 2 is checked below to stay 0.
    colour.fill(qRgb(0, 0, 0));
    // (255, 0, 0) is 85 by the rule; a luminance conversion would make it 54.
    const QRgb samples[] = {qRgb(255, 0, 0), qRgb(255, 128, 0), qRgb(1, 1, 0), qRgb(1, 0, 0), qRgb(255, 255, 255)};
    const uint8_t greys[] = {85, 128, 1, 0, 255};
    // Pixel (i, 0) of the image is row 1, column i+1 of the block.
    for (int i = 0; i < 5; ++i) colour.setPixel(i, 0, samples[i]);
    ASSERT_TRUE(colour.save(tree.path("01-One/block-001.png"), "png"));
    QString error;
    ASSERT_TRUE(tree.import(error)) << error.toStdString();
    // The same plan is built again only for its offsets; the saved file is compared at those
    // positions.
    const BuiltRcf built = buildRcf(threeTypefaces("Mixed"));
    const QByteArray saved = readFile(tree.font);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(uint8_t(saved[qsizetype(built.pixelOffset(1, 1, 1, i + 1))]), greys[i]) << i;
    EXPECT_EQ(uint8_t(saved[qsizetype(built.pixelOffset(1, 1, 2, 1))]), 0);
}

// Each refusal names the file (and the line of glyphs.csv) and leaves the font
// exactly as it was.
TEST(FontExchange, RefusedImportsLeaveTheFontUntouched) {
    struct Case {
        const char* name;
        std::function<void(ExportedFont&)> damage;
        std::vector<const char*> said;
    };
    // Prefixes the slot number, so each case gives only the six fields after it.
    const auto slotLine = [](int slot, const char* fields) {
        return QByteArray::number(slot) + fields;
    };
    const std::vector<Case> cases = {
        {"a block that is not 128 x 128",
         [](ExportedFont& t) {
             // A readable image of the wrong size, so the refusal must name its size, not a read
             // failure.
             QImage small(64, 64, QImage::Format_Grayscale8);
             small.fill(0);
             small.save(t.path("01-One/block-001.png"), "png");
         },
         {"01-One/block-001.png", "64 x 64"}},
        {"a block file that is no image",
         [](ExportedFont& t) { writeFile(t.path("01-One/block-002.png"), "not a png"); },
         {"01-One/block-002.png", "cannot be read"}},
        {"a missing block",
         [](ExportedFont& t) { QFile::remove(t.path("03-Three/block-002.png")); },
         {"03-Three/block-002.png is missing"}},
        {"a block the typeface does not have",
         [](ExportedFont& t) { QFile::copy(t.path("02-Two/block-001.png"), t.path("02-Two/block-002.png")); },
         {"02-Two/block-002.png", "has 1"}},
        {"a record that leaves its block on the right",
         [&](ExportedFont& t) { t.replaceCsvLine("01-One", 20, slotLine(20, ",3,0,120,0,9,5")); },
         {"01-One/glyphs.csv, line 21", "leave its block"}},
        {"a record with a negative height",
         [&](ExportedFont& t) { t.replaceCsvLine("03-Three", 190, slotLine(190, ",,0,1,1,1,-1")); },
         {"03-Three/glyphs.csv, line 191", "leave its block"}},
        {"a number that does not parse",
         [&](ExportedFont& t) { t.replaceCsvLine("01-One", 7, slotLine(7, ",,0,abc,1,2,3")); },
         {"01-One/glyphs.csv, line 8", "\"abc\""}},
        {"a quote left open",
         [&](ExportedFont& t) { t.replaceCsvLine("01-One", 9, slotLine(9, ",\"x,0,1,1,1,1")); },
         {"01-One/glyphs.csv, line 10", "not closed"}},
        {"a line with six fields",
         [&](ExportedFont& t) { t.replaceCsvLine("01-One", 12, slotLine(12, ",,0,1,1,1")); },
         {"01-One/glyphs.csv, line 13", "6 fields"}},
        {"a slot given twice",
         [&](ExportedFont& t) {
             const GlyphFields g = defaultGlyph(29);
             t.replaceCsvLine("01-One", 30, QStringLiteral("29,,%1,%2,%3,%4,%5")
                                                .arg(g.blockNumber).arg(g.left).arg(g.top).arg(g.width)
                                                .arg(g.height).toLatin1());
         },
         {"01-One/glyphs.csv, line 31", "slot 29 is already given on line 30"}},
        {"a slot without a line",
         [&](ExportedFont& t) { t.replaceCsvLine("01-One", 190, ""); },
         {"01-One/glyphs.csv", "slot 190 has no line"}},
        {"another header",
         [](ExportedFont& t) {
             QByteArray csv = readFile(t.path("01-One/glyphs.csv"));
             writeFile(t.path("01-One/glyphs.csv"), csv.replace("slot,character", "slot,char"));
         },
         {"01-One/glyphs.csv, line 1"}},
        {"a glyph moved to a block the typeface does not have",
         [&](ExportedFont& t) { t.replaceCsvLine("01-One", 5, slotLine(5, ",,2,0,0,1,1")); },
         {"01-One/glyphs.csv, line 6", "the block 2 of slot 5 does not exist: typeface 1 has 2 blocks"}},
        {"a glyph moved to block -1",
         [&](ExportedFont& t) { t.replaceCsvLine("03-Three", 9, slotLine(9, ",,-1,0,0,1,1")); },
         {"03-Three/glyphs.csv, line 10", "the block -1 of slot 9 does not exist"}},
        {"a glyph moved to another block but out of it",
         [&](ExportedFont& t) { t.replaceCsvLine("01-One", 5, slotLine(5, ",,1,120,0,9,1")); },
         {"01-One/glyphs.csv, line 6", "leave its block"}},
        {"a missing typeface folder",
         [](ExportedFont& t) { QDir(t.dir).rename("02-Two", "02-Second"); },
         {"02-Two is missing"}},
        {"a folder for a typeface the font does not have",
         [](ExportedFont& t) { QDir(t.dir).mkdir("04-Four"); },
         {"04-Four is not a typeface of the font"}},
        {"a glyph table for a typeface without one",
         [](ExportedFont& t) { QFile::copy(t.path("01-One/glyphs.csv"), t.path("02-Two/glyphs.csv")); },
         {"02-Two/glyphs.csv does not belong here"}},
        {"a missing glyph table",
         [](ExportedFont& t) { QFile::remove(t.path("03-Three/glyphs.csv")); },
         {"03-Three/glyphs.csv is missing"}},
        {"an edited pixel that marks where the next typeface starts",
         [](ExportedFont& t) { t.setBlockPixel("02-Two/block-001.png", 128, 127, 0); },
         {"Saving would change where the typeface after typeface 2 starts"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tree for each case, so no damage carries over into the next case.
        ExportedFont tree(buildRcf(threeTypefaces("Mixed")).bytes);
        const QDateTime before = QFileInfo(tree.font).lastModified();
        c.damage(tree);
        QString error;
        EXPECT_FALSE(tree.import(error));
        for (const char* part : c.said) EXPECT_TRUE(error.contains(QLatin1String(part))) << error.toStdString();
        // Bytes, modification time and folder contents together show the refusal wrote nothing.
        EXPECT_EQ(readFile(tree.font), tree.original);
        EXPECT_EQ(QFileInfo(tree.font).lastModified(), before);
        EXPECT_EQ(QDir(tree.tmp.path()).entryList(QDir::Files), QStringList{"font.rcf"});
    }
}

// The blocks are read on several threads at once; the refusal still names the
// first faulty block in order, whichever thread meets a fault first.
TEST(FontExchange, AnImportNamesTheFirstFaultyBlockInOrder) {
    RcfPlan plan;
    plan.fontName = "Many";
    // One typeface of 60 blocks, enough for the reading to be shared among several threads.
    plan.typefaces = {typeface("Many", "m", 60)};
    // The first fault is put near the start, in the middle and on the last block.
    for (const int first : {7, 31, 60}) {
        SCOPED_TRACE(first);
        ExportedFont tree(buildRcf(plan).bytes);
        // Every block from the first faulty one to the end is damaged, odd ones removed and even
        // ones made unreadable. A later fault can therefore be met first on another thread, and
        // both kinds occur.
        for (int b = first; b <= 60; ++b) {
            // Pads the number to three digits, so block 7 is block-007.png.
            const QString block = tree.path(QStringLiteral("01-Many/block-%1.png").arg(b, 3, 10, QChar('0')));
            if (b % 2)
                QFile::remove(block);
            else
                writeFile(block, "not a png");
        }
        QString error;
        EXPECT_FALSE(tree.import(error));
        const QString named = QStringLiteral("01-Many/block-%1.png").arg(first, 3, 10, QChar('0'));
        EXPECT_TRUE(error.contains(named)) << error.toStdString();
        EXPECT_EQ(readFile(tree.font), tree.original);
    }
}

TEST(FontExchange, AFailedReplaceLeavesTheFontUntouched) {
    // Everything up to the final commit works, but the commit itself fails.
    class RefusingWriter : public FileWriter {
    protected:
        bool commit(const QByteArray&, const QByteArray&, QString&) override { return false; }
    };
    ExportedFont tree(buildRcf(threeTypefaces("Mixed")).bytes);
    // A real edit, so the import has something to write and reaches the commit.
    tree.setBlockPixel(QStringLiteral("01-One/block-001.png"), 1, 1, 77);
    RefusingWriter writer;
    QString error;
    // Calls importFont directly so the refusing writer takes the place of the usual one.
    EXPECT_FALSE(importFont(tree.font, tree.dir, writer, error));
    // A failed commit must still give a reason.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(tree.font), tree.original);
}

}  // namespace
}  // namespace gw::testsupport
