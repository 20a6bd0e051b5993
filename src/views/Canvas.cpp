#include "views/Canvas.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace gw {

namespace {
// Large enough for the widest glyph views a record can ask for; drawings beyond
// it are clipped.
constexpr int kCanvasWidth = 1600;
constexpr int kCanvasHeight = 1400;
}  // namespace

Canvas::Canvas(QWidget* surface)
    : QWidget(surface), image_(kCanvasWidth, kCanvasHeight, QImage::Format_ARGB32_Premultiplied) {
    setObjectName("Canvas");
    image_.fill(Qt::transparent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(surface->rect());
    surface->installEventFilter(this);
}

bool Canvas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void Canvas::fillBox(int x1, int y1, int x2, int y2, QRgb color) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const int left = std::max(x1, 0), top = std::max(y1, 0);
    const int right = std::min(x2, image_.width() - 1), bottom = std::min(y2, image_.height() - 1);
    if (left > right || top > bottom) return;
    for (int y = top; y <= bottom; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + left, line + right + 1, color);
    }
    markDirty(QRect(QPoint(left, top), QPoint(right, bottom)));
}

void Canvas::outlineBox(int x1, int y1, int x2, int y2, QRgb color) {
    fillBox(x1, y1, x2, y1, color);
    fillBox(x1, y2, x2, y2, color);
    fillBox(x1, y1, x1, y2, color);
    fillBox(x2, y1, x2, y2, color);
}

void Canvas::clear(const QRect& area) {
    const QRect r = area.intersected(image_.rect());
    if (r.isEmpty()) return;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + r.left(), line + r.right() + 1, QRgb(0));
    }
    markDirty(r);
}

QRgb Canvas::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return 0;
    return reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x];
}

void Canvas::publish() {
    if (dirty_.isNull()) return;
    update(dirty_);
    dirty_ = QRect();
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), image_, r);
}

}  // namespace gw
