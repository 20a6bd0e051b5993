#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "editor/FontHistory.h"
#include "gui/GuiFixture.h"

namespace gw::testsupport {
namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PathName : public GuiFixture {
protected:
    // The font opened, "A" copied, and another copy of the font beside it.
    void openEditedWithASecondCopy() {
        openDemoLike(1, 12);
        other_ = writeFont(font_, QStringLiteral("other.rcf"));
        ui().HScroll1->setValue(33);
        ui().Command7->click();
        ASSERT_EQ(window().history().count(), 1);
    }
    QString other_;
};

// "Path Name" is the save's target; a path of another file typed into it is
// written into only once the user has said so, with both files named.
TEST_F(PathName, ASaveIntoAnotherFileThanTheOneOpenedAsksFirstNamingBoth) {
    openEditedWithASecondCopy();
    const QByteArray otherBefore = bytesOf(other_), openedBefore = bytesOf(path_);
    ui().Text14->setText(other_);

    for (const char* save : {"mnuFileSave", "mnuFileSaveAs"}) {
        prompter_.otherFileAsked.clear();
        trigger(save);
        ASSERT_EQ(prompter_.otherFileAsked.size(), 1) << save << ": saved into another file without a word";
        EXPECT_EQ(prompter_.otherFileAsked[0], (QStringList{other_, path_}));
        EXPECT_EQ(bytesOf(other_), otherBefore) << save;
        EXPECT_EQ(bytesOf(path_), openedBefore) << save;
        EXPECT_EQ(window().windowFilePath(), path_) << save;
        EXPECT_TRUE(window().isWindowModified()) << save;
    }

    // Said yes: the save goes there, and the window names that file.
    prompter_.saveIntoOtherFileAnswer = true;
    trigger("mnuFileSave");
    EXPECT_NE(bytesOf(other_), otherBefore);
    EXPECT_EQ(bytesOf(path_), openedBefore);
    EXPECT_EQ(window().windowFilePath(), other_);

    // The file opened (and now the one saved) is saved into without a question.
    prompter_.otherFileAsked.clear();
    ui().HScroll1->setValue(34);
    ui().Command7->click();
    trigger("mnuFileSave");
    EXPECT_TRUE(prompter_.otherFileAsked.isEmpty());
    EXPECT_FALSE(window().isWindowModified());
}

TEST_F(PathName, SaveAsWritesACopyWithTheEditsAndLeavesTheOpenedFileAlone) {
    openEditedWithASecondCopy();
    QAction* saveAs = window().action("mnuFileSaveAsFile");
    ASSERT_NE(saveAs, nullptr);
    EXPECT_EQ(saveAs->text(), "Save &As...");
    EXPECT_EQ(saveAs->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    const QByteArray openedBefore = bytesOf(path_);
    const QString copy = dir_.filePath(QStringLiteral("copy.rcf"));

    prompter_.nextSaveAsFile.clear();  // cancelled: nothing written
    trigger("mnuFileSaveAsFile");
    EXPECT_EQ(prompter_.saveAsOffered, QStringList{path_});
    EXPECT_FALSE(QFile::exists(copy));

    prompter_.nextSaveAsFile = copy;
    trigger("mnuFileSaveAsFile");
    EXPECT_TRUE(prompter_.otherFileAsked.isEmpty()) << "Save As chose the file: no second question";
    EXPECT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join('\n').toStdString();
    EXPECT_EQ(bytesOf(path_), openedBefore);
    EXPECT_EQ(window().windowFilePath(), copy);
    EXPECT_EQ(ui().Text14->text(), copy);
    EXPECT_FALSE(window().isWindowModified());
    // The copy holds the edit: it differs from the opened file where "A" changed.
    const QByteArray saved = bytesOf(copy);
    EXPECT_EQ(saved.size(), openedBefore.size());
    EXPECT_NE(saved, openedBefore);
}

}  // namespace
}  // namespace gw::testsupport
