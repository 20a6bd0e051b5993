#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "gui/GuiFixture.h"
#include "rcf/FileWriter.h"
#include "support/ModelEdits.h"

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace gw::testsupport {
namespace {

// Fails the save part-way: after `limit` bytes, or at the rename.
class FaultyWriter : public FileWriter {
public:
    qint64 limit = -1;
    bool refuseRename = false;

protected:
    qint64 writeChunk(QIODevice& device, const char* data, qint64 size) override {
        if (limit >= 0 && written_ + size > limit) return -1;
        written_ += size;
        return FileWriter::writeChunk(device, data, size);
    }
    bool commit(const QByteArray& temporary, const QByteArray& target, QString& why) override {
        return refuseRename ? false : FileWriter::commit(temporary, target, why);
    }

private:
    qint64 written_ = 0;
};

class Saving : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        openDemoLike(3);
    }
    QByteArray fileBytes() { return readFile(path_); }
    // Copies a full-ink capture into the glyph of a slider value of typeface 1.
    void copyFullInkAt(int slider) {
        ui().Combo1->setCurrentIndex(0);
        ui().HScroll1->setValue(slider);
        for (int x = 0; x < 201; ++x)
            for (int y = 0; y < 201; ++y) model().setCapture(x, y, 9);
        ui().Command7->click();
    }
};

TEST(SavingBeforeOpen, RefusesWithTheMessage) {
    FontModel model;
    FakePrompter prompter;
    MainWindow window(model, &prompter);
    Controls ui = controlsOf(window);
    ui.Check2->setChecked(false);
    ui.Check4->setChecked(false);
    window.action("mnuFileSaveAs")->trigger();
    EXPECT_EQ(prompter.messages, QStringList{"No Font to save!"});
    EXPECT_FALSE(ui.Check2->isChecked());  // the current-typeface save ticks nothing
    window.action("mnuFileSave")->trigger();
    EXPECT_EQ(prompter.messages, (QStringList{"No Font to save!", "No Font to save!"}));
    EXPECT_TRUE(ui.Check2->isChecked() && ui.Check4->isChecked());
    EXPECT_EQ(ui.List1->count(), 0);
}

TEST_F(Saving, UneditedFontSavesByteForByteAndReloads) {
    // The translator was on typeface 2, slot 41.
    ui().Combo1->setCurrentIndex(1);
    ui().HScroll1->setValue(40);
    QSignalSpy progress(ui().ProgressBar1, &QProgressBar::valueChanged);
    trigger("mnuFileSave");
    EXPECT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("|").toStdString();
    EXPECT_EQ(fileBytes(), font_.bytes);
    const QStringList lines = infoLines();
    EXPECT_EQ(lines.first(), "HW Font Name:Demo");
    EXPECT_EQ(lines.last(), "Save complete");
    EXPECT_EQ(lines[lines.size() - 2], "Font Loaded");  // no new scan after the reload
    // The reload goes back to where the window was.
    EXPECT_EQ(ui().Combo1->currentIndex(), 1);
    EXPECT_EQ(ui().HScroll1->value(), 40);
    EXPECT_EQ(state().currentTypeface, 2);
    EXPECT_EQ(ui().ProgressBar1->value(), 0);
    // The save steps once per typeface before the reload's own progress.
    QList<int> values;
    for (const auto& call : progress) values << call[0].toInt();
    ASSERT_GE(values.size(), 3);
    EXPECT_EQ(values.mid(0, 3), (QList<int>{33, 66, 100}));
    EXPECT_FALSE(state().hasUnsavedEdits());
}

// In a font of 100 blocks or more a block is at most 1 % of the save, and the
// bar steps once per block instead of once per typeface.
class SavingALargeFont : public GuiFixture {};

TEST_F(SavingALargeFont, StepsTheProgressOncePerBlock) {
    RcfPlan plan;
    plan.typefaces = {typeface("One", "1", 60), typeface("Two", "2", 40)};
    const BuiltRcf font = buildRcf(plan);
    const QString path = writeFont(font);
    open(path);
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("|").toStdString();
    QSignalSpy progress(ui().ProgressBar1, &QProgressBar::valueChanged);
    trigger("mnuFileSave");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("|").toStdString();
    EXPECT_EQ(readFile(path), font.bytes);
    QList<int> values, steps;
    for (const auto& call : progress) values << call[0].toInt();
    for (int i = 1; i <= 100; ++i) steps << i;
    EXPECT_EQ(values.mid(0, 100), steps);
    EXPECT_EQ(ui().ProgressBar1->value(), 0);
}

TEST_F(Saving, WholeFontSaveWritesEveryChangedWidthAndTheirPixelsOnly) {
    copyFullInkAt(49);  // slot 50
    copyFullInkAt(90);  // slot 91, "z"
    const int width50 = model().glyph(1, 50).width();
    const int width91 = model().glyph(1, 91).width();
    ASSERT_NE(width50, int32At(font_.bytes, font_.glyphSlotOffset(1, 50) + 22));
    ASSERT_NE(width91, int32At(font_.bytes, font_.glyphSlotOffset(1, 91) + 22));
    trigger("mnuFileSave");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("|").toStdString();

    const QByteArray after = fileBytes();
    ASSERT_EQ(after.size(), font_.bytes.size());
    EXPECT_EQ(int32At(after, font_.glyphSlotOffset(1, 50) + 22), width50);
    EXPECT_EQ(int32At(after, font_.glyphSlotOffset(1, 91) + 22), width91);
    EXPECT_EQ(model().glyph(1, 91).width(), width91);  // and in memory after the reload
    // Every other byte is as it was, apart from the pixels of the two cells.
    int changed = 0;
    for (int i = 0; i < after.size(); ++i) {
        if (after[i] == font_.bytes[i]) continue;
        ++changed;
        const bool width = (i >= font_.glyphSlotOffset(1, 50) + 22 && i < font_.glyphSlotOffset(1, 50) + 26) ||
                           (i >= font_.glyphSlotOffset(1, 91) + 22 && i < font_.glyphSlotOffset(1, 91) + 26);
        bool pixel = false;
        for (int64_t d : font_.offsets.typefaces[0].blocks) pixel = pixel || (i >= d + 56 && i < d + 56 + 16384);
        ASSERT_TRUE(width || pixel) << "byte " << i << " changed";
    }
    EXPECT_GT(changed, 100);
}

TEST_F(Saving, CurrentTypefaceSaveWritesOnlyItsPixels) {
    model().setPixel(1, 1, 3, 3, 1);
    model().setPixel(2, 1, 3, 3, 1);
    setGlyphWidth(model(), 2, 40, 99);
    ui().Combo1->setCurrentIndex(1);
    QSignalSpy progress(ui().ProgressBar1, &QProgressBar::valueChanged);
    trigger("mnuFileSaveAs");
    const QByteArray after = fileBytes();
    EXPECT_EQ(uint8_t(after[int(font_.pixelOffset(2, 1, 3, 3))]), 1);
    EXPECT_EQ(after[int(font_.pixelOffset(1, 1, 3, 3))], font_.bytes[int(font_.pixelOffset(1, 1, 3, 3))]);
    EXPECT_EQ(int32At(after, font_.glyphSlotOffset(2, 40) + 22), int32At(font_.bytes, font_.glyphSlotOffset(2, 40) + 22));
    // Its message stays; a line tells where the width went.
    EXPECT_EQ(infoLines().mid(infoLines().size() - 3),
              (QStringList{"Saving: " + path_, "Save complete",
                           "Glyph widths and placements are written only by \"Save Entire Font\""}));
    EXPECT_EQ(ui().Combo1->currentIndex(), 1);  // the selection stays
    const int blocks = model().typeface(2).blockCount;
    EXPECT_EQ(progress.first()[0].toInt(), 100 / blocks);
    EXPECT_EQ(ui().ProgressBar1->value(), 0);
}

#ifdef Q_OS_LINUX
// What this process holds open, by the names the system gives: a file that is
// gone from its folder reads "<path> (deleted)".
QStringList openFileNames() {
    QStringList names;
    for (const QString& fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System)) {
        char target[4096];
        const ssize_t n = ::readlink(QFile::encodeName("/proc/self/fd/" + fd).constData(), target, sizeof target - 1);
        if (n > 0) names << QFile::decodeName(QByteArray(target, int(n)));
    }
    return names;
}

// The file a save replaces is freed when its last descriptor closes (away
// from the window's thread); none may stay open, holding its blocks.
TEST_F(Saving, NoSaveKeepsTheFileItReplacedOpen) {
    const QString replaced = QFileInfo(path_).absoluteFilePath() + " (deleted)";
    const int before = int(openFileNames().size());
    for (const char* item : {"mnuFileSave", "mnuFileSaveAs"}) {
        ui().Combo1->setCurrentIndex(0);  // the typeface "Save Current Typeface" writes
        model().setPixel(1, 1, 3, 3, uint8_t(model().pixel(1, 1, 3, 3) + 1));
        trigger(item);
        ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("|").toStdString();
        ASSERT_EQ(fileBytes()[int(font_.pixelOffset(1, 1, 3, 3))], char(model().pixel(1, 1, 3, 3))) << item;
        EXPECT_FALSE(openFileNames().contains(replaced)) << item;
        EXPECT_EQ(openFileNames().size(), before) << item;
    }
}
#endif

TEST_F(Saving, TargetWithAnotherLayoutIsRefusedAndLeftAlone) {
    const BuiltRcf other = buildRcf(demoLikePlan(1));
    const QString otherPath = writeFont(other, "other.rcf");
    ui().Text14->setText(otherPath);
    copyFullInkAt(40);
    prompter_.saveIntoOtherFileAnswer = true;  // asked about the other file: yes
    trigger("mnuFileSave");
    ASSERT_EQ(prompter_.messages.size(), 1);
    EXPECT_EQ(readFile(otherPath), other.bytes);
    EXPECT_TRUE(infoLines().last().startsWith("Save failed: "));
    EXPECT_EQ(ui().ProgressBar1->value(), 0);
    EXPECT_TRUE(state().hasUnsavedEdits());

    ui().Text14->setText(dir_.filePath("missing.rcf"));
    trigger("mnuFileSaveAs");
    EXPECT_EQ(prompter_.messages.size(), 2);
    EXPECT_FALSE(QFile::exists(dir_.filePath("missing.rcf")));
}

TEST_F(Saving, FailedWriteLeavesTheFileAsItWas) {
    for (int variant = 0; variant < 2; ++variant) {
        FaultyWriter writer;
        if (variant == 0)
            writer.limit = 100000;
        else
            writer.refuseRename = true;
        FontModel model;
        FakePrompter prompter;
        MainWindow window(model, &prompter, &writer);
        prompter.nextFile = path_;
        window.action("mnuFileOpen")->trigger();
        model.setPixel(1, 1, 5, 5, 1);
        window.action("mnuFileSave")->trigger();
        EXPECT_EQ(prompter.messages.size(), 1) << variant;
        EXPECT_EQ(fileBytes(), font_.bytes) << variant;
        EXPECT_EQ(named<QProgressBar>(window, QStringLiteral("ProgressBar1"))->value(), 0);
        EXPECT_EQ(model.pixel(1, 1, 5, 5), 1);  // the edit is still there to save again
        window.state().clearEdits();
    }
}

TEST_F(Saving, FileChangedOnDiskIsOverwrittenOnlyWhenTheUserSaysSo) {
    QByteArray changed = font_.bytes;
    changed[5] = char(changed[5] ^ 0x20);  // a header byte the editor never reads
    QTest::qWait(20);
    ASSERT_TRUE(writeFile(path_, changed));
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    f.close();

    prompter_.overwriteAnswer = false;
    trigger("mnuFileSave");
    EXPECT_EQ(prompter_.overwriteAsked, 1);
    EXPECT_EQ(fileBytes(), changed);

    prompter_.overwriteAnswer = true;
    trigger("mnuFileSave");
    EXPECT_EQ(prompter_.overwriteAsked, 2);
    EXPECT_EQ(fileBytes(), changed);  // no edit: the saved bytes are the file's own
    EXPECT_EQ(infoLines().last(), "Save complete");
}

TEST_F(Saving, SameSizeAndTimeButOtherBytesStillCountAsAChange) {
    const QDateTime modified = QFileInfo(path_).lastModified();
    QByteArray changed = font_.bytes;
    changed[5] = char(changed[5] ^ 0x20);
    ASSERT_TRUE(writeFile(path_, changed));
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    f.close();
    prompter_.overwriteAnswer = false;
    trigger("mnuFileSave");
    EXPECT_EQ(prompter_.overwriteAsked, 1);
    EXPECT_EQ(fileBytes(), changed);
}

TEST_F(Saving, ClosingWithUnsavedEditsAsks) {
    copyFullInkAt(40);
    prompter_.unsavedAnswer = Prompter::UnsavedChoice::Cancel;
    EXPECT_FALSE(window().close());
    EXPECT_EQ(prompter_.unsavedAsked, 1);
    prompter_.unsavedAnswer = Prompter::UnsavedChoice::Save;
    EXPECT_TRUE(window().close());
    EXPECT_NE(fileBytes(), font_.bytes);
    EXPECT_FALSE(state().hasUnsavedEdits());
}

// A close that arrives while a load, save or batch runs is carried out when
// it ends, after the question about unsaved edits when there are any.
TEST_F(Saving, CloseDuringAnOperationHappensWhenItEnds) {
    using Choice = Prompter::UnsavedChoice;
    // Runs the operation with a close arriving at its first yield; gives
    // whether the close was put off.
    auto closeDuring = [&](const std::function<void()>& operation) {
        int busyAtClose = 0;
        bool closedInside = true;
        QTimer::singleShot(0, [&] {
            busyAtClose = state().busy;
            closedInside = window().close();
        });
        window().yieldHook().setInterval(std::chrono::microseconds(0));
        operation();
        window().yieldHook().setInterval(std::chrono::milliseconds(8));
        EXPECT_GT(busyAtClose, 0) << "the close must arrive inside the operation";
        return !closedInside;
    };
    auto settle = [&](bool visible) {
        for (int i = 0; i < 100 && window().isVisible() != visible; ++i) QTest::qWait(5);
        QTest::qWait(10);
    };
    struct Case {
        const char* name;
        std::function<void()> operation;
        bool leavesEdits;
        Choice answer;
        bool closes;
    };
    const Case cases[] = {
        {"load", [&] { open(path_); }, false, Choice::Cancel, true},
        {"save", [&] { trigger("mnuFileSave"); }, false, Choice::Cancel, true},
        {"batch, kept open", [&] { ui().Command8->click(); }, true, Choice::Cancel, false},
        {"batch, edits discarded", [&] { ui().Command8->click(); }, true, Choice::Discard, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window().show();
        state().clearEdits();
        copyFullInkAt(40);  // edits for the save to write
        if (std::string(c.name) != "save") state().clearEdits();
        prompter_.unsavedAnswer = c.answer;
        const int asked = prompter_.unsavedAsked;
        EXPECT_TRUE(closeDuring(c.operation));
        EXPECT_TRUE(window().isVisible());
        EXPECT_EQ(state().hasUnsavedEdits(), c.leavesEdits);
        settle(!c.closes);
        EXPECT_EQ(window().isVisible(), !c.closes);
        EXPECT_EQ(prompter_.unsavedAsked, asked + (c.leavesEdits ? 1 : 0));
    }
    // A close the user cancelled is over: a later operation's end does not close.
    window().show();
    prompter_.unsavedAnswer = Choice::Cancel;
    EXPECT_TRUE(closeDuring([&] { ui().Command8->click(); }));
    settle(true);
    ASSERT_TRUE(window().isVisible());
    state().clearEdits();
    open(path_);
    settle(true);
    EXPECT_TRUE(window().isVisible());
}

TEST_F(Saving, NothingStartsInsideALoad) {
    // Commands that arrive while the file is read (and scanned) run nothing inside it.
    const int dialogs = prompter_.fileDialogs;
    EXPECT_GT(runWhileCommandsArrive([&] { open(path_); }), 0);
    EXPECT_EQ(prompter_.fileDialogs, dialogs + 1);
    EXPECT_FALSE(infoLines().join("\n").contains("Saving:"));
    EXPECT_FALSE(infoLines().join("\n").contains("Width Adjusted"));
    EXPECT_EQ(infoLines().last(), "Section:3");
    EXPECT_EQ(ui().HScroll1->value(), 90);
    EXPECT_EQ(fileBytes(), font_.bytes);
}

TEST_F(Saving, NothingStartsInsideASave) {
    copyFullInkAt(40);
    const int dialogs = prompter_.fileDialogs;
    EXPECT_GT(runWhileCommandsArrive([&] { trigger("mnuFileSave"); }), 0);
    EXPECT_EQ(prompter_.fileDialogs, dialogs);
    EXPECT_EQ(infoLines().filter("Saving:").size(), 0);  // the reload cleared the one of this save
    EXPECT_EQ(infoLines().last(), "Save complete");
    EXPECT_FALSE(infoLines().join("\n").contains("Width Adjusted"));
    EXPECT_EQ(ui().HScroll1->value(), 40);
}

}  // namespace
}  // namespace gw::testsupport
