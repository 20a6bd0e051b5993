/*
 * Shows the current block magnified by an integer scale. paintEvent reads the model's greys for
 * the editor state's current typeface and block, then draws the block view's marks on top.
 * setScale clamps the scale, resizes the window and repaints. The wheel and key handlers only
 * change the scale through setScale. A left click is turned back into block column and row and
 * sent out through pressedAt.
 */
#include "app/ZoomView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

#include "editor/EditorState.h"
#include "model/Bounds.h"
#include "model/FontModel.h"
#include "views/BlockMarks.h"

namespace gw {

ZoomView::ZoomView(QWidget* parent, const FontModel& model, const EditorState& state, const BlockMarks& marks)
    : QWidget(parent, Qt::Tool), model_(model), state_(state), marks_(marks) {
    setObjectName(QStringLiteral("dlgZoom"));
    setWindowTitle(QStringLiteral("Zoom"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Click a glyph to select it; Ctrl+wheel, Ctrl+= and Ctrl+- zoom"));
    setScale(kMinimumScale);
}

void ZoomView::setScale(int scale) {
    // The window is the block plus a border of kBorder magnified pixels on each side, so the marks
    // drawn outside the block have room; with kBorder 3 at scale 2 that is 6 pixels a side.
    scale_ = std::clamp(scale, kMinimumScale, kMaximumScale);
    setFixedSize(kBlockSide * scale_ + 2 * kBorder * scale_, kBlockSide * scale_ + 2 * kBorder * scale_);
    update();
}

void ZoomView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!state_.modelLoaded) return;
    // Block pixel (col, row), counted from 1, starts at origin + (col - 1) * k horizontally and
    // alike vertically; mousePressEvent inverts this mapping.
    const int k = scale_, origin = kBorder * k;
    const int t = state_.currentTypeface, b = state_.currentBlock;
    for (int row = 1; row <= kBlockSide; ++row)
        for (int col = 1; col <= kBlockSide; ++col) {
            // The model's value is used as the red, green and blue of the grey.
            const int g = model_.pixel(t, b, row, col);
            painter.fillRect(origin + (col - 1) * k, origin + (row - 1) * k, k, k, QColor(g, g, g));
        }
    // The block view's marks, a pixel of the block view becoming k of these.
    const auto frame = [&](const QRect& box, int distance, QRgb colour, bool dashed) {
        if (box.width() <= 0 || box.height() <= 0) return;
        // The ring covers block columns left - d to left + width + d, rows alike.
        const QRectF outer(origin + (box.left() - distance) * k, origin + (box.top() - distance) * k,
                           (box.width() + 2 * distance + 1) * k, (box.height() + 2 * distance + 1) * k);
        QPen pen(QColor::fromRgb(colour), k);
        pen.setJoinStyle(Qt::MiterJoin);
        if (dashed) pen.setDashPattern({2.0, 2.0});
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The pen is k wide and centred on the path, so the rectangle is inset by half a pen to
        // keep the stroke inside outer, each edge one magnified pixel thick.
        painter.drawRect(outer.adjusted(k / 2.0, k / 2.0, -k / 2.0, -k / 2.0));
    };
    // Changed glyphs get a dashed ring at distance 1. The current glyph always gets a solid ring
    // at distance 2, and a solid ring at distance 1 only when it is not also changed, so the
    // dashed ring still shows.
    bool currentChanged = false;
    for (const QRect& box : marks_.changedBoxes()) {
        frame(box, 1, BlockMarks::kChangedColour, true);
        if (box == marks_.currentBox()) currentChanged = true;
    }
    frame(marks_.currentBox(), 2, BlockMarks::kCurrentColour, false);
    if (!currentChanged) frame(marks_.currentBox(), 1, BlockMarks::kCurrentColour, false);
}

bool ZoomView::event(QEvent* event) {
    // The zoom keys zoom this window: taken before the main window's
    // shortcuts for them, which reach a tool window too.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override turns these keys into key presses for keyPressEvent instead of
        // the main window's shortcuts.
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_Equal || key->key() == Qt::Key_Plus || key->key() == Qt::Key_Minus ||
             key->key() == Qt::Key_0)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void ZoomView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QWidget::wheelEvent(event);
        return;
    }
    // One wheel notch is 120; a smaller delta, as some high-resolution wheels send, divides to 0
    // and is ignored. For example, 240 zooms in two steps.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) setScale(scale_ + steps);
    event->accept();
}

void ZoomView::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_Equal || event->key() == Qt::Key_Plus) {
            zoomIn();
            return;
        }
        if (event->key() == Qt::Key_Minus) {
            zoomOut();
            return;
        }
        if (event->key() == Qt::Key_0) {
            setScale(kMinimumScale);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void ZoomView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    // Integer division: at scale 2 with border 3, x from 6 to 7 is column 1 and x = 8 is column 2.
    const int col = (p.x() - kBorder * scale_) / scale_ + 1, row = (p.y() - kBorder * scale_) / scale_ + 1;
    // The explicit lower checks are needed because a point just inside the border would truncate
    // towards zero and give column or row 1.
    if (p.x() >= kBorder * scale_ && p.y() >= kBorder * scale_ && col <= kBlockSide && row <= kBlockSide)
        emit pressedAt(col, row);
    // The press is accepted even outside the block, so no left press goes on to the parent.
    event->accept();
}

}  // namespace gw
