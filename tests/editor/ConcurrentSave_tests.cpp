// The writers that need the window's application: rcftool render and the
// editor's save, each with another program replacing the font after it was
// read (the table's other rows, import and place, are in the tool's tests),
// and the editor's save while another program holds the font's lock.
#include <cstdio>
#include <functional>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QThread>

#include "gui/GuiFixture.h"
#include "rcf/FileWriter.h"
#include "support/Samples.h"
#include "support/RewritingWriter.h"
#include "support/TornSave.h"
#include "rcf/FontLock.h"
#include "tool/render/RenderCommand.h"

namespace gw::testsupport {
namespace {

const QString kDemo = demoFontPath();

class ConcurrentSave : public GuiFixture {};

TEST_F(ConcurrentSave, RenderWritesOnlyOverTheFileItRead) {
    const QString font = dir_.filePath("render.rcf");
    ASSERT_TRUE(QFile::copy(kDemo, font));
    QFile::setPermissions(font, QFile::ReadOwner | QFile::WriteOwner);
    RewritingWriter writer;
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int code = runRenderCommand({"rcftool", "render", font, "--typeface", "1", "--size", "20", "--slots", "40"},
                                      outStream, errStream, writer);
    errStream.flush();
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(err.contains("changed on disk")) << err.toStdString();
    ASSERT_GT(writer.looks, 0);
    EXPECT_EQ(readFile(font), writer.other);
}

TEST_F(ConcurrentSave, TheEditorsSaveWritesOnlyOverTheFileItRead) {
    openDemoLike(3);
    RewritingWriter writer;
    FontModel model;
    FakePrompter prompter;
    prompter.overwriteAnswer = true;
    MainWindow window(model, &prompter, &writer);
    prompter.nextFile = path_;
    window.action("mnuFileOpen")->trigger();
    model.setPixel(1, 1, 5, 5, 1);
    window.action("mnuFileSave")->trigger();
    ASSERT_GT(writer.looks, 0);
    EXPECT_EQ(readFile(path_), writer.other);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages.first().contains("changed on disk")) << prompter.messages.first().toStdString();
    EXPECT_EQ(model.pixel(1, 1, 5, 5), 1);  // the edit is still there to save again
    window.state().clearEdits();
}

// Another program holds the font's lock: the save waits (the window keeps
// its events), then refuses, saying so, and the font and the edit are kept.
TEST_F(ConcurrentSave, TheEditorsSaveWaitsForAnotherWriterThenRefuses) {
    openDemoLike(3);
    QProcess holder;
    holder.start(QStringLiteral("bash"), {"-c", "exec 9<\"$1\" && flock --exclusive 9 && exec sleep 60", "bash", path_});
    ASSERT_TRUE(holder.waitForStarted(5000));
    FontWriteLock probe;
    QString why;
    for (int i = 0; i < 200 && probe.acquire(path_, why, nullptr, 0); ++i) {
        probe.release();
        QThread::msleep(10);
    }
    ASSERT_FALSE(probe.held()) << "flock(1) never took the lock";

    model().setPixel(1, 1, 5, 5, 1);
    trigger("mnuFileSave");
    holder.kill();
    holder.waitForFinished(5000);
    ASSERT_EQ(prompter_.messages.size(), 1);
    EXPECT_TRUE(prompter_.messages.first().startsWith("Another program is reading or writing " + QDir::toNativeSeparators(path_)))
        << prompter_.messages.first().toStdString();
    EXPECT_EQ(readFile(path_), font_.bytes);
    EXPECT_EQ(model().pixel(1, 1, 5, 5), 1);

    trigger("mnuFileSave");  // the holder is gone: nothing of it blocks the save
    EXPECT_EQ(prompter_.messages.size(), 1);
    EXPECT_EQ(infoLines().last(), "Save complete");
}

// A font torn by a save killed while writing into it: Open puts its old
// bytes back before reading it, says so, and leaves nothing beside it.
TEST_F(ConcurrentSave, OpeningAFontTornByAKilledSavePutsItsOldBytesBackAndSaysSo) {
    const QString font = dir_.filePath("torn.rcf");
    const QByteArray before = readFile(kDemo);
    ASSERT_EQ(tearWithKilledSave(font, before, changedEverywhere(before), 5), "");
    ASSERT_NE(readFile(font), before);
    prompter_.nextFile = font;
    trigger("mnuFileOpen");
    ASSERT_EQ(prompter_.messages.size(), 1);
    EXPECT_TRUE(prompter_.messages.first().contains("was interrupted before it finished; the font's earlier bytes "
                                                     "were put back"))
        << prompter_.messages.first().toStdString();
    EXPECT_EQ(readFile(font), before);
    EXPECT_EQ(QDir(dir_.path()).entryList({"torn.rcf*"}, QDir::Files | QDir::Hidden), QStringList{"torn.rcf"});
}

// Another program's atomic save of `bytes` over `path`.
void replaceFile(const QString& path, const QByteArray& bytes) {
    const QString next = path + ".other";
    ASSERT_TRUE(writeFile(next, bytes));
    ASSERT_EQ(std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()), 0);
}

// The prompter whose "changed on disk, overwrite?" runs `meanwhile` while the
// person would be deciding.
class DecidingPrompter : public FakePrompter {
public:
    std::function<void()> meanwhile;
    bool askOverwriteChangedFile(const QString& path) override {
        if (meanwhile) meanwhile();
        return FakePrompter::askOverwriteChangedFile(path);
    }
};

class ChangedOnDiskQuestion : public GuiFixture {
protected:
    // Opens the font, has another program change it, and edits a pixel.
    void openChangeAndEdit(MainWindow& window, DecidingPrompter& prompter, FontModel& model) {
        prompter.nextFile = path_;
        window.action("mnuFileOpen")->trigger();
        QByteArray changed = font_.bytes;
        changed[5] = char(changed[5] ^ 0x20);
        replaceFile(path_, changed);
        model.setPixel(1, 1, 5, 5, 1);
    }
};

// No lock is held while a person is asked anything: another writer may take
// the font's lock while the question is open.
TEST_F(ChangedOnDiskQuestion, IsAskedWithTheFontsLockReleased) {
    openDemoLike(3);
    FontModel model;
    DecidingPrompter prompter;
    FileWriter writer;
    MainWindow window(model, &prompter, &writer);
    openChangeAndEdit(window, prompter, model);
    bool lockFree = false;
    prompter.meanwhile = [&] {
        FontWriteLock other;
        QString why;
        lockFree = other.acquire(path_, why, nullptr, 0);
    };
    prompter.overwriteAnswer = true;
    window.action("mnuFileSave")->trigger();
    EXPECT_EQ(prompter.overwriteAsked, 1);
    EXPECT_TRUE(lockFree) << "the window held the font's lock while it asked";
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("; ").toStdString();
    window.state().clearEdits();
}

// The file found after the answer must be the one the person was asked
// about: another program's save while the question was open is not written
// over, even though the answer was yes.
TEST_F(ChangedOnDiskQuestion, AFileReplacedWhileTheQuestionWasOpenIsNotWrittenOver) {
    openDemoLike(3);
    FontModel model;
    DecidingPrompter prompter;
    FileWriter writer;
    MainWindow window(model, &prompter, &writer);
    openChangeAndEdit(window, prompter, model);
    QByteArray third = font_.bytes;
    third[6] = char(third[6] ^ 0x20);
    prompter.meanwhile = [&] { replaceFile(path_, third); };
    prompter.overwriteAnswer = true;
    window.action("mnuFileSave")->trigger();
    EXPECT_EQ(prompter.overwriteAsked, 1);
    EXPECT_EQ(readFile(path_), third);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages.first().contains("changed on disk since it was read"))
        << prompter.messages.first().toStdString();
    EXPECT_EQ(model.pixel(1, 1, 5, 5), 1);
    window.state().clearEdits();
}

}  // namespace
}  // namespace gw::testsupport
