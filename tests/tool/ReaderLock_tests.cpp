// Readers wait for a writer: a font written into in place (it has a second
// hard link) is never read half old, half new.
#include <unistd.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "rcf/FileWriter.h"
#include "rcf/FontLock.h"
#include "support/Samples.h"
#include "support/RcfBuilder.h"

namespace gw::testsupport {
namespace {

// Runs `atSeam` before its `seam`-th chunk.
class SeamWriter : public FileWriter {
public:
    int seam = 0;
    std::function<void()> atSeam;

protected:
    qint64 writeChunk(QIODevice& device, const char* data, qint64 size) override {
        if (++chunks_ == seam && atSeam) atSeam();
        return FileWriter::writeChunk(device, data, size);
    }

private:
    int chunks_ = 0;
};

TEST(ReaderLock, AReaderDuringAnInPlaceSaveWaitsThenReadsTheWholeNewFont) {
    QTemporaryDir dir;
    const QString font = dir.filePath("font.rcf"), newCopy = dir.filePath("new.rcf");
    const QByteArray before = readFile(demoFontPath());
    ASSERT_GT(before.size(), 2 * FileWriter::kChunkBytes);
    QByteArray after = before;
    for (qsizetype i = 200; i < after.size() - 4; i += 4096) after[i] = char(after[i] ^ 0x01);  // every chunk changes
    ASSERT_TRUE(writeFile(font, before));
    ASSERT_TRUE(writeFile(newCopy, after));
    // A second name: the save writes into the file itself.
    ASSERT_EQ(::link(QFile::encodeName(font).constData(), QFile::encodeName(dir.filePath("other-name.rcf")).constData()), 0);

    FontWriteLock lock;
    QString error;
    ASSERT_TRUE(lock.acquire(font, error)) << error.toStdString();
    QProcess reader;
    bool readerWaited = false;
    SeamWriter writer;
    // Chunks 1 to 3 fill the temporary file; 4 to 6 go into the font. Before
    // the 5th the font holds one new chunk and the rest old.
    writer.seam = 5;
    writer.atSeam = [&] {
        reader.start(QStringLiteral(RCFTOOL_PATH), {"diff", font, newCopy});
        reader.waitForStarted();
        readerWaited = !reader.waitForFinished(700);
    };
    ASSERT_TRUE(writer.writeAtomically(font, after, error)) << error.toStdString();
    lock.release();
    ASSERT_TRUE(reader.waitForFinished(10000));
    EXPECT_TRUE(readerWaited) << "the reader read the font while it was written";
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardOutput().toStdString();
    EXPECT_EQ(readFile(font), after);
}

}  // namespace
}  // namespace gw::testsupport
