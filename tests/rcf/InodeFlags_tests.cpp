// The inode flags a user may set on their own file (chattr +d, +A) stay on
// the font through a save, as its mode and attributes do.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "rcf/FileWriter.h"
#include "support/RcfBuilder.h"

namespace gw {
namespace {

using testsupport::readFile;
using testsupport::writeFile;

// The file's flags, or -1 when the file system has none.
long flagsOf(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    int flags = 0;
    const bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (fd >= 0) ::close(fd);
    return ok ? long(flags) : -1;
}

bool setFlags(const QString& path, long add) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    int flags = 0;
    bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags |= int(add);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) ::close(fd);
    return ok;
}

TEST(InodeFlags, NoDumpAndNoAtimeStayOnTheSavedFile) {
    QTemporaryDir dir;
    const QString font = dir.filePath("font.rcf");
    ASSERT_TRUE(writeFile(font, QByteArray(100000, 'a')));
    if (!setFlags(font, FS_NODUMP_FL | FS_NOATIME_FL)) GTEST_SKIP() << "this file system takes no inode flags";
    FileWriter writer;
    QString error;
    ASSERT_TRUE(writer.writeAtomically(font, QByteArray(120000, 'b'), error)) << error.toStdString();
    EXPECT_EQ(readFile(font), QByteArray(120000, 'b'));
    EXPECT_EQ(flagsOf(font) & (FS_NODUMP_FL | FS_NOATIME_FL), FS_NODUMP_FL | FS_NOATIME_FL);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"font.rcf"});
}

}  // namespace
}  // namespace gw
