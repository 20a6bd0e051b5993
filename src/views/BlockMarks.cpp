#include "views/BlockMarks.h"

#include <QMouseEvent>
#include <QPainter>

#include "model/Bounds.h"

namespace gw {

namespace {
// One pixel before the block view's first pixel, two after the 129 x 129
// pixels it covers (a frame reaches one beyond the outline's right edge).
constexpr int kMargin = 1;
constexpr int kSide = kBlockSide + 1 + kMargin + 2;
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

void BlockMarks::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The frame runs around the box and around the red outline "Outline"
    // draws from (left, top) to (left + width, top + height): from
    // (left - 1, top - 1) to (left + width + 1, top + height + 1), so it never
    // covers the outline or the glyph's own pixels.
    const auto frame = [&](const QRect& box, QRgb colour) {
        if (box.width() <= 0 || box.height() <= 0) return;
        painter.setPen(QPen(QColor::fromRgb(colour), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(box.left() - 1 + kMargin, box.top() - 1 + kMargin, box.width() + 2, box.height() + 2));
    };
    for (const QRect& box : changed_) frame(box, kChangedColour);
    frame(current_, kCurrentColour);
}

void BlockMarks::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    const int col = p.x() - kMargin + 1, row = p.y() - kMargin + 1;
    if (col >= 1 && col <= kBlockSide && row >= 1 && row <= kBlockSide) emit pressedAt(col, row);
    event->accept();
}

}  // namespace gw
