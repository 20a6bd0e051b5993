/*
 * Checks that BusyGuard holds off clicks on the window while any guard on the shared EditorState
 * lives, yet still lets a modal dialog opened under it take keys. Input returns once the last
 * guard is gone.
 */
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "editor/BusyGuard.h"
#include "editor/EditorState.h"

namespace gw {
namespace {

TEST(BusyGuard, HoldsOffInputToTheWindowButNotToADialogItOpened) {
    EditorState state;
    QWidget window;
    auto* button = new QPushButton("go", &window);
    window.show();
    QSignalSpy clicks(button, &QPushButton::clicked);
    {
        BusyGuard outer(state);
        BusyGuard inner(state);  // guards nest
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(clicks.count(), 0);

        QDialog dialog(&window);
        dialog.setModal(true);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        // Both guards are alive here, so busy is 2. It falls to 0 only after both are destroyed at
        // the end of the block.
        EXPECT_EQ(state.busy, 2);
    }
    EXPECT_EQ(state.busy, 0);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
}  // namespace gw
