#pragma once

#include <QPoint>

#include "rcf/YieldHook.h"

namespace gw {
class MainWindow;
}

namespace gw::testsupport {

// Counts how often the BlockView is drawn, by watching the canvas. The
// bottom-right pixel of the view is written by the last box of a drawing and by
// nothing else, so it is marked in a colour no view draws, and re-marked each
// time a drawing has reached it. The yield hook looks at every 64th yield, and a
// drawing yields before each of its 16,384 boxes, so a second drawing cannot
// pass unseen. While a counter lives, the hook acts at every chance it gets.
class BlockDrawingCounter {
public:
    explicit BlockDrawingCounter(MainWindow& window);
    ~BlockDrawingCounter();
    BlockDrawingCounter(const BlockDrawingCounter&) = delete;
    BlockDrawingCounter& operator=(const BlockDrawingCounter&) = delete;

    // Drawings finished since the counter was made.
    int count();

private:
    void look();

    MainWindow& window_;
    YieldHook::Action windowAction_;
    QPoint corner_;
    int count_ = 0;
};

}  // namespace gw::testsupport
