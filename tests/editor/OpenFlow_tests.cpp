#include <sys/stat.h>

#include <chrono>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "gui/GuiFixture.h"
#include "model/CharacterMap.h"

namespace gw::testsupport {
namespace {

class OpenFlow : public GuiFixture {};

TEST_F(OpenFlow, OpeningShowsTheReportSelectorsAndEnablesEditing) {
    const QString path = writeFont(demoLikePlan(2));
    open(path);
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("|").toStdString();

    const QStringList lines = infoLines();
    ASSERT_GE(lines.size(), 20);
    EXPECT_EQ(lines[0], "HW Font Name:Demo");
    EXPECT_EQ(lines[2], "Chars in set:100");
    EXPECT_TRUE(lines.contains("Font Loaded"));
    // The scan follows the report: one "Section:" line per typeface.
    const int loaded = int(lines.indexOf("Font Loaded"));
    EXPECT_EQ(lines.mid(loaded + 1), (QStringList{"Section:1", "Section:2"}));

    EXPECT_EQ(ui().Combo1->count(), 2);
    EXPECT_EQ(ui().Combo1->itemText(0), "Size1");
    EXPECT_EQ(ui().Text14->text(), path);
    EXPECT_EQ(ui().Text1->text(), "font.rcf");
    EXPECT_TRUE(state().fontPresent);
    EXPECT_TRUE(state().modelLoaded);
    for (QWidget* w : {static_cast<QWidget*>(ui().Combo1), static_cast<QWidget*>(ui().HScroll1),
                       static_cast<QWidget*>(ui().Command7), static_cast<QWidget*>(ui().Command8),
                       static_cast<QWidget*>(ui().Text4), static_cast<QWidget*>(ui().Text9)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // The scan leaves the last typeface and the last scanned glyph ("z") on screen.
    EXPECT_EQ(ui().Combo1->currentIndex(), 1);
    EXPECT_EQ(ui().HScroll1->value(), 90);
    EXPECT_EQ(ui().Text4->text(), "90");
    EXPECT_EQ(ui().Text13->text(), "z");
    EXPECT_EQ(ui().ProgressBar1->value(), 0);
}

// After the walk's own progress and CompleteLoad's reset, the scan moves the
// bar once per glyph up to 100, then sets it back to 0.
TEST_F(OpenFlow, TheScanMovesTheProgressBarOncePerGlyph) {
    const QString path = writeFont(demoLikePlan(2));
    QSignalSpy progress(ui().ProgressBar1, &QProgressBar::valueChanged);
    open(path);
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("|").toStdString();
    QList<int> values;
    for (const auto& call : progress) values << call[0].toInt();
    const qsizetype reset = values.indexOf(0);  // CompleteLoad, before the scan
    ASSERT_GE(reset, 1);
    const QList<int> scan = values.mid(reset + 1);
    ASSERT_GE(scan.size(), 2);
    EXPECT_EQ(scan.back(), 0);
    EXPECT_EQ(scan[scan.size() - 2], 100);
    // 150 glyphs: every value from 1 to 100 is shown once.
    for (qsizetype i = 1; i + 1 < scan.size(); ++i) EXPECT_EQ(scan[i], scan[i - 1] + 1) << i;
}

TEST_F(OpenFlow, CancelledOrRefusedOpenChangesNothing) {
    open(writeFont(demoLikePlan(2)));
    const QStringList before = infoLines();
    const int slider = ui().HScroll1->value();

    open(QString());  // cancelled
    EXPECT_EQ(infoLines(), before);
    EXPECT_TRUE(prompter_.messages.isEmpty());

    QByteArray truncated = buildRcf(demoLikePlan(1)).bytes;
    truncated.chop(20000);
    open(writeFont(BuiltRcf{truncated, {}}, "cut.rcf"));
    ASSERT_EQ(prompter_.messages.size(), 1);
    EXPECT_TRUE(prompter_.messages[0].contains("cut.rcf"));
    EXPECT_EQ(infoLines(), before);
    EXPECT_EQ(ui().Combo1->count(), 2);
    EXPECT_EQ(ui().HScroll1->value(), slider);
    EXPECT_TRUE(ui().Text14->text().endsWith("font.rcf"));
}

// Opening another font over unsaved edits asks first, as closing does.
TEST_F(OpenFlow, OpeningOverUnsavedEditsAsksFirst) {
    const BuiltRcf first = buildRcf(demoLikePlan(2));
    const QString firstPath = writeFont(first);
    const QString secondPath = writeFont(demoLikePlan(3), "second.rcf");
    using Choice = Prompter::UnsavedChoice;
    struct Case {
        const char* name;
        Choice answer;
        bool saveFails;
        bool opens;  // the second font is opened
        bool saved;  // the edit reached the first file
    };
    for (const Case& c : {Case{"cancel", Choice::Cancel, false, false, false},
                          Case{"save that fails", Choice::Save, true, false, false},
                          Case{"save", Choice::Save, false, true, true},
                          Case{"discard", Choice::Discard, false, true, false}}) {
        SCOPED_TRACE(c.name);
        state().clearEdits();
        ASSERT_TRUE(writeFile(firstPath, first.bytes));
        open(firstPath);
        ASSERT_EQ(ui().Text14->text(), firstPath);
        // A real edit: a full-ink capture copied into "A" of typeface 1.
        ui().Combo1->setCurrentIndex(0);
        ui().HScroll1->setValue(40);
        for (int x = 0; x < 201; ++x)
            for (int y = 0; y < 201; ++y) model().setCapture(x, y, 9);
        ui().Command7->click();
        ASSERT_TRUE(state().hasUnsavedEdits());
        if (c.saveFails) {
            ASSERT_TRUE(QFile::remove(firstPath));
        }
        const QStringList linesBefore = infoLines();
        const int asked = prompter_.unsavedAsked, dialogs = prompter_.fileDialogs;
        prompter_.messages.clear();
        prompter_.unsavedAnswer = c.answer;

        open(secondPath);
        EXPECT_EQ(prompter_.unsavedAsked, asked + 1);
        EXPECT_EQ(prompter_.fileDialogs, dialogs + (c.opens ? 1 : 0));
        EXPECT_EQ(ui().Text14->text(), c.opens ? secondPath : firstPath);
        EXPECT_EQ(ui().Combo1->count(), c.opens ? 3 : 2);
        EXPECT_EQ(state().hasUnsavedEdits(), !c.opens);
        if (c.answer == Choice::Cancel) {
            EXPECT_EQ(infoLines(), linesBefore);
        }
        if (c.saveFails) {
            EXPECT_EQ(prompter_.messages.size(), 1);
        } else {
            EXPECT_EQ(readFile(firstPath) != first.bytes, c.saved);
        }
    }
    // Without edits nothing is asked.
    const int asked = prompter_.unsavedAsked;
    open(firstPath);
    EXPECT_EQ(prompter_.unsavedAsked, asked);
    EXPECT_EQ(ui().Text14->text(), firstPath);
}

// The file is written to while the walk reads it: the open finishes (the model
// has changed by then) but says so, and the next save asks before writing
// over the file, whose bytes the model may not match.
TEST_F(OpenFlow, AFileWrittenToDuringTheOpenIsReportedAndTheSaveAsks) {
    const BuiltRcf font = buildRcf(demoLikePlan(2));
    const QString path = writeFont(font);
    YieldHook& hook = window().yieldHook();
    const YieldHook::Action windowAction = hook.action();
    bool written = false;
    hook.setAction([&] {
        if (!written) {
            written = true;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Append));
            file.write("more");
        }
        windowAction();
    });
    hook.setInterval(std::chrono::microseconds(0));
    open(path);
    hook.setAction(windowAction);
    ASSERT_TRUE(written);
    ASSERT_EQ(prompter_.messages.size(), 1);
    EXPECT_EQ(prompter_.messages[0],
              QString("The file %1 changed on disk while it was being read. Open it again before saving.")
                  .arg(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(infoLines().contains("Font Loaded"));
    EXPECT_TRUE(state().fontPresent);

    prompter_.overwriteAnswer = false;
    trigger("mnuFileSaveAs");
    EXPECT_EQ(prompter_.overwriteAsked, 1);
    EXPECT_EQ(readFile(path), font.bytes + "more");
}

// Anything but a regular file is refused before a byte is read: a FIFO would
// block the open for ever, /dev/zero would be read until memory runs out. The
// font on screen stays, and so does one the save's path field names.
TEST_F(OpenFlow, AFontThatIsNoRegularFileIsRefusedBeforeItIsRead) {
    open(writeFont(demoLikePlan(2)));
    const QString fifo = dir_.filePath("font.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        const char* what;
    } cases[] = {{fifo, "a FIFO"}, {QStringLiteral("/dev/zero"), "a character device"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = infoLines();
        prompter_.messages.clear();
        open(c.path);
        ASSERT_EQ(prompter_.messages.size(), 1);
        EXPECT_EQ(prompter_.messages[0], QStringLiteral("%1 is %2, not a font file.").arg(c.path, c.what));
        EXPECT_EQ(infoLines(), before);
        EXPECT_EQ(ui().Combo1->count(), 2);

        prompter_.messages.clear();
        model().setPixel(1, 1, 5, 5, 1);
        ui().Text14->setText(c.path);
        prompter_.saveIntoOtherFileAnswer = true;  // asked about the other file: yes
        trigger("mnuFileSaveAs");
        ASSERT_EQ(prompter_.messages.size(), 1);
        EXPECT_TRUE(prompter_.messages[0].contains(QStringLiteral("is %1, not a font file.").arg(c.what)))
            << prompter_.messages[0].toStdString();
        state().clearEdits();
    }
}

}  // namespace
}  // namespace gw::testsupport
