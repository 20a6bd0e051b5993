#include "gui/BlockDrawingCounter.h"

#include <QFrame>

#include "app/MainWindow.h"
#include "support/WindowControls.h"
#include "views/Canvas.h"

namespace gw::testsupport {

namespace {
// Green alone: the views draw greys, and the outlines red.
constexpr QRgb kMark = 0xff00ff00u;
}  // namespace

BlockDrawingCounter::BlockDrawingCounter(MainWindow& window) : window_(window) {
    const QFrame* view = named<QFrame>(window, QStringLiteral("Image1"));
    // The last 2 x 2 box of a block starts at (127, 127) from the view's corner.
    corner_ = view->pos() + QPoint(128, 128);
    named<Canvas>(window, QStringLiteral("Canvas"))->setPixel(corner_.x(), corner_.y(), kMark);
    YieldHook& hook = window.yieldHook();
    windowAction_ = hook.action();
    hook.setInterval(std::chrono::microseconds(0));
    hook.setAction([this] {
        look();
        if (windowAction_) windowAction_();
    });
}

BlockDrawingCounter::~BlockDrawingCounter() {
    YieldHook& hook = window_.yieldHook();
    hook.setAction(windowAction_);
    hook.setInterval(std::chrono::milliseconds(8));
}

void BlockDrawingCounter::look() {
    Canvas& canvas = *named<Canvas>(window_, QStringLiteral("Canvas"));
    if (canvas.pixelAt(corner_.x(), corner_.y()) == kMark) return;
    ++count_;
    canvas.setPixel(corner_.x(), corner_.y(), kMark);
}

int BlockDrawingCounter::count() {
    look();
    return count_;
}

}  // namespace gw::testsupport
