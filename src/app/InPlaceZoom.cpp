/*
 * Zooms the block view and the two glyph views by changing only what the canvas and the marks
 * draw, never the widgets' geometry. Two zoom states are shared by every path: block_ for the
 * block view and glyph_ for both glyph views. Ctrl+wheel events caught by the filter, the zoom
 * keys through zoomBy, and reset each change one or both states and then call apply. apply clamps
 * each origin to its view and pushes the result to the canvas and the marks, so pointer mapping
 * and drawing always use the same origin.
 */
#include "app/InPlaceZoom.h"

#include <algorithm>

#include <QEvent>
#include <QFrame>
#include <QWheelEvent>

#include "editor/Controls.h"
#include "views/BlockMarks.h"
#include "views/Canvas.h"
#include "views/CaptureFrame.h"

namespace gw {

InPlaceZoom::InPlaceZoom(Controls& ui, Canvas& canvas, QObject* parent) : QObject(parent), ui_(ui), canvas_(canvas) {
    setObjectName(QStringLiteral("InPlaceZoom"));
    // The wheel over the block view reaches its marks, which lie above it.
    for (QWidget* view : {static_cast<QWidget*>(ui_.Marks), static_cast<QWidget*>(ui_.GlyphImage),
                          static_cast<QWidget*>(ui_.Glyphimager)})
        view->installEventFilter(this);
    // Applied once here so the canvas and the marks start from the same zoom as block_ and glyph_.
    apply();
}

void InPlaceZoom::zoomBy(int steps) {
    // The block view centres the current glyph's box; the glyph views their cell.
    const QRect box = ui_.Marks->currentBox();
    const QSize blockSize = ui_.Marks->blockArea().size();
    // The centre is taken halfway across the box's pixels: a box at left 10, width 5 gives 10 + 3
    // = 13. An empty box centres on the whole block area instead.
    const QPointF centre = box.isEmpty() ? QPointF(blockSize.width(), blockSize.height()) / 2.0
                                         : QPointF(box.left() + (box.width() + 1) / 2.0,
                                                   box.top() + (box.height() + 1) / 2.0);
    // Steps past the limits are clamped: at factor 8, Zoom In leaves the block view at 8.
    block_ = ViewZoom::centredOn(centre, std::clamp(block_.factor + steps, 1, kMaximumBlockFactor), blockSize);
    const QSize glyphSize = ui_.GlyphImage->size();
    glyph_ = ViewZoom::centredOn(QPointF(glyphSize.width(), glyphSize.height()) / 2.0,
                                 std::clamp(glyph_.factor + steps, 1, kMaximumGlyphFactor), glyphSize);
    apply();
}

void InPlaceZoom::reset() {
    block_ = ViewZoom();
    glyph_ = ViewZoom();
    apply();
}

void InPlaceZoom::zoomBlockAbout(QPointF shown, int factor) {
    block_ = block_.around(shown, std::clamp(factor, 1, kMaximumBlockFactor), ui_.Marks->blockArea().size());
    apply();
}

void InPlaceZoom::zoomGlyphAbout(QPointF shown, int factor) {
    glyph_ = glyph_.around(shown, std::clamp(factor, 1, kMaximumGlyphFactor), ui_.GlyphImage->size());
    apply();
}

void InPlaceZoom::apply() {
    // The glyph frames change size with each glyph: the part shown stays
    // inside them, and the pointer maps through the same origin the canvas
    // shows.
    glyph_.origin = ViewZoom::clampedOrigin(glyph_.origin, glyph_.factor, ui_.GlyphImage->size());
    // Clamped before either state reaches the canvas or the marks, so a factor or size change can
    // never leave an origin showing past the drawing's edge.
    block_.origin = ViewZoom::clampedOrigin(block_.origin, block_.factor, ui_.Marks->blockArea().size());
    canvas_.setZoom(ui_.Image1, 1, block_);  // the block's drawing is 129 x 129
    canvas_.setZoom(ui_.GlyphImage, 0, glyph_);
    canvas_.setZoom(ui_.Glyphimager, 0, glyph_);
    ui_.Marks->setZoom(block_);
    ui_.Glyphimager->setZoom(glyph_);
}

bool InPlaceZoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == ui_.GlyphImage) {
        // Nothing changes at factor 1, so a resize only triggers apply when the glyph view is
        // zoomed. Returning false still lets the widget handle its own resize.
        if (glyph_.zoomed()) apply();
        return false;
    }
    if (event->type() != QEvent::Wheel) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    // Without Ctrl, the wheel passes through to normal scrolling.
    if (!(wheel->modifiers() & Qt::ControlModifier)) return false;
    const int delta = wheel->angleDelta().y();
    // A Ctrl+wheel with no vertical movement is consumed, so it does not scroll either.
    if (delta == 0) return true;
    // Each event moves one factor step, whatever its size: both 120 and 480 give +1.
    const int step = delta > 0 ? 1 : -1;
    auto* widget = static_cast<QWidget*>(watched);
    // The pointer is converted to the surface's coordinates, the same space as blockArea and the
    // views' positions, and then made relative to the view's drawing below.
    const QPointF onSurface = QPointF(widget->mapTo(ui_.surface, QPoint(0, 0))) + wheel->position();
    if (watched == ui_.Marks) {
        zoomBlockAbout(onSurface - QPointF(ui_.Marks->blockArea().topLeft()), block_.factor + step);
    } else {
        zoomGlyphAbout(onSurface - QPointF(widget->pos()), glyph_.factor + step);
    }
    wheel->accept();
    return true;
}

}  // namespace gw
