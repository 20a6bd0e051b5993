#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "app/ChangesDialog.h"
#include "editor/FontHistory.h"
#include "gui/GuiFixture.h"

namespace gw::testsupport {
namespace {

TEST(ChangesWindowPlace, BesideTheMainWindowWhereTheScreenHasRoom) {
    const QRect area(0, 0, 1920, 1040);
    const QSize size(420, 300);
    const struct {
        QRect main;
        std::optional<QPoint> expected;
    } cases[] = {
        {QRect(100, 50, 971, 729), QPoint(1071, 50)},   // room on the right
        {QRect(900, 50, 971, 729), QPoint(480, 50)},    // on the left
        {QRect(0, 900, 971, 729), QPoint(971, 740)},    // level with it as far as the screen goes
        {QRect(0, 0, 1800, 1000), std::nullopt},        // no room on either side
    };
    for (const auto& c : cases) {
        const std::optional<QPoint> at = ChangesDialog::besideMain(c.main, size, area);
        EXPECT_EQ(at, c.expected) << c.main.x() << "," << c.main.y();
        if (at) {
            EXPECT_FALSE(QRect(*at, size).intersects(c.main));
            EXPECT_TRUE(area.contains(QRect(*at, size)));
        }
    }
}

class ChangesWindow : public GuiFixture {
protected:
    QTreeWidget* list() { return window().findChild<QTreeWidget*>(QStringLiteral("ChangesList")); }
};

TEST_F(ChangesWindow, OpensBesideTheBlockViewAndEnterKeepsItOpenAndCtrlZUndoes) {
    // A small main window at the screen's corner leaves room beside it.
    window().showNormal();
    window().resize(MainWindow::kMinimumWidth, MainWindow::kMinimumHeight);
    window().move(0, 0);
    openDemoLike(1, 12);
    for (int v : {33, 34}) {  // "A" and "B" copied
        ui().HScroll1->setValue(v);
        ui().Command7->click();
    }
    ASSERT_EQ(window().history().count(), 2);
    trigger("mnuGlyphChanges");
    ChangesDialog* changes = window().findChild<ChangesDialog*>(QStringLiteral("dlgChanges"));
    ASSERT_NE(changes, nullptr);
    ASSERT_TRUE(changes->isVisible());
    EXPECT_FALSE(changes->frameGeometry().intersects(window().frameGeometry()))
        << "the Changes window covers the main window";

    // Enter on the row of "A": the glyph comes on screen, the window stays.
    ui().HScroll1->setValue(10);
    changes->activateWindow();
    list()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list()->hasFocus(); }));
    list()->setCurrentItem(list()->topLevelItem(0));
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(ui().HScroll1->value(), 33);
    EXPECT_TRUE(changes->isVisible()) << "Enter closed the Changes window";

    // Ctrl+Z there undoes the last step, as in the main window.
    ASSERT_TRUE(list()->hasFocus());
    const int index = window().history().index();
    QTest::keyClick(list(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window().history().index(), index - 1) << "Ctrl+Z did nothing in the Changes window";
    EXPECT_EQ(list()->topLevelItemCount(), 1);
    EXPECT_TRUE(changes->isVisible());
}

}  // namespace
}  // namespace gw::testsupport
