/*
 * Checks the place command, which gives glyph slots of one typeface a block and a box and rewrites
 * only those records' fields. The fixture builds a crowded three-typeface font from
 * threeTypefacesCrowded into a temporary file before each test. Most tests call runTool in
 * process; one passes in a FileWriter whose commit fails, and one starts the built program with
 * QProcess and reloads the result with loadFont. Correctness is judged from the printed lines, the
 * exit code and the error stream. It is also judged byte for byte: expectRecord applies the
 * expected record edits to the built bytes, and changedOffsets compares the result with the file.
 */
#include <vector>

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include "support/ToolRun.h"
#include "rcf/FileWriter.h"
#include "rcf/LoadedFont.h"
#include "support/CrowdedTypeface.h"
#include "tool/PlaceCommand.h"
#include "tool/RcfTool.h"

namespace gw::testsupport {
namespace {


// The offsets where two files differ.
std::vector<int64_t> changedOffsets(const QByteArray& a, const QByteArray& b) {
    // Only the common prefix is compared, then -1 is appended once if the lengths differ. An empty
    // result therefore means identical files. For example, "abc" against "abd" gives {2}, and "ab"
    // against "abc" gives {-1}.
    std::vector<int64_t> at;
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) at.push_back(i);
    if (a.size() != b.size()) at.push_back(-1);
    return at;
}

// The bytes a record with this block (from 1) and box has in the file.
void expectRecord(QByteArray& bytes, const BuiltRcf& font, int typeface, int slot, int block, int left, int top,
                  int width, int height) {
    // At the slot's record offset, byte 10 takes the block number minus one, so block 2 is stored
    // as 1. Four 32-bit values follow at +14, +18, +22 and +26 for left, top, width and height.
    // Every other byte keeps what the caller passed in.
    const int64_t at = font.glyphSlotOffset(typeface, slot);
    bytes[qsizetype(at + 10)] = char(block - 1);
    putInt32(bytes, at + 14, left);
    putInt32(bytes, at + 18, top);
    putInt32(bytes, at + 22, width);
    putInt32(bytes, at + 26, height);
}

class PlaceCommand : public ::testing::Test {
protected:
    // Members initialize in declaration order, tmp before built and font. So the temporary
    // directory exists when font takes its path from it, and the font is on disk before each test
    // body runs.
    PlaceCommand() : built(buildRcf(threeTypefacesCrowded("Place"))), font(tmp.filePath("font.rcf")) {
        EXPECT_TRUE(writeFile(font, built.bytes));
    }
    QTemporaryDir tmp;
    BuiltRcf built;
    QString font;
};

// Typeface 3's block 1 is full; block 2 holds slot 94 (12 wide) at its top
// left. New 13 x 16 boxes (the widest glyph, the most common height) go to
// its right, a free column apart.
TEST_F(PlaceCommand, PlacesTheSlotsAndWritesOnlyTheirRecordsFields) {
    // "148,160-161" expands to the three slots 148, 160 and 161.
    const ToolRun run = runTool({"place", font, "--typeface", "3", "--slots", "148,160-161"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // Lefts step by 14, which is a 13-pixel box plus a 1-pixel gap. They start at 13, right of
    // slot 94's 12-wide box and a free column, giving 13, 27 and 41.
    EXPECT_EQ(run.out.toStdString(), QStringLiteral("Placed 3 glyph boxes of 13 x 16 pixels in typeface 3 of %1:\n"
                                                    "  slot 148: block 2, left 13, top 0\n"
                                                    "  slot 160: block 2, left 27, top 0\n"
                                                    "  slot 161: block 2, left 41, top 0\n")
                                         .arg(font)
                                         .toStdString());
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    QByteArray expected = built.bytes;
    expectRecord(expected, built, 3, 148, 2, 13, 0, 13, 16);
    expectRecord(expected, built, 3, 160, 2, 27, 0, 13, 16);
    expectRecord(expected, built, 3, 161, 2, 41, 0, 13, 16);
    // An empty list means the written file equals the built bytes with exactly those three
    // records' fields changed, and nothing else moved or grew.
    EXPECT_EQ(changedOffsets(readFile(font), expected), std::vector<int64_t>{});

    // A given size; 9 rows still fit below block 1's last line. The boxes of
    // the first run are in the way now: the next goes right of them.
    const ToolRun sized = runTool({"place", font, "--typeface", "3", "--slots", "170", "--width", "20", "--height", "9"});
    ASSERT_EQ(sized.code, 0) << sized.err.toStdString();
    EXPECT_TRUE(sized.out.contains("Placed 1 glyph box of 20 x 9 pixels")) << sized.out.toStdString();
    EXPECT_TRUE(sized.out.contains("slot 170: block 1, left 0, top 119")) << sized.out.toStdString();
    // No size given, so 13 x 16 again. It lands at left 55 = 41 + 14, right of the third box from
    // the first run.
    const ToolRun next = runTool({"place", font, "--typeface", "3", "--slots", "171"});
    EXPECT_TRUE(next.out.contains("slot 171: block 2, left 55, top 0")) << next.out.toStdString();
}

TEST_F(PlaceCommand, NoRoomChangesNothingAndSaysSo) {
    // The modification time is taken so the cases can show the file was not rewritten, not merely
    // rewritten with the same bytes.
    const QDateTime before = QFileInfo(font).lastModified();
    const struct {
        QStringList args;
        const char* said;
    } cases[] = {
        {{"--slots", "148", "--width", "128", "--height", "128"},
         "No room: no block of typeface 3 has 128 x 128 pixels free with a 1-pixel gap around them. Nothing was "
         "changed."},
        // Block 2 has 7 lines of 17 rows: 8 boxes right of slot 94, then 9 a line: 62.
        {{"--slots", "100-170"},
         "No room: the blocks of typeface 3 have room for 62 of the 71 boxes of 13 x 16 pixels, so slot 162 has "
         "none. Nothing was changed."},
    };
    for (const auto& c : cases) {
        // Each case's extra arguments are appended to the same place/font/typeface 3 prefix.
        const ToolRun run = runTool(QStringList{"place", font, "--typeface", "3"} + c.args);
        EXPECT_EQ(run.code, 1);
        // The whole error stream is compared exactly: the "rcftool: " prefix, the message, and a
        // single newline.
        EXPECT_EQ(run.err.toStdString(), "rcftool: " + std::string(c.said) + "\n");
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(readFile(font), built.bytes);
        EXPECT_EQ(QFileInfo(font).lastModified(), before);
    }
}

// The table mixes usage errors (exit 2), refusals that need the font or its records (exit 1), and
// help (exit 0). Duplicate slots and reversed or out-of-range lists count as usage.
TEST_F(PlaceCommand, ExitCodesTellRefusedAndUsageApart) {
    const struct {
        QStringList args;
        int code;
        const char* said;
    } cases[] = {
        {{"place", font, "--slots", "148"}, 2, "place takes FONT --typeface N --slots LIST."},
        {{"place", font, "--typeface", "3"}, 2, "place takes FONT --typeface N --slots LIST."},
        {{"place", font, "dir", "--typeface", "3", "--slots", "1"}, 2, "place takes FONT."},
        {{"place", font, "--typeface", "x", "--slots", "1"}, 2, "--typeface takes a whole number from 1 to 200, not \"x\"."},
        {{"place", font, "--typeface", "3", "--slots", "1", "--width", "0"}, 2,
         "--width takes a whole number from 1 to 128, not \"0\"."},
        {{"place", font, "--typeface", "3", "--slots", "1", "--height", "129"}, 2,
         "--height takes a whole number from 1 to 128, not \"129\"."},
        {{"place", font, "--typeface", "3", "--slots", "9-3"}, 2, "--slots: the range \"9-3\" runs backwards."},
        {{"place", font, "--typeface", "3", "--slots", "17-94,,160"}, 2, "has an empty item."},
        {{"place", font, "--typeface", "3", "--slots", "a"}, 2, "--slots: \"a\" is not a slot or a range of slots from 1 to 190."},
        {{"place", font, "--typeface", "3", "--slots", "180-191"}, 2,
         "--slots: \"180-191\" is not a slot or a range of slots from 1 to 190."},
        {{"place", font, "--typeface", "3", "--slots", "-4"}, 2, "--slots: \"-4\" is not a slot or a range of slots"},
        {{"info", font, "--slots", "1"}, 2, "--slots goes with place only."},
        {{"place", font, "--typeface", "4", "--slots", "1"}, 1, "The font has 3 typefaces; there is no typeface 4."},
        {{"place", font, "--typeface", "2", "--slots", "1"}, 1,
         "Typeface 2 has no glyph table: its slots have no records in the file."},
        {{"place", font, "--typeface", "3", "--slots", "5,6,5"}, 2, "--slots: slot 5 is given twice."},
        {{"place", tmp.filePath("none.rcf"), "--typeface", "3", "--slots", "5"}, 1, "cannot be opened"},
        {{"--help"}, 0, "place FONT --typeface N --slots LIST [--width W --height H]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.code, c.code);
        // Output and error streams are searched together, because help goes to the output while
        // every other message goes to the error stream.
        EXPECT_TRUE((run.out + run.err).contains(QLatin1String(c.said))) << (run.out + run.err).toStdString();
        if (c.code != 0) {
            EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        }
        // No case, not even help or a refusal after the font was opened, may change the font's
        // bytes.
        EXPECT_EQ(readFile(font), built.bytes);
    }
}

TEST_F(PlaceCommand, AFailedReplaceLeavesTheFontUntouched) {
    // commit is overridden to report failure without writing anything. The command must then end
    // with exit 1, say something on the error stream, print no result, and leave the font as
    // built.
    class RefusingWriter : public FileWriter {
    protected:
        bool commit(const QByteArray&, const QByteArray&, QString&) override { return false; }
    };
    RefusingWriter writer;
    const ToolRun run = runTool({"place", font, "--typeface", "3", "--slots", "148"}, &writer);
    EXPECT_EQ(run.code, 1);
    EXPECT_FALSE(run.err.trimmed().isEmpty());
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(readFile(font), built.bytes);
}

// The built program, as a user runs it: the font opens afterwards with the
// glyphs in their new cells. Slots 17..40 keep their old cells in block 1 in
// the way, so they move to block 2 as well.
TEST_F(PlaceCommand, TheProgramPlacesInPlace) {
    QProcess p;
    p.start(QStringLiteral(RCFTOOL_PATH), {"place", font, "--typeface", "3", "--slots", "17-40,148"});
    // Up to 30 s for the process to finish. A timeout fails here, before the exit code is read.
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // 8 boxes fill the first line of block 2, 9 the second; the 25th is the 8th of the third.
    EXPECT_TRUE(p.readAllStandardOutput().contains("slot 148: block 2, left 98, top 34"));
    LoadedFont loaded;
    QString error;
    ASSERT_TRUE(loadFont(font, loaded, error)) << error.toStdString();
    // Slot 17 is the first slot placed and slot 148 the last. Both are expected with blockNumber()
    // 1, although the program prints block 2, matching expectRecord's storing of block minus one.
    const GlyphRecord first = loaded.model->glyph(3, 17), last = loaded.model->glyph(3, 148);
    EXPECT_EQ(std::vector<int>({first.blockNumber(), first.left(), first.top(), first.width(), first.height()}),
              std::vector<int>({1, 13, 0, 13, 16}));
    EXPECT_EQ(std::vector<int>({last.blockNumber(), last.left(), last.top(), last.width(), last.height()}),
              std::vector<int>({1, 98, 34, 13, 16}));
}

}  // namespace
}  // namespace gw::testsupport
