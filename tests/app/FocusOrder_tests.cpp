/*
 * Drives keyboard focus through the main window's controls the way a user would, sending each key
 * press to the widget that holds focus. The fixture lists every control in reading order, then
 * walks the focus from a start control and records each widget the focus lands on. The tests
 * compare those walks with the list, forward and backward. Each test first waits until the window
 * is active, since focus requests and key clicks do not land in an inactive window.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "gui/GuiFixture.h"

namespace gw::testsupport {
namespace {

class FocusOrder : public GuiFixture {
protected:
    // Every control, in reading order: the left column, the middle, the right.
    std::vector<QWidget*> readingOrder() {
        Controls& u = ui();
        return {u.Text14, u.Text1,  u.List1,   u.PreviewText, u.PreviewScale, u.Combo1,    u.Combo2,
                u.Check6, u.Text15, u.Check5,  u.BatchSlots,  u.HScroll1,     u.Text4,     u.Command5,
                u.Command6, u.Command10, u.Command7, u.Text13, u.Text9,     u.Text10,    u.Check1,
                u.Check2, u.Check3, u.Check4,  u.Command8,    u.HScroll2,     u.Text16};
    }
    // A missing widget is named "(none)", so a walk that loses focus still gives an entry that can
    // be compared.
    static std::string nameOf(const QWidget* w) { return w ? w->objectName().toStdString() : "(none)"; }
    // The widgets the focus visits from `start` with `presses` presses of Tab
    // (or Shift+Tab), each as the key reaches the widget with the focus.
    std::vector<std::string> walk(QWidget* start, size_t presses, bool backwards) {
        // The reason matches the direction of the walk, so the start widget takes focus as though
        // it had been tabbed into.
        start->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        // Focus can arrive a round of events later. A failure here names the control that never
        // got it, and the walk still runs.
        EXPECT_TRUE(QTest::qWaitFor([&] { return start->hasFocus(); })) << nameOf(start);
        std::vector<std::string> seen{nameOf(QApplication::focusWidget())};
        for (size_t i = 0; i < presses; ++i) {
            QWidget* with = QApplication::focusWidget();
            // With no focused widget there is nowhere to send the key, so the walk stops short and
            // the comparison fails on length.
            if (!with) break;
            // The key goes to whichever widget has focus now, as a real key press would. A control
            // that keeps Tab for itself therefore stops the walk there.
            QTest::keyClick(with, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                            backwards ? Qt::ShiftModifier : Qt::NoModifier);
            seen.push_back(nameOf(QApplication::focusWidget()));
        }
        return seen;
    }
};

TEST_F(FocusOrder, TabAndShiftTabGoThroughEveryControlInReadingOrder) {
    openDemoLike(1, 12);
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    const std::vector<QWidget*> order = readingOrder();
    // Tab passes over disabled widgets, so the walks below only mean something while every listed
    // control is enabled.
    for (QWidget* w : order) ASSERT_TRUE(w->isEnabled()) << nameOf(w);
    std::vector<std::string> forward, backward;
    for (QWidget* w : order) forward.push_back(nameOf(w));
    // For n controls the walk makes n presses and records n+1 widgets, ending back on the first.
    forward.push_back(forward.front());  // and round again
    // Reversed, the list also starts and ends at Text14: Shift+Tab from the first control must
    // wrap round to Text16, the last.
    backward.assign(forward.rbegin(), forward.rend());

    EXPECT_EQ(walk(order.front(), order.size(), false), forward);
    EXPECT_EQ(walk(order.front(), order.size(), true), backward);
}

TEST_F(FocusOrder, TheDetailsBoxPassesTabOnAndKeepsItsText) {
    openDemoLike(1, 12);
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    const QString details = ui().Text15->toPlainText();
    // Text15 is a multi-line field, where a plain Tab could be typed in as text instead of moving
    // the focus on.
    ui().Text15->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().Text15->hasFocus(); }));
    QTest::keyClick(ui().Text15, Qt::Key_Tab);
    EXPECT_EQ(ui().Text15->toPlainText(), details) << "a tab was typed into the details";
    EXPECT_EQ(QApplication::focusWidget(), ui().Check5);
}

TEST_F(FocusOrder, TheWheelChangesTheSelectorsOnlyWithTheFocus) {
    openDemoLike(2, 12);
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    ui().Text14->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().Text14->hasFocus(); }));
    // Sends one notch of the wheel downward straight to the widget. The later check needs Combo1
    // to have at least a second item.
    const auto turnWheel = [](QWidget* w) {
        QWheelEvent down(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &down);
    };
    ui().Combo1->setCurrentIndex(0);
    turnWheel(ui().Combo1);
    EXPECT_EQ(ui().Combo1->currentIndex(), 0) << "the wheel changed the typeface while scrolling past";
    ui().Combo1->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().Combo1->hasFocus(); }));
    turnWheel(ui().Combo1);
    EXPECT_EQ(ui().Combo1->currentIndex(), 1);
}

}  // namespace
}  // namespace gw::testsupport
