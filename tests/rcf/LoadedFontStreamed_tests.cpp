/*
 * Checks a font loaded by streaming against the same font read whole, then saves it with
 * saveFontStreamed. Before each test the fixture builds a font of two typefaces and writes it to a
 * temporary folder. Each test loads that file, may edit one pixel, and saves with a FileWriter
 * under a plan that names both typefaces. Afterwards it compares the file's bytes with the built
 * bytes, patched at the edited pixel's offset. It uses the inode number to tell whether the file
 * was replaced or left in place.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "rcf/FileWriter.h"
#include "rcf/LoadedFont.h"
#include "support/FileTimes.h"
#include "support/RcfBuilder.h"

namespace gw::testsupport {
namespace {

RcfPlan twoTypefaces() {
    RcfPlan plan;
    plan.fontName = "Streamed";
    plan.typefaces.push_back(typeface("One", "details", 2, true));
    plan.typefaces.push_back(typeface("Two", "details", 3, true));
    return plan;
}

// Returns 0 when stat fails. A save that put a new file at the path would give the path a new
// inode even if its bytes were equal, so comparing inodes tells "left alone" apart from "rewritten
// with the same bytes".
ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Typefaces 1 and 2 are every typeface twoTypefaces() builds, so the save covers the whole font
// with its glyph widths and placements.
SavePlan wholeFont() {
    SavePlan plan;
    plan.typefaces = {1, 2};
    plan.writeGlyphWidths = true;
    plan.writeGlyphPlacement = true;
    return plan;
}

class LoadedFontStreamed : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp ends the test before its body when the folder cannot be made or the
        // font cannot be written.
        ASSERT_TRUE(dir_.isValid());
        font_ = buildRcf(twoTypefaces());
        path_ = dir_.filePath("font.rcf");
        ASSERT_TRUE(writeFile(path_, font_.bytes));
    }
    QTemporaryDir dir_;
    BuiltRcf font_;
    QString path_;
};

// Read without holding the file, it walks into what the whole read gives, and
// an edit saves exactly its byte.
TEST_F(LoadedFontStreamed, ReadsAsTheWholeReadAndSavesExactlyTheEdit) {
    LoadedFont whole, streamed;
    QString error;
    ASSERT_TRUE(loadFont(path_, whole, error)) << error.toStdString();
    ASSERT_TRUE(loadFontStreamed(path_, streamed, error)) << error.toStdString();
    // The streamed load holds no copy of the file's bytes, yet the glyph and pixel checks below
    // require its model to match the whole read.
    EXPECT_TRUE(streamed.file.bytes.isEmpty());
    EXPECT_EQ(streamed.sliderMaximum(), whole.sliderMaximum());
    ASSERT_EQ(streamed.typefaceCount(), 2);
    // Compares slots 1 to 190 of both typefaces, record by record.
    for (int t = 1; t <= 2; ++t)
        for (int slot = 1; slot <= 190; ++slot)
            ASSERT_EQ(streamed.model->glyph(t, slot).image(), whole.model->glyph(t, slot).image());
    EXPECT_EQ(streamed.model->pixel(2, 3, 5, 7), whole.model->pixel(2, 3, 5, 7));

    // XOR with 0x5a changes the byte whatever it held, so there is always a real edit to save. The
    // expected bytes apply the same XOR at the builder's offset for that pixel.
    streamed.model->setPixel(2, 3, 5, 7, uint8_t(streamed.model->pixel(2, 3, 5, 7) ^ 0x5a));
    FileWriter writer;
    ASSERT_TRUE(saveFontStreamed(path_, streamed, wholeFont(), writer, error)) << error.toStdString();
    QByteArray expected = font_.bytes;
    const int64_t at = font_.pixelOffset(2, 3, 5, 7);
    expected[at] = char(uint8_t(expected[at]) ^ 0x5a);
    // Exactly one byte differs from the built font, so a save that touched any other byte fails
    // this comparison.
    EXPECT_EQ(readFile(path_), expected);
}

// Nothing changed: the file is not even replaced.
TEST_F(LoadedFontStreamed, AnUneditedFontIsLeftAlone) {
    LoadedFont streamed;
    QString error;
    ASSERT_TRUE(loadFontStreamed(path_, streamed, error)) << error.toStdString();
    const ino_t before = inodeOf(path_);
    FileWriter writer;
    ASSERT_TRUE(saveFontStreamed(path_, streamed, wholeFont(), writer, error)) << error.toStdString();
    // The same inode means the file was not replaced, and the bytes check below shows it was not
    // rewritten in place either.
    EXPECT_EQ(inodeOf(path_), before);
    EXPECT_EQ(readFile(path_), font_.bytes);
}

// A file written to after it was read, even with its modification time put
// back, or replaced by another of the same size, is not written over: the
// render's edits are refused and the file keeps what the other writer wrote.
TEST_F(LoadedFontStreamed, AFileChangedSinceItWasReadIsLeftAsTheOtherWriterLeftIt) {
    // Way 0 writes one byte in place and restores the modification time, so size and time still
    // match what was read. Way 1 writes an altered copy beside the font and renames it over,
    // giving a different file of the same size.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        // Each round restarts from the built bytes, because the previous round left the other
        // writer's bytes in the file.
        ASSERT_TRUE(writeFile(path_, font_.bytes));
        LoadedFont streamed;
        QString error;
        ASSERT_TRUE(loadFontStreamed(path_, streamed, error)) << error.toStdString();
        // Flipping bit 0 guarantees a pending edit, so the refusal cannot come from a save that
        // had nothing to write.
        streamed.model->setPixel(1, 1, 1, 1, uint8_t(streamed.model->pixel(1, 1, 1, 1) ^ 1));
        QByteArray other = font_.bytes;
        const int64_t at = font_.pixelOffset(2, 2, 9, 9);
        other[at] = char(uint8_t(other[at]) ^ 0x33);
        if (way == 0) {
            const timespec time = modificationTimeOf(path_);
            QFile file(path_);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.seek(at));
            ASSERT_EQ(file.write(other.constData() + at, 1), 1);
            file.close();
            ASSERT_TRUE(putModificationTimeBack(path_, time));
        } else {
            const QString beside = dir_.filePath("other.rcf");
            ASSERT_TRUE(writeFile(beside, other));
            ASSERT_TRUE(QFile::remove(path_));
            ASSERT_TRUE(QFile::rename(beside, path_));
        }
        FileWriter writer;
        EXPECT_FALSE(saveFontStreamed(path_, streamed, wholeFont(), writer, error));
        EXPECT_TRUE(error.contains("changed on disk")) << error.toStdString();
        // The other writer's byte, at a different pixel from the render's edit, is still there, so
        // nothing of the refused save reached the file.
        EXPECT_EQ(readFile(path_), other);
        // Only the font is left in the folder: no other file remains after the refusal.
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"font.rcf"});
    }
}

}  // namespace
}  // namespace gw::testsupport
