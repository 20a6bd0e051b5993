/*
 * Tests reading and saving render-map CSV files, and choosing the map in force through
 * RenderMapChoice. Each test writes its input into the fixture's own temporary folder and calls
 * the reader, the saver or choose(). On every refusal the test checks that the error names the
 * file in native separators. It also checks that the destination map, or the map in force, is
 * exactly what it was before. The last tests load the demo font and compare maps built from its
 * records against expected characters and the built-in map.
 */
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "maps/RenderMapChoice.h"
#include "maps/RenderMapFile.h"
#include "model/RenderMap.h"
#include "rcf/LoadedFont.h"
#include "support/Samples.h"
#include "support/KeptFile.h"
#include "support/RcfBuilder.h"

namespace gw {
namespace {

using testsupport::KeptFile;
using testsupport::readFile;
using testsupport::writeFile;

using testsupport::demoFontPath;

// Each test gets a fresh temporary folder that is removed with the fixture. path() only joins a
// name to it. write() also fails the test, without stopping it, if the bytes cannot be written,
// and returns the path either way.
class RenderMapFile : public ::testing::Test {
protected:
    QString path(const QString& name) const { return tmp_.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) {
        EXPECT_TRUE(writeFile(path(name), bytes));
        return path(name);
    }
    QTemporaryDir tmp_;
};

TEST_F(RenderMapFile, ARefusedLineNamesTheFileAndTheLine) {
    const QString file = write(QStringLiteral("pl.csv"), "slot,character\n150,a\n\n151,ab\n");
    RenderMap map;
    QString error;
    EXPECT_FALSE(readRenderMapFile(file, map, error));
    EXPECT_EQ(error, QDir::toNativeSeparators(file) +
                         QStringLiteral(", line 4: the character field \"ab\" holds 2 characters, not one."));
    EXPECT_EQ(map, RenderMap());
}

TEST_F(RenderMapFile, OnlyARegularFileOfAtMostOneMegabyteIsRead) {
    // Exactly the limit is read: blank lines and one mapped slot.
    const QByteArray line = "160,\xC5\xBC\n";
    // The mapped line is 7 bytes ("160," is 4, the two UTF-8 bytes of ż, and the newline). The
    // padding of newlines before it brings the file to exactly kRenderMapFileMaxBytes.
    const QByteArray full = QByteArray(kRenderMapFileMaxBytes - line.size(), '\n') + line;
    RenderMap map;
    QString error;
    ASSERT_TRUE(readRenderMapFile(write(QStringLiteral("full.csv"), full), map, error)) << error.toStdString();
    EXPECT_EQ(map.text(160), QStringLiteral("ż"));

    // One newline more puts this file a single byte over the limit.
    const QString over = write(QStringLiteral("over.csv"), full + '\n');
    const QString fifo = path(QStringLiteral("fifo.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);  // opening it would wait for a writer
    const QString folder = path(QStringLiteral("folder.csv"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString link = path(QStringLiteral("link.csv"));
    // The link points at the FIFO, so a reader that follows links must still reach the "not a
    // regular file" answer rather than open it.
    ASSERT_TRUE(QFile::link(fifo, link));
    struct Case {
        QString file;
        const char* why;
    };
    const Case cases[] = {
        {over, "is larger than 1048576 bytes"},
        {fifo, "is not a regular file"},
        {link, "is not a regular file"},
        {folder, "is not a regular file"},
        {path(QStringLiteral("missing.csv")), "does not exist"},
    };
    for (const Case& c : cases) {
        // Each refused read starts from a copy of the map read above, so the equality below shows
        // that a refusal leaves the destination untouched.
        RenderMap kept = map;
        EXPECT_FALSE(readRenderMapFile(c.file, kept, error)) << c.file.toStdString();
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(c.file))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.why))) << error.toStdString();
        EXPECT_EQ(kept, map);
    }
}

TEST_F(RenderMapFile, ASavedMapReadsBackAsTheSameMap) {
    RenderMap map;
    QString error;
    // The input lists slots out of order and maps slot 190 to a comma, which must be quoted to
    // survive as a CSV field.
    ASSERT_TRUE(RenderMap::fromCsv("slot,character\n3,\xC4\x85\n190,\",\"\n17,0\n", map, error));
    const QString file = path(QStringLiteral("saved.csv"));
    ASSERT_TRUE(saveRenderMapFile(file, map, error)) << error.toStdString();
    // The saved file lists slots in ascending order (3, 17, 190) and quotes the comma again. "0"
    // on slot 17 is the digit character, not an empty entry.
    EXPECT_EQ(readFile(file), QByteArray("slot,character\n3,\xC4\x85\n17,0\n190,\",\"\n"));
    RenderMap again;
    ASSERT_TRUE(readRenderMapFile(file, again, error)) << error.toStdString();
    EXPECT_EQ(again, map);

    // Its parent folders do not exist, so the save must fail and leave no file behind.
    const QString nowhere = path(QStringLiteral("no/such/folder/map.csv"));
    EXPECT_FALSE(saveRenderMapFile(nowhere, map, error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(nowhere))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
}

// A map the user keeps is saved as a font is: a second hard link, its mode
// and a link to the copy kept elsewhere all survive, and that copy is the one
// written.
TEST_F(RenderMapFile, SavingOverAKeptMapKeepsItsLinksAndMode) {
    RenderMap map;
    QString error;
    ASSERT_TRUE(RenderMap::fromCsv("slot,character\n3,a\n", map, error));
    // Each way of keeping gets its own subfolder of the fixture's folder, so the two kept setups
    // never share a path.
    for (const KeptFile::Way way : {KeptFile::Way::HardLinks, KeptFile::Way::SymbolicLink}) {
        const KeptFile file(tmp_.filePath(way == KeptFile::Way::HardLinks ? "hard" : "soft"), "map.csv", way);
        ASSERT_TRUE(saveRenderMapFile(file.saved, map, error)) << error.toStdString();
        EXPECT_EQ(file.check("slot,character\n3,a\n"), "");
    }
}

TEST_F(RenderMapFile, ARefusedChoiceKeepsTheMapInForce) {
    LoadedFont font;
    QString error;
    ASSERT_TRUE(loadFont(demoFontPath(), font, error)) << error.toStdString();
    RenderMapChoice choice;
    // A new choice starts on the built-in source, whose map for a typeface equals a default
    // RenderMap.
    EXPECT_EQ(choice.source().text(), "built-in");
    EXPECT_EQ(choice.mapFor(*font.model, 1), RenderMap());

    const QString file = write(QStringLiteral("pl.csv"), "slot,character\n101,\xC4\x85\n");
    ASSERT_TRUE(choice.choose(file, error)) << error.toStdString();
    const RenderMap fromFile = choice.mapFor(*font.model, 2);
    EXPECT_EQ(fromFile.text(101), QStringLiteral("ą"));
    EXPECT_EQ(fromFile.coverage(font.layout.charCount).withinReach, 1);

    // These are an unknown records encoding, an empty source and a missing file. After each
    // refusal the source and the map for typeface 2 stay those of the file chosen above.
    for (const QString& bad : {QStringLiteral("records:nowhere-1"), QStringLiteral(""), path(QStringLiteral("gone.csv"))}) {
        EXPECT_FALSE(choice.choose(bad, error)) << bad.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(choice.source().path, file);
        EXPECT_EQ(choice.mapFor(*font.model, 2), fromFile);
    }
}

// The demo font's records name their characters: codes 32 to 126 on slots 1 to
// 95 (slot 65 holds the apostrophe, as the built-in map draws there), Latin-1
// signs on 96 to 100, and 0 past its 100 characters.
TEST_F(RenderMapFile, DemoFontRecordsInWindows1252MapItsHundredCharacters) {
    LoadedFont font;
    QString error;
    ASSERT_TRUE(loadFont(demoFontPath(), font, error)) << error.toStdString();
    ASSERT_EQ(font.layout.charCount, 100);
    RenderMapChoice choice;
    ASSERT_TRUE(choice.choose(QStringLiteral("records:windows-1252"), error)) << error.toStdString();
    const QString signs = QStringLiteral("£©°±µ");
    for (int t = 1; t <= font.typefaceCount(); ++t) {
        const RenderMap map = choice.mapFor(*font.model, t);
        for (int slot = 1; slot <= kFileGlyphSlots; ++slot) {
            char32_t expected = 0;
            // Slot 1 gives 32 (space) and slot 95 gives 126. Slot 65 would give 96 by the same
            // rule but holds the apostrophe. Slots 96 to 100 take the five signs in order, and
            // every later slot expects 0.
            if (slot <= 95) expected = slot == 65 ? U'\'' : char32_t(slot + 31);
            else if (slot <= 100) expected = char32_t(signs.at(slot - 96).unicode());
            EXPECT_EQ(map.character(slot), expected) << "typeface " << t << " slot " << slot;
        }
        EXPECT_EQ(map.coverage(font.layout.charCount).withinReach, 100);
        EXPECT_EQ(map.coverage(font.layout.charCount).beyond, 0);
        // Where both map, the records agree with the built-in map.
        const RenderMap builtIn;
        // Checks slots 17 to 94 against a default-constructed map, the built-in one.
        for (int slot = 17; slot <= 94; ++slot) EXPECT_EQ(map.character(slot), builtIn.character(slot)) << slot;
    }
}

}  // namespace
}  // namespace gw
