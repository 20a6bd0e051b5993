#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "app/WindowPlacement.h"
#include "model/FontModel.h"

// The window on the screen it starts on. ctest runs these once on the
// offscreen platform's own screen and once for each of 1366 x 768,
// 1280 x 1024 and 1920 x 1080 at device-pixel ratios 1, 1.5 and 2 (the
// screen from a platform configuration, the ratio from QT_SCALE_FACTOR);
// GLYPHWRIGHT_TEST_SCREEN names the screen expected, in device pixels.

namespace gw {
namespace {

class WindowFit : public ::testing::Test {
protected:
    void SetUp() override { QSettings("Glyphwright", "Glyphwright").clear(); }
    void TearDown() override { QSettings("Glyphwright", "Glyphwright").clear(); }

    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    void store(const QRect& outer) {
        QSettings settings("Glyphwright", "Glyphwright");
        storePlacement(settings, fromPixels(outer, placementDpi(nullptr)));
    }
    // The main window as start-up shows it.
    std::unique_ptr<MainWindow> start() {
        auto window = std::make_unique<MainWindow>(model_);
        restorePlacement(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    FontModel model_;
};

TEST_F(WindowFit, TheScreenIsTheOneAsked) {
    const QByteArray asked = qgetenv("GLYPHWRIGHT_TEST_SCREEN");
    if (asked.isEmpty()) GTEST_SKIP() << "the platform's own screen";
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize device = screen->geometry().size() * screen->devicePixelRatio();
    const QList<QByteArray> size = asked.split('x');
    ASSERT_EQ(size.size(), 2);
    // 1366 / 1.5 is no whole number of layout pixels: one pixel either way.
    EXPECT_NEAR(device.width(), size[0].toInt(), 1);
    EXPECT_NEAR(device.height(), size[1].toInt(), 1);
    const QByteArray ratio = qgetenv("QT_SCALE_FACTOR");
    EXPECT_DOUBLE_EQ(screen->devicePixelRatio(), ratio.isEmpty() ? 1.0 : ratio.toDouble());
}

TEST_F(WindowFit, TheFirstStartFitsTheAvailableArea) {
    const std::unique_ptr<MainWindow> window = start();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(available().contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                             << frame.height();
    // The status bar is on the screen, at the window's foot.
    const QRect status(window->statusBar()->mapToGlobal(QPoint(0, 0)), window->statusBar()->size());
    EXPECT_TRUE(available().contains(status));
    // Where the screen has room, the whole layout is in view without scrolling.
    const QRect wanted = toPixels(Placement{}, placementDpi(window.get()));
    if (available().contains(QRect(available().topLeft(), wanted.size()))) {
        EXPECT_EQ(frame.size(), wanted.size());
        auto* panels = window->findChild<QScrollArea*>("panels");
        EXPECT_FALSE(panels->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(panels->verticalScrollBar()->isVisible());
    }
}

TEST_F(WindowFit, AStoredPlacementIsRestoredOnlyWhereTheScreenShowsIt) {
    const QRect area = available();
    struct Case {
        QRect stored;
        bool asStored;
    };
    const Case cases[] = {
        {QRect(area.x() + 10, area.y() + 20, 600, 360), true},
        {QRect(area.x() - 3000, area.y() + 5000, 600, 360), false},    // off every screen
        {QRect(area.x(), area.y(), area.width() + 300, area.height() + 200), false},  // larger than it
    };
    for (const Case& c : cases) {
        store(c.stored);
        const std::unique_ptr<MainWindow> window = start();
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << c.stored.x() << "," << c.stored.y();
        if (c.asStored) {
            EXPECT_EQ(frame, c.stored);
        } else {
            EXPECT_EQ(frame.size(), c.stored.size().boundedTo(area.size()));
        }
    }
}

TEST_F(WindowFit, BelowTheLayoutsSizeThePanelsScrollInsteadOfBeingCutOrSqueezed) {
    store(QRect(available().topLeft(), QSize(600, 360)));
    const std::unique_ptr<MainWindow> window = start();
    QTest::qWait(20);
    EXPECT_EQ(window->frameGeometry().size(), QSize(600, 360));
    EXPECT_LE(window->minimumSizeHint().width(), 600);
    EXPECT_LE(window->minimumSizeHint().height(), 360);
    auto* panels = window->findChild<QScrollArea*>("panels");
    ASSERT_NE(panels, nullptr);
    QWidget* surface = window->controls().surface;
    // Every control keeps its designed place and size.
    EXPECT_GE(surface->width(), MainWindow::kClientWidth);
    EXPECT_GE(surface->height(), MainWindow::kClientHeight - MainWindow::kStatusBarHeight);
    EXPECT_EQ(window->controls().Command8->geometry(), QRect(856, 168, 73, 65));
    EXPECT_EQ(window->controls().Command7->geometry(), QRect(864, 56, 65, 25));
    EXPECT_TRUE(panels->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(panels->verticalScrollBar()->isVisible());
    // Scrolled, BATCH and the preview come into view.
    for (QWidget* w : {static_cast<QWidget*>(window->controls().Command8),
                       static_cast<QWidget*>(window->controls().PreviewScale)}) {
        panels->ensureWidgetVisible(w, 0, 0);
        const QRect inViewport(w->mapTo(panels->viewport(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(panels->viewport()->rect().contains(inViewport)) << w->objectName().toStdString() << " at " << inViewport.x() << "," << inViewport.y() << " in " << panels->viewport()->width() << "x" << panels->viewport()->height();
    }
    // The window grown again: no scroll bars, the controls where they were.
    window->resize(MainWindow::kClientWidth, MainWindow::kClientHeight + window->menuBar()->height());
    QTest::qWait(20);
    EXPECT_FALSE(panels->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(panels->verticalScrollBar()->isVisible());
    EXPECT_EQ(surface->mapTo(window.get(), QPoint(0, 0)), QPoint(0, window->menuBar()->geometry().bottom() + 1));
}

}  // namespace
}  // namespace gw
