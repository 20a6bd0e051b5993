// A rewrite writes over exactly the file it read. Another program (taking no
// lock) replaces the font after rcftool import has read it and while it reads
// the exported tree: the import must write nothing, and say so in the one
// message, however late its writer looks.
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include "exchange/ExchangeFixture.h"
#include "support/RcfBuilder.h"

namespace gw::testsupport {
namespace {

TEST(RewriteTransaction, AnImportReplacedBetweenItsReadAndItsWriteWritesNothing) {
    ExportedFont tree(demoFontBytes());
    tree.setBlockPixel(QDir(tree.dir).entryList({"01-*"}).first() + "/block-001.png", 1, 1, 0x42);
    // The import reads the font under its lock, then opens the tree: the
    // first open of the tree is the moment between its read and its write.
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(tree.dir).constData(), IN_OPEN), 0);

    QProcess import;
    import.start(QStringLiteral(RCFTOOL_PATH), {"import", tree.font, tree.dir});
    ASSERT_TRUE(import.waitForStarted());
    pollfd ready{watch, POLLIN, 0};
    ASSERT_EQ(::poll(&ready, 1, 20000), 1) << "the import never opened the tree";
    ::kill(pid_t(import.processId()), SIGSTOP);  // held there while the other program saves
    char events[4096];
    (void)::read(watch, events, sizeof events);
    ::close(watch);

    // The other program's own atomic save: a new file renamed over the font.
    QByteArray other = tree.original;
    other[5] = char(other[5] ^ 0x20);
    const QString next = tree.font + ".other";
    ASSERT_TRUE(writeFile(next, other));
    ASSERT_EQ(std::rename(QFile::encodeName(next).constData(), QFile::encodeName(tree.font).constData()), 0);
    ::kill(pid_t(import.processId()), SIGCONT);

    ASSERT_TRUE(import.waitForFinished(20000));
    const QString err = QString::fromLocal8Bit(import.readAllStandardError());
    EXPECT_EQ(import.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains("Saving " + QDir::toNativeSeparators(tree.font) +
                             " failed: it was deleted or changed on disk since it was read, and was not written over."))
        << err.toStdString();
    EXPECT_EQ(readFile(tree.font), other);
    EXPECT_EQ(QDir(tree.tmp.path()).entryList(QDir::Files), QStringList{"font.rcf"});
}

}  // namespace
}  // namespace gw::testsupport
