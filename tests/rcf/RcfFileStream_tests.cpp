/*
 * Tests RcfFileStream, which opens a font file and offers it as two ByteSource views. pass() is
 * read in file order and feeds the hash; direct() can be read at any offset. finish() returns the
 * file's XXH3-128 hash and fails when the file was written while open; the tests compare that hash
 * with a one-shot hash. Before each test the fixture writes a patterned file a little over two
 * windows long. Reads that fall outside the file are expected to return zeros.
 */
#include <functional>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xxhash.h>

#include "rcf/ByteSource.h"
#include "rcf/RcfFileStream.h"
#include "support/RcfBuilder.h"

namespace gw {
namespace {

using testsupport::writeFile;

// XXH3-128 of the whole file at once, as ContentHash gives it piecewise.
QByteArray oneShotHash(const QByteArray& bytes) {
    XXH128_canonical_t canonical;
    // The canonical form stores the 128-bit hash as big-endian bytes, so the comparison does not
    // depend on the host's byte order.
    XXH128_canonicalFromHash(&canonical, XXH3_128bits(bytes.constData(), size_t(bytes.size())));
    return QByteArray(reinterpret_cast<const char*>(canonical.digest), int(sizeof canonical.digest));
}

// More than two windows, so that the pass drops and reads windows.
QByteArray patterned(qsizetype size) {
    QByteArray bytes(size, '\0');
    // Byte i is i*13 plus i>>11, cut to a char. For example, byte 2049 is (26637 + 1) mod 256 =
    // 14.
    for (qsizetype i = 0; i < size; ++i) bytes[i] = char(i * 13 + (i >> 11));
    return bytes;
}

class FileStream : public ::testing::Test {
protected:
    void SetUp() override {
        // Two whole windows plus 12345 bytes, so the file spans three windows and the last one is
        // partly filled.
        bytes_ = patterned(2 * RcfFileStream::kWindowBytes + 12345);
        path_ = dir_.filePath("font.rcf");
        ASSERT_TRUE(writeFile(path_, bytes_));
    }
    QByteArray read(const ByteSource& source, int64_t offset, int64_t count) {
        QByteArray out(qsizetype(count), '\0');
        source.read(offset, count, reinterpret_cast<uint8_t*>(out.data()));
        return out;
    }
    QByteArray expected(int64_t offset, int64_t count) {
        // For a negative offset, the leading bytes that lie before the file are zeros, capped at
        // count. For offset -2 and count 4, before is 2, then mid(0, 2) adds bytes 0 and 1.
        const int64_t before = offset < 0 ? std::min(-offset, count) : 0;  // before the start: zeros
        QByteArray out(qsizetype(before), '\0');
        out += bytes_.mid(qsizetype(offset + before), qsizetype(count - before));
        // mid stops at the file's end, and this pads the rest with zeros. For offset size-3 and
        // count 10, mid gives 3 bytes and 7 zeros follow.
        out.append(QByteArray(qsizetype(count) - out.size(), '\0'));  // past the end: zeros
        return out;
    }
    QTemporaryDir dir_;
    QString path_;
    QByteArray bytes_;
};

// The walk's reads: forward, steps back of a few bytes, a read across a window
// edge, one past the end; direct reads anywhere between them.
TEST_F(FileStream, ReadsWhatTheFileHoldsAndHashesEveryByteOnce) {
    RcfFileStream file;
    QString error;
    ASSERT_TRUE(file.open(path_, error)) << error.toStdString();
    EXPECT_EQ(file.size(), bytes_.size());
    const int64_t edge = RcfFileStream::kWindowBytes;
    struct Read {
        bool direct;
        int64_t offset, count;
    };
    // The pass first reads 0+100, then steps back 3 to 97. At the window edge it reads edge-10+20
    // across it, then steps back to edge-13. It reads 70000 bytes, steps back 3 from their end at
    // edge+75000, and finally reads 7 bytes past the end. The direct reads, including one starting
    // at -2, sit in between.
    const Read reads[] = {
        {false, 0, 100},          {false, 97, 3},   {true, 400000, 50}, {false, edge - 10, 20}, {false, edge - 13, 3},
        {true, 5, 5},             {false, edge + 5000, 70000}, {false, edge + 74997, 3},
        {false, bytes_.size() - 3, 10}, {true, -2, 4},
    };
    for (const Read& r : reads) {
        const ByteSource& source = r.direct ? file.direct() : file.pass();
        EXPECT_EQ(read(source, r.offset, r.count), expected(r.offset, r.count))
            << (r.direct ? "direct " : "pass ") << r.offset << "+" << r.count;
    }
    QByteArray hash;
    // Even with the pass stepping back and the direct reads mixed in, the hash must equal that of
    // every byte taken once, in order.
    ASSERT_TRUE(file.finish(hash, error)) << error.toStdString();
    EXPECT_EQ(hash, oneShotHash(bytes_));
    EXPECT_FALSE(file.failed());
}

TEST_F(FileStream, HashesTheWholeFileWhenThePassStopsEarly) {
    RcfFileStream file;
    QString error;
    ASSERT_TRUE(file.open(path_, error));
    // Only the first 10 bytes go through the pass; finish() must read the rest itself for the hash
    // to match.
    read(file.pass(), 0, 10);
    QByteArray hash;
    ASSERT_TRUE(file.finish(hash, error)) << error.toStdString();
    EXPECT_EQ(hash, oneShotHash(bytes_));
}

// Another file put in its place changes nothing: the stream reads the one it
// opened. A write into the file itself is noticed.
TEST_F(FileStream, NoticesTheFileWrittenToWhileOpen) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> change;
        bool noticed;
    };
    // Builds a change that overwrites the file at offset. The offset equal to the file's size in
    // the second case appends one byte instead.
    const auto writeAt = [](qint64 offset, const QByteArray& data) {
        return [=](const QString& path) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek(offset);
            f.write(data);
        };
    };
    const Case cases[] = {
        {"a byte validation read, same size and time", writeAt(300, "!"), true},
        {"one more byte at the end", writeAt(2 * RcfFileStream::kWindowBytes + 12345, "+"), true},
        // Only the change time tells: the modification time is put back below.
        {"a byte nobody read before, same size and time", writeAt(5000, "?"), true},
        {"replaced by another file", [this](const QString& path) {
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(writeFile(path, QByteArray("another")));
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFile(path_, bytes_));
        const QDateTime time = QFileInfo(path_).lastModified();
        RcfFileStream file;
        QString error;
        ASSERT_TRUE(file.open(path_, error));
        // Reads byte 300 through the direct view and hands what was seen to expectUnchanged. The
        // first case overwrites exactly that byte.
        const RecordingSource recorded(file.direct());
        recorded.at(300);
        file.expectUnchanged(recorded.seen());
        c.change(path_);
        // Applies to the first and third cases only: the appended byte changes the size, and the
        // replacement holds 7 bytes. Putting the time back leaves the write itself as the only
        // sign of change.
        if (QFile::exists(path_) && QFileInfo(path_).size() == bytes_.size()) {
            // Same size and time: only the byte read earlier tells.
            QFile f(path_);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
        }
        QByteArray hash;
        // finish() returning false is what counts as noticing the change.
        EXPECT_EQ(!file.finish(hash, error), c.noticed) << error.toStdString();
        if (c.noticed)
            EXPECT_EQ(error, QString("The file %1 changed on disk while it was being read.")
                                 .arg(QDir::toNativeSeparators(path_)));
        else
            EXPECT_EQ(hash, oneShotHash(bytes_));
    }
}

TEST_F(FileStream, RefusesWhatCannotBeOpened) {
    const QString empty = dir_.filePath("empty.rcf");
    ASSERT_TRUE(writeFile(empty, {}));
    const QString missing = dir_.filePath("missing.rcf");
    const std::pair<QString, QString> cases[] = {
        {missing, QString("The file %1 cannot be opened: ").arg(QDir::toNativeSeparators(missing))},
        {empty, QString("The file %1 is empty.").arg(QDir::toNativeSeparators(empty))},
        {dir_.path(), QString("%1 is a folder, not a font file.").arg(QDir::toNativeSeparators(dir_.path()))},
    };
    for (const auto& [path, start] : cases) {
        RcfFileStream file;
        QString error;
        EXPECT_FALSE(file.open(path, error));
        // Only the start is compared, since the message for a missing file goes on with the
        // system's reason.
        EXPECT_TRUE(error.startsWith(start)) << error.toStdString();
    }
}

}  // namespace
}  // namespace gw
