#include "views/BlockMarks.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "model/Bounds.h"

namespace gw {

namespace {
// Two pixels before the block view's first pixel, three after the 129 x 129
// pixels it covers: the marks run in two rings around a box, one and two
// pixels outside it and the red outline.
constexpr int kMargin = 2;
constexpr int kSide = kBlockSide + 1 + kMargin + 3;
}  // namespace

BlockMarks::BlockMarks(QWidget* parent, QPoint blockCorner) : QWidget(parent) {
    setObjectName(QStringLiteral("BlockMarks"));
    setGeometry(blockCorner.x() - kMargin, blockCorner.y() - kMargin, kSide, kSide);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Click a glyph to select it"));
}

void BlockMarks::setMarks(const std::vector<QRect>& changed, const QRect& current) {
    if (changed == changed_ && current == current_) return;
    changed_ = changed;
    current_ = current;
    update();
}

void BlockMarks::setZoom(const ViewZoom& zoom) {
    zoom_ = zoom;
    update();
}

QRect BlockMarks::blockArea() const {
    return QRect(pos() + QPoint(kMargin, kMargin), QSize(kBlockSide + 1, kBlockSide + 1));
}

void BlockMarks::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A box's rings run around the box and around the red outline "Outline"
    // draws from (left, top) to (left + width, top + height), so they never
    // cover the outline or the glyph's own pixels. Ring 1 lies one pixel
    // outside, ring 2 two. The marks differ in form as well as colour, so
    // that they can be told apart in grey: a changed glyph has a dashed
    // ring 1; the current glyph a solid ring 2, and a solid ring 1 as well
    // when it is not changed (a frame two pixels thick).
    // Zoomed in place, the box and its outline are each block pixel a square
    // of factor x factor; the rings stay one and two screen pixels outside
    // them, within the block view.
    const int f = zoom_.factor;
    const QPoint o = zoom_.origin;
    if (zoom_.zoomed()) painter.setClipRect(QRect(kMargin, kMargin, kBlockSide + 1, kBlockSide + 1));
    const auto ring = [f, o](const QRect& box, int distance) {
        const int x0 = (box.left() - o.x()) * f - distance, y0 = (box.top() - o.y()) * f - distance;
        const int x1 = (box.left() + box.width() + 1 - o.x()) * f - 1 + distance;
        const int y1 = (box.top() + box.height() + 1 - o.y()) * f - 1 + distance;
        return QRect(x0 + kMargin, y0 + kMargin, x1 - x0, y1 - y0);
    };
    const auto solid = [&](const QRect& r, QRgb colour) {
        painter.setPen(QPen(QColor::fromRgb(colour), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    };
    // Two pixels on, two off, from each corner; the corners always drawn.
    const auto dashed = [&](const QRect& r, QRgb colour) {
        const QColor c = QColor::fromRgb(colour);
        const int x0 = r.left(), y0 = r.top(), x1 = r.left() + r.width(), y1 = r.top() + r.height();
        for (int x = x0; x <= x1; ++x)
            if ((x - x0) % 4 < 2 || x == x1) {
                painter.fillRect(x, y0, 1, 1, c);
                painter.fillRect(x, y1, 1, 1, c);
            }
        for (int y = y0; y <= y1; ++y)
            if ((y - y0) % 4 < 2 || y == y1) {
                painter.fillRect(x0, y, 1, 1, c);
                painter.fillRect(x1, y, 1, 1, c);
            }
    };
    const auto shown = [](const QRect& box) { return box.width() > 0 && box.height() > 0; };
    bool currentChanged = false;
    for (const QRect& box : changed_) {
        if (!shown(box)) continue;
        dashed(ring(box, 1), kChangedColour);
        if (box == current_) currentChanged = true;
    }
    if (shown(current_)) {
        solid(ring(current_, 2), kCurrentColour);
        if (!currentChanged) solid(ring(current_, 1), kCurrentColour);
    }
}

void BlockMarks::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPointF drawn = zoom_.toDrawn(event->position() - QPointF(kMargin, kMargin));
    const int col = int(std::floor(drawn.x())) + 1, row = int(std::floor(drawn.y())) + 1;
    if (col >= 1 && col <= kBlockSide && row >= 1 && row <= kBlockSide) emit pressedAt(col, row);
    event->accept();
}

}  // namespace gw
