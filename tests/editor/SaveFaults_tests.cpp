// Saves whose target is no longer the file that was opened: deleted, or put
// back as another file. Targets named in the path field, the write failing
// part-way and the file rewritten in place are in Save_tests.cpp.
#include <cstdio>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>

#include "editor/FontHistory.h"
#include "gui/GuiFixture.h"
#include "model/FontEdit.h"
#include "rcf/RcfFormat.h"

namespace gw::testsupport {
namespace {

class SaveFaults : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        openDemoLike(3);
        // An edit that a refused save must leave in the model, made as the
        // program makes one: a step of the history.
        FontEdit edit;
        edit.writePixels(model(), 1, 1, 7, 9, 1, 1, {0xAB});
        ASSERT_TRUE(window().history().push(QStringLiteral("Paint"), std::move(edit), 1));
        linesBefore_ = infoLines();
    }

    // Puts `bytes` at the opened path as a new file, renamed over the old one,
    // with a modification time that differs from the one read at the open.
    void replaceWith(const QByteArray& bytes) {
        const QString next = dir_.filePath("next.rcf");
        ASSERT_TRUE(writeFile(next, bytes));
        QFile f(next);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        f.close();
        ASSERT_EQ(std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path_).constData()), 0);
    }

    // The model, the selection and the report are what they were before the
    // save, with the two lines of a failed save at the end of the report.
    void expectKeptAfterRefusal(const QString& lastLinePrefix) {
        EXPECT_EQ(model().pixel(1, 1, 7, 9), 0xAB);
        EXPECT_TRUE(state().hasUnsavedEdits());
        EXPECT_EQ(state().loadedPath, path_);
        EXPECT_EQ(ui().Combo1->count(), 3);
        const QStringList lines = infoLines();
        ASSERT_EQ(lines.size(), linesBefore_.size() + 2) << lines.join("|").toStdString();
        EXPECT_EQ(lines.mid(0, linesBefore_.size()), linesBefore_);
        EXPECT_EQ(lines[lines.size() - 2], "Saving: " + path_);
        EXPECT_TRUE(lines.last().startsWith(lastLinePrefix)) << lines.last().toStdString();
        EXPECT_EQ(ui().ProgressBar1->value(), 0);
    }

    QStringList folderEntries() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

    QStringList linesBefore_;
};

const char* const kBothSaves[] = {"mnuFileSave", "mnuFileSaveAs"};

TEST_F(SaveFaults, TargetDeletedAfterTheOpenIsRefusedAndNotCreated) {
    ASSERT_TRUE(QFile::remove(path_));
    for (const char* save : kBothSaves) {
        SCOPED_TRACE(save);
        prompter_.messages.clear();
        linesBefore_ = infoLines();
        trigger(save);
        ASSERT_EQ(prompter_.messages.size(), 1);
        EXPECT_EQ(prompter_.messages[0],
                  QString("%1 was moved or deleted since it was opened; nothing was saved.")
                      .arg(QDir::toNativeSeparators(path_)));
        EXPECT_EQ(prompter_.overwriteAsked, 0);
        EXPECT_FALSE(QFileInfo::exists(path_));
        EXPECT_TRUE(folderEntries().isEmpty()) << folderEntries().join(", ").toStdString();
        expectKeptAfterRefusal("Save failed: " + QDir::toNativeSeparators(path_) + " was moved or deleted");
    }
}

// A path that was never opened and holds no file is named as missing, not as
// moved: nothing was ever there to move.
TEST_F(SaveFaults, TargetThatNeverExistedIsNamedAsMissing) {
    const QString never = dir_.filePath("never.rcf");
    ui().Text14->setText(never);
    prompter_.saveIntoOtherFileAnswer = true;  // asked about the other file: yes
    for (const char* save : kBothSaves) {
        SCOPED_TRACE(save);
        prompter_.messages.clear();
        trigger(save);
        ASSERT_EQ(prompter_.messages.size(), 1);
        EXPECT_EQ(prompter_.messages[0],
                  QString("%1 does not exist; nothing was saved.").arg(QDir::toNativeSeparators(never)));
        EXPECT_EQ(infoLines().last(), "Save failed: " + prompter_.messages[0]);
        EXPECT_FALSE(QFileInfo::exists(never));
    }
    EXPECT_EQ(readFile(path_), font_.bytes);
    EXPECT_TRUE(state().hasUnsavedEdits());
}

// A font of another layout cannot take the save at all: refused without a
// question, whatever the answer would have been, and its bytes are kept.
TEST_F(SaveFaults, TargetReplacedByAFontOfAnotherLayoutIsLeftAlone) {
    RcfPlan plan = demoLikePlan(3);
    plan.fontName = "Another demo font";  // every structure after the name moves
    const BuiltRcf other = buildRcf(plan);
    ASSERT_NE(other.bytes.size(), font_.bytes.size());
    replaceWith(other.bytes);
    for (const bool answer : {false, true}) {
        for (const char* save : kBothSaves) {
            SCOPED_TRACE(std::string(save) + (answer ? " answer yes" : " answer no"));
            prompter_.messages.clear();
            prompter_.overwriteAnswer = answer;
            linesBefore_ = infoLines();
            trigger(save);
            EXPECT_EQ(prompter_.overwriteAsked, 0);
            EXPECT_EQ(readFile(path_), other.bytes);
            ASSERT_EQ(prompter_.messages.size(), 1);
            EXPECT_TRUE(prompter_.messages[0].startsWith("The file to save into has another layout than the loaded font"))
                << prompter_.messages[0].toStdString();
            expectKeptAfterRefusal("Save failed: The file to save into has another layout");
        }
    }
    EXPECT_EQ(folderEntries(), QStringList{"font.rcf"});
}

// Same layout, other pixels: "no" keeps the file; "yes" writes the font in
// memory into it, so only the pixel areas change and every other byte is the
// replacement's.
TEST_F(SaveFaults, TargetReplacedByAFontOfTheSameLayoutIsOverwrittenOnlyOnYes) {
    RcfPlan plan = demoLikePlan(3);
    plan.typefaces[0].pixels = [](int block, int row, int col) { return uint8_t(1 + (block + row * col) % 60); };
    plan.fontName = "Demx";  // a header byte the walk reads but a save never writes
    const BuiltRcf other = buildRcf(plan);
    ASSERT_EQ(other.bytes.size(), font_.bytes.size());
    ASSERT_NE(other.bytes, font_.bytes);
    replaceWith(other.bytes);

    prompter_.overwriteAnswer = false;
    trigger("mnuFileSave");
    EXPECT_EQ(prompter_.overwriteAsked, 1);
    EXPECT_TRUE(prompter_.messages.isEmpty());
    EXPECT_EQ(readFile(path_), other.bytes);
    expectKeptAfterRefusal("Save cancelled: the file changed on disk");

    prompter_.overwriteAnswer = true;
    trigger("mnuFileSave");
    EXPECT_EQ(prompter_.overwriteAsked, 2);
    EXPECT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("|").toStdString();
    QByteArray expected = other.bytes;
    for (size_t t = 0; t < font_.offsets.typefaces.size(); ++t)
        for (int64_t d : font_.offsets.typefaces[t].blocks) {
            const int64_t pixels = rcf::pixelOffset(d);
            expected.replace(qsizetype(pixels), kBlockBytes, font_.bytes.mid(qsizetype(pixels), kBlockBytes));
        }
    expected[qsizetype(font_.pixelOffset(1, 1, 7, 9))] = char(0xAB);
    EXPECT_EQ(readFile(path_), expected);
    EXPECT_EQ(infoLines().first(), "HW Font Name:Demx");  // the reload read the replacement
    EXPECT_EQ(infoLines().last(), "Save complete");
    EXPECT_FALSE(state().hasUnsavedEdits());
}

}  // namespace
}  // namespace gw::testsupport
