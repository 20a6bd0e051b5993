// A file-size limit (ulimit -f) a little below what a command writes: the
// program itself (not the shell that starts it) must survive the write past
// the limit, fail with a message instead of dying of SIGXFSZ (exit 153 in a
// shell), leave the file it was to replace as it was, and leave no temporary
// beside it.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/RcfBuilder.h"

namespace gw::testsupport {
namespace {

struct Limited {
    bool crashed = true;  // ended by a signal
    int code = -1;
    QString err;
};

// The built rcftool under a file-size limit of `kib` KiB, SIGXFSZ left at
// its default (a shell's `ulimit -f`, nothing trapped).
Limited runLimited(qint64 kib, const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("bash"), QStringList{"-c", "ulimit -f \"$1\"; shift; exec \"$@\"", "bash",
                                                QString::number(kib), QStringLiteral(RCFTOOL_PATH)} +
                                        args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() != QProcess::NormalExit, p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
}

QByteArray demoFont() { return readFile(QStringLiteral(GLYPHWRIGHT_SOURCE_DIR "/samples/demo.rcf")); }

TEST(FileSizeLimit, AWritePastTheLimitFailsTheCommandAndLeavesTheFileAsItWas) {
    const QByteArray demo = demoFont();
    ASSERT_EQ(demo.size(), 146981);  // 143.5 KiB: a limit of 140 KiB falls in its last piece
    const struct {
        const char* what;
        qint64 kib;
        QStringList args;  // FONT and OUT stand for the paths below
        bool writesFont;   // the font is rewritten (else OUT is written)
    } cases[] = {
        {"codes", 140, {"codes", "FONT", "--map", QStringLiteral(GLYPHWRIGHT_SOURCE_DIR "/samples/polish.csv"),
                        "--codepage", "windows-1250"}, true},
        {"render", 140, {"render", "FONT", "--typeface", "1", "--slots", "17-20"}, true},
        {"render --output", 140, {"render", "FONT", "--typeface", "1", "--slots", "17-20", "--output", "OUT"}, false},
        {"proof --output", 1, {"proof", "FONT", "--text", "Proof", "--output", "OUT"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tmp;
        const QString font = tmp.filePath("font.rcf"), out = tmp.filePath("out.file");
        ASSERT_TRUE(writeFile(font, demo));
        ASSERT_TRUE(writeFile(out, QByteArray("the user's earlier file\n")));
        QStringList args = c.args;
        args.replaceInStrings(QRegularExpression("^FONT$"), font).replaceInStrings(QRegularExpression("^OUT$"), out);
        const Limited run = runLimited(c.kib, args);
        EXPECT_FALSE(run.crashed) << "killed by a signal";
        EXPECT_NE(run.code, 0);
        EXPECT_NE(run.code, 153);
        EXPECT_TRUE(run.err.contains("File too large")) << run.err.toStdString();
        EXPECT_EQ(readFile(font), demo);
        EXPECT_EQ(readFile(out), QByteArray("the user's earlier file\n"));
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                  (QStringList{"font.rcf", "out.file"}));
    }
}

}  // namespace
}  // namespace gw::testsupport
