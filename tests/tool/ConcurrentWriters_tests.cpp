// Two writers on one font. Every command that rewrites a font holds an
// exclusive lock on it over its whole read and write, so a second rcftool or
// Glyphwright waits for it; and passes the identity of the file it read to
// the writer, which replaces only that file, so a program that takes no lock
// is not written over either.
#include <cstdio>
#include <functional>
#include <memory>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "exchange/ExchangeFixture.h"
#include "rcf/FileWriter.h"
#include "support/RewritingWriter.h"
#include "rcf/FontLock.h"
#include "rcf/LoadedFont.h"
#include "support/RcfBuilder.h"
#include "support/Samples.h"
#include "support/ToolRun.h"

namespace gw::testsupport {
namespace {

const QString kDemo = demoFontPath();

QProcess* startTool(const QStringList& args) {
    auto* p = new QProcess;
    p->start(QStringLiteral(RCFTOOL_PATH), args);
    return p;
}

// The Polish letters' codes written into the demo font's records.
QStringList codesArgs(const QString& font) {
    return {"codes", font, "--map", polishMapPath(), "--codepage",
            "windows-1250"};
}

// The commands of rcftool that rewrite a font, each with another program
// replacing the font after the command read it: the font keeps the other
// program's bytes and the command says why it wrote nothing. (render and the
// editor's save are in the window's tests: they need a QApplication.)
//
// import says "Writing FONT" once it has read the font and the whole tree and
// planned the edit, just before it saves: the other program replaces the font
// there, between the read and the save, so only the identity kept at the
// read tells. place and codes say nothing before they save: the other program
// replaces the font at the writer's last look, and the rewrite they share is
// swapped between its read and its write in FontRewrite's own test.
TEST(ConcurrentWriters, ACommandWritesOnlyOverTheFileItRead) {
    struct Case {
        const char* name;
        std::function<QStringList(ExportedFont&)> args;
        bool betweenReadAndSave;
    };
    const Case cases[] = {
        {"import",
         [](ExportedFont& t) {
             t.setBlockPixel(QDir(t.dir).entryList({"01-*"}).first() + "/block-001.png", 1, 1, 0x42);
             return QStringList{"import", t.font, t.dir};
         },
         true},
        {"place", [](ExportedFont& t) { return QStringList{"place", t.font, "--typeface", "3", "--slots", "148"}; },
         false},
        {"codes", [](ExportedFont& t) { return codesArgs(t.font); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportedFont tree(demoFontBytes());
        const QStringList args = c.args(tree);
        QByteArray other;
        ToolRun run;
        if (c.betweenReadAndSave) {
            run = runToolWatchingErr(args, [&](const QString& line) {
                if (line.startsWith(QLatin1String("Writing ")) && other.isEmpty())
                    other = replaceAsAnotherProgram(tree.font);
            });
        } else {
            RewritingWriter writer;
            run = runTool(args, &writer);
            other = writer.other;
        }
        ASSERT_FALSE(other.isEmpty()) << "the other program never wrote";
        EXPECT_EQ(run.code, 1) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains("changed on disk")) << run.err.toStdString();
        EXPECT_EQ(readFile(tree.font), other);
        EXPECT_EQ(QDir(tree.tmp.path()).entryList(QDir::Files), QStringList{"font.rcf"});
    }
}

// Two rcftool place at once on one font: each change is in the file, every
// time (without a lock, about one run in seven lost one of them).
TEST(ConcurrentWriters, TwoProcessesPlacingAtOnceBothKeepTheirChange) {
    QTemporaryDir tmp;
    const QString font = tmp.filePath("f.rcf");
    // The change each makes alone, one after the other.
    ASSERT_TRUE(QFile::copy(kDemo, font));
    ASSERT_EQ(runTool({"place", font, "--typeface", "3", "--slots", "148"}).code, 0);
    ASSERT_EQ(runTool({"place", font, "--typeface", "2", "--slots", "150"}).code, 0);
    LoadedFont both;
    QString error;
    ASSERT_TRUE(loadFont(font, both, error)) << error.toStdString();
    const GlyphRecord wanted3 = both.model->glyph(3, 148), wanted2 = both.model->glyph(2, 150);

    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        QFile::remove(font);
        ASSERT_TRUE(QFile::copy(kDemo, font));
        std::unique_ptr<QProcess> a(startTool({"place", font, "--typeface", "3", "--slots", "148"}));
        std::unique_ptr<QProcess> b(startTool({"place", font, "--typeface", "2", "--slots", "150"}));
        ASSERT_TRUE(a->waitForFinished(30000) && b->waitForFinished(30000));
        EXPECT_EQ(a->exitCode(), 0) << a->readAllStandardError().toStdString();
        EXPECT_EQ(b->exitCode(), 0) << b->readAllStandardError().toStdString();
        LoadedFont saved;
        ASSERT_TRUE(loadFont(font, saved, error)) << error.toStdString();
        const bool kept = saved.model->glyph(3, 148).image() == wanted3.image() &&
                          saved.model->glyph(2, 150).image() == wanted2.image();
        ASSERT_TRUE(kept) << "one change was lost";
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"f.rcf"});
    }
}

// Another program holding the font's lock (here flock(1), as any program
// might): a writer waits a few seconds, then refuses and says so, and the
// font is untouched. Killed, the holder leaves nothing that blocks the next
// run.
TEST(ConcurrentWriters, ASecondWriterWaitsThenRefusesAndACrashedOneBlocksNothing) {
    ExportedFont tree(demoFontBytes());
    tree.setBlockPixel(QDir(tree.dir).entryList({"01-*"}).first() + "/block-001.png", 1, 1, 0x42);
    QProcess holder;
    // The shell opens the font, locks it and becomes sleep, which then holds the lock.
    holder.start(QStringLiteral("bash"), {"-c", "exec 9<\"$1\" && flock --exclusive 9 && exec sleep 60", "bash", tree.font});
    ASSERT_TRUE(holder.waitForStarted(5000));
    // Until flock(1) holds the lock, a writer would simply take it.
    FontWriteLock probe;
    QString why;
    for (int i = 0; i < 200 && probe.acquire(tree.font, why, nullptr, 0); ++i) {
        probe.release();
        QThread::msleep(10);
    }
    ASSERT_FALSE(probe.held()) << "flock(1) never took the lock";

    for (const QStringList& args : {QStringList{"import", tree.font, tree.dir},
                                    QStringList{"place", tree.font, "--typeface", "3", "--slots", "148"},
                                    codesArgs(tree.font)}) {
        SCOPED_TRACE(args.first().toStdString());
        QElapsedTimer waited;
        waited.start();
        const std::unique_ptr<QProcess> p(startTool(args));
        ASSERT_TRUE(p->waitForFinished(30000));
        EXPECT_EQ(p->exitCode(), 1);
        EXPECT_GE(waited.elapsed(), FontWriteLock::kWaitMilliseconds);
        const QString err = QString::fromLocal8Bit(p->readAllStandardError());
        EXPECT_TRUE(err.contains("Another program is reading or writing " + QDir::toNativeSeparators(tree.font)))
            << err.toStdString();
        EXPECT_EQ(readFile(tree.font), tree.original);
    }

    holder.kill();  // SIGKILL: no unlock, no clean-up
    ASSERT_TRUE(holder.waitForFinished(5000));
    const std::unique_ptr<QProcess> p(startTool({"import", tree.font, tree.dir}));
    ASSERT_TRUE(p->waitForFinished(30000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    EXPECT_NE(readFile(tree.font), tree.original);
    EXPECT_EQ(QDir(tree.tmp.path()).entryList(QDir::Files), QStringList{"font.rcf"});
}

}  // namespace
}  // namespace gw::testsupport
