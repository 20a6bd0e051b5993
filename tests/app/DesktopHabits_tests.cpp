/*
 * Tests desktop conventions of the main window: Ctrl+Q on the Exit item, the Open Recent menu and
 * the recent-font list, opening a font dropped onto the window, and the status panel and tooltips.
 * The settings are cleared before the fixture sets up and after it tears down, so each test starts
 * with an empty recent list. Edits are made by copying a glyph with Command7, so that quitting and
 * dropping both go through the unsaved question.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "app/DesktopHabits.h"
#include "gui/GuiFixture.h"

namespace gw::testsupport {
namespace {

class DesktopHabits : public GuiFixture {
protected:
    // Cleared before GuiFixture::SetUp runs, so the window never sees recent fonts from an earlier
    // test.
    void SetUp() override {
        QSettings("Glyphwright", "Glyphwright").clear();
        GuiFixture::SetUp();
    }
    void TearDown() override {
        GuiFixture::TearDown();
        QSettings("Glyphwright", "Glyphwright").clear();
    }
    QMenu* recentMenu() { return window().findChild<QMenu*>(QStringLiteral("mnuFileRecent")); }
    QStringList recentItems() {
        QMenu* menu = recentMenu();
        // aboutToShow is emitted by hand first, so a menu that builds its items on that signal has
        // them in place before they are read.
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction* a : menu->actions()) texts << a->text();
        return texts;
    }
};

TEST_F(DesktopHabits, CtrlQQuitsThroughTheClosingQuestion) {
    QAction* exit = window().action("mnuFileExit");
    EXPECT_EQ(exit->text(), "E&xit");
    EXPECT_EQ(exit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    openDemoLike(1, 12);
    ui().HScroll1->setValue(33);
    ui().Command7->click();
    // Cancel at the unsaved question must stop the exit.
    prompter_.unsavedAnswer = Prompter::UnsavedChoice::Cancel;
    trigger("mnuFileExit");
    EXPECT_EQ(prompter_.unsavedAsked, 1);
    EXPECT_TRUE(window().isVisible()) << "cancelled: the window stays";
}

TEST_F(DesktopHabits, OpenRecentListsTheFontsOpenedNewestFirstAndOpensThem) {
    ASSERT_NE(recentMenu(), nullptr);
    EXPECT_EQ(recentMenu()->title(), "Open &Recent");
    const QString first = writeFont(demoLikePlan(1), QStringLiteral("first.rcf"));
    const QString second = writeFont(demoLikePlan(2), QStringLiteral("second.rcf"));
    open(first);
    open(second);
    // Items are numbered from 1 with an access key and show only the file name, while recentFonts
    // keeps the full paths.
    EXPECT_EQ(recentItems(), (QStringList{"&1 second.rcf", "&2 first.rcf"}));
    EXPECT_EQ(recentFonts(), (QStringList{second, first}));
    // The second item opens the first font again; it becomes the newest.
    recentMenu()->actions().at(1)->trigger();
    EXPECT_EQ(window().windowFilePath(), first);
    EXPECT_EQ(recentFonts(), (QStringList{first, second}));
    // At most eight, a path listed once.
    QStringList list;
    // Twelve adds of /f/0../f/9, then /f/0 and /f/1 again, leave eight paths newest first: /f/1,
    // /f/0, /f/9 down to /f/4. So /f/1 is first and appears once.
    for (int i = 0; i < 12; ++i) list = withRecentFont(list, QStringLiteral("/f/%1.rcf").arg(i % 10));
    EXPECT_EQ(list.size(), kRecentFonts);
    EXPECT_EQ(list.first(), "/f/1.rcf");
    EXPECT_EQ(list.count("/f/1.rcf"), 1);
}

// One drop per window: the offscreen platform keeps a drag's target after a
// drop sent by hand, so a second hand-sent drop would not reach the window.
void dropFile(QWidget& window, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at(50, 50);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // The window must accept the drag-enter for a local file URL.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

TEST_F(DesktopHabits, AFontFileDroppedOnTheWindowOpensAfterTheUnsavedQuestion) {
    openDemoLike(1, 12);
    ui().HScroll1->setValue(33);
    ui().Command7->click();
    const QString other = writeFont(demoLikePlan(2), QStringLiteral("dropped.rcf"));
    prompter_.unsavedAnswer = Prompter::UnsavedChoice::Discard;
    dropFile(window(), other);
    // The test waits, because the open need not have happened by the time sendEvent returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().windowFilePath() == other; }));
    EXPECT_EQ(prompter_.unsavedAsked, 1);
}

TEST_F(DesktopHabits, ADropCancelledAtTheUnsavedQuestionKeepsTheFont) {
    openDemoLike(1, 12);
    ui().HScroll1->setValue(33);
    ui().Command7->click();
    const QString other = writeFont(demoLikePlan(2), QStringLiteral("dropped.rcf"));
    prompter_.unsavedAnswer = Prompter::UnsavedChoice::Cancel;
    dropFile(window(), other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompter_.unsavedAsked == 1; }));
    // The short wait gives any later open time to run, so the unchanged file path shows that the
    // cancel kept the font.
    QTest::qWait(20);
    EXPECT_EQ(window().windowFilePath(), path_);
}

TEST_F(DesktopHabits, TheStatusPanelShowsTheLastResultAndTooltipsNameTheKeys) {
    auto* panel = window().statusBar()->findChild<QLabel*>(QStringLiteral("statusText"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(), "Status");
    openDemoLike(1, 12);
    trigger("mnuFileSave");
    // After a save the panel shows that result in place of "Status".
    EXPECT_EQ(panel->text(), "Save complete");
    // The native text of Ctrl+Return differs between platforms, so it is built with QKeySequence
    // instead of being written as a literal.
    EXPECT_TRUE(ui().Command7->toolTip().contains(QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText)))
        << ui().Command7->toolTip().toStdString();
    EXPECT_TRUE(ui().Command6->toolTip().contains("Ctrl+R")) << ui().Command6->toolTip().toStdString();
    EXPECT_TRUE(ui().Text14->toolTip().contains("the file Save writes into")) << ui().Text14->toolTip().toStdString();
}

}  // namespace
}  // namespace gw::testsupport
