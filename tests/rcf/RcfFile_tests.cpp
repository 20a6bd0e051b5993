/*
 * Tests readRcfFile, which reads a whole font file into an RcfFileSnapshot holding its path,
 * bytes, size and modification time. It refuses a missing file, an empty file and a folder with a
 * message naming the path, and leaves the snapshot's bytes empty.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "rcf/RcfFile.h"
#include "support/RcfBuilder.h"

namespace gw {
namespace {

using testsupport::writeFile;

TEST(RcfFile, ReadsTheWholeFileWithItsSizeAndTime) {
    QTemporaryDir dir;
    const QString path = dir.filePath("font.rcf");
    QByteArray bytes(70000, '\0');
    // i*7 cut to a char varies every byte, so a short or shifted read fails the equality below.
    for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7);
    ASSERT_TRUE(writeFile(path, bytes));

    RcfFileSnapshot snapshot;
    QString error;
    ASSERT_TRUE(readRcfFile(path, snapshot, error)) << error.toStdString();
    EXPECT_EQ(snapshot.path, path);
    EXPECT_EQ(snapshot.bytes, bytes);
    EXPECT_EQ(snapshot.size, 70000);
    // The recorded time equals the one QFileInfo reports for the same file.
    EXPECT_EQ(snapshot.modified, QFileInfo(path).lastModified());
    EXPECT_TRUE(snapshot.modified.isValid());
}

TEST(RcfFile, RefusesWhatCannotBeRead) {
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.rcf");
    ASSERT_TRUE(writeFile(empty, {}));
    const QString missing = dir.filePath("missing.rcf");
    struct Case {
        QString path;
        QString startOfMessage;
    };
    const Case cases[] = {
        {missing, QString("The file %1 cannot be opened: ").arg(QDir::toNativeSeparators(missing))},
        {empty, QString("The file %1 is empty.").arg(QDir::toNativeSeparators(empty))},
        {dir.path(), QString("%1 is a folder, not a font file.").arg(QDir::toNativeSeparators(dir.path()))},
    };
    for (const Case& c : cases) {
        RcfFileSnapshot snapshot;
        QString error;
        EXPECT_FALSE(readRcfFile(c.path, snapshot, error)) << c.path.toStdString();
        // Only the start is compared, because the missing file's message continues with the
        // system's reason.
        EXPECT_TRUE(error.startsWith(c.startOfMessage)) << error.toStdString();
        EXPECT_TRUE(snapshot.bytes.isEmpty());
    }
}

// A file the user may not read: FileSystemFaults_tests.cpp, in a child that is not root.

}  // namespace
}  // namespace gw
