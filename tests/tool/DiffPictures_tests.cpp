// Where "rcftool diff --png DIR" puts its pictures: new files inside DIR and
// nowhere else, whatever stands in DIR under a picture's name, and a failed
// write said and cleaned up.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/ChildRun.h"
#include "support/RcfBuilder.h"
#include "support/ToolRun.h"

namespace gw::testsupport {
namespace {

constexpr const char* kPicture = "typeface-1-block-001.png";

class DiffPictures : public ::testing::Test {
protected:
    DiffPictures() : pathA(tmp.filePath("a.rcf")), pathB(tmp.filePath("b.rcf")), dir(tmp.filePath("pictures")) {
        RcfPlan plan;
        plan.fontName = "Pictures";
        plan.typefaces = {typeface("Only", "640x480", 1)};
        const BuiltRcf built = buildRcf(plan);
        QByteArray edited = built.bytes;
        edited[qsizetype(built.pixelOffset(1, 1, 10, 10))] = char(~edited[qsizetype(built.pixelOffset(1, 1, 10, 10))]);
        EXPECT_TRUE(writeFile(pathA, built.bytes));
        EXPECT_TRUE(writeFile(pathB, edited));
        EXPECT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(writeFile(outside, QByteArray("the user's file")));
    }
    ToolRun diff(const QString& b) { return runTool({"diff", pathA, b, "--png", dir}); }
    QString picture() const { return QDir(dir).filePath(kPicture); }

    QTemporaryDir tmp;
    QString pathA, pathB, dir;
    const QString outside = tmp.filePath("outside.txt");
};

TEST_F(DiffPictures, AHardLinkNamedLikeAPictureKeepsTheFileItShares) {
    ASSERT_EQ(::link(QFile::encodeName(outside).constData(), QFile::encodeName(picture()).constData()), 0);
    const ToolRun run = diff(pathB);
    EXPECT_EQ(run.code, 1) << run.err.toStdString();
    EXPECT_EQ(readFile(outside), QByteArray("the user's file"));
    EXPECT_TRUE(readFile(picture()).startsWith("\x89PNG"));
}

TEST_F(DiffPictures, AFifoNamedLikeAPictureIsRefusedNotWrittenInto) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(picture()).constData(), 0600), 0);
    // Held open at both ends here (Linux allows O_RDWR on a FIFO), so that a
    // writer opening it does not hang the test, what it wrote would sit in
    // the pipe, and an empty pipe reads as "nothing yet" rather than its end.
    const int reader = ::open(QFile::encodeName(picture()).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const ToolRun run = diff(pathB);
    char byte;
    EXPECT_EQ(::read(reader, &byte, 1), -1) << "the picture went into the FIFO";
    ::close(reader);
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains(QString(kPicture) + " cannot be written")) << run.err.toStdString();
}

TEST_F(DiffPictures, ALinkPutInPlaceWhileTheCommandRunsIsNeverWrittenThrough) {
    // Another program puts a link to the user's file where the picture goes,
    // and takes it away again, as fast as it can, while diff runs again and
    // again: the picture's file is created where it is opened, so there is no
    // moment between a check and the write.
    std::atomic<bool> stop{false};
    const QByteArray link = QFile::encodeName(picture()), target = QFile::encodeName(outside);
    std::thread swapper([&] {
        while (!stop) {
            (void)::symlink(target.constData(), link.constData());
            std::this_thread::yield();
            (void)::unlink(link.constData());
        }
    });
    int runs = 0;
    for (; runs < 150 && readFile(outside) == QByteArray("the user's file"); ++runs) diff(pathB);
    stop = true;
    swapper.join();
    EXPECT_EQ(readFile(outside), QByteArray("the user's file")) << "written through the link in run " << runs;
}

TEST_F(DiffPictures, AFileSizeLimitFailsThePictureWithAMessageAndLeavesNoPartOfIt) {
    const ChildOutcome child = runInChildProcess([&]() -> std::string {
        const rlimit limit{rlim_t(100), rlim_t(100)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit failed";
        const ToolRun run = diff(pathB);
        std::string failures;
        if (run.code != 2) failures += "exit " + std::to_string(run.code) + "; ";
        if (!run.err.contains(QString(kPicture) + " cannot be written: File too large"))
            failures += "message: " + run.err.toStdString() + "; ";
        if (!QDir(dir).entryList(QDir::Files | QDir::System).isEmpty())
            failures += "left: " + QDir(dir).entryList(QDir::Files | QDir::System).join(", ").toStdString();
        return failures;
    });
    EXPECT_TRUE(child.passed) << child.text;
}

TEST_F(DiffPictures, AnEarlierDiffsPicturesAreRemovedAndNothingElse) {
    ASSERT_EQ(diff(pathB).code, 1);
    ASSERT_TRUE(QFile::exists(picture()));
    const QStringList kept = {"notes.txt", "typeface-1-block-001.png.keep", "typeface-1-block-1.png"};
    for (const QString& name : kept) ASSERT_TRUE(writeFile(QDir(dir).filePath(name), QByteArray("mine")));
    ASSERT_TRUE(QDir(dir).mkdir("typeface-2-block-002.png"));  // a folder of such a name stays too

    const ToolRun same = diff(pathA);
    EXPECT_EQ(same.code, 0) << same.err.toStdString();
    EXPECT_EQ(QDir(dir).entryList(QDir::Files, QDir::Name), kept);
    EXPECT_TRUE(QFileInfo(QDir(dir).filePath("typeface-2-block-002.png")).isDir());
}

}  // namespace
}  // namespace gw::testsupport
