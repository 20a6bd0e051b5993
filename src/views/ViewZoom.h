#pragma once

#include <algorithm>
#include <cmath>

#include <QPoint>
#include <QPointF>
#include <QSize>

namespace gw {

// A pixel view zoomed in place: its frame keeps its size and place and shows
// part of what is drawn in it, each drawn pixel as `factor` x `factor`
// screen pixels. `origin` is the drawn point, in the frame's own pixels,
// shown at the frame's top-left corner. Factor 1 is the view as designed.
struct ViewZoom {
    int factor = 1;
    QPoint origin;

    bool zoomed() const { return factor > 1; }
    // The drawn point under the shown point `shown` (both frame pixels).
    QPointF toDrawn(QPointF shown) const { return QPointF(origin) + shown / factor; }
    // Where the drawn point `drawn` is shown.
    QPointF toShown(QPointF drawn) const { return (drawn - QPointF(origin)) * factor; }

    // The origin kept inside a view of `size`: the part shown never reaches
    // past the view's edges.
    static QPoint clampedOrigin(QPoint origin, int factor, QSize size) {
        const int maxX = std::max(0, size.width() - size.width() / std::max(factor, 1));
        const int maxY = std::max(0, size.height() - size.height() / std::max(factor, 1));
        return QPoint(std::clamp(origin.x(), 0, maxX), std::clamp(origin.y(), 0, maxY));
    }
    // This zoom at `factor`, the drawn point under `shown` staying there.
    ViewZoom around(QPointF shown, int newFactor, QSize size) const {
        const QPointF drawn = toDrawn(shown);
        const QPointF origin = drawn - shown / newFactor;
        return {newFactor, clampedOrigin(QPoint(int(std::floor(origin.x() + 0.5)), int(std::floor(origin.y() + 0.5))),
                                         newFactor, size)};
    }
    // This zoom at `factor`, the drawn point `centre` in the middle.
    static ViewZoom centredOn(QPointF centre, int factor, QSize size) {
        const QPointF origin = centre - QPointF(size.width(), size.height()) / (2.0 * factor);
        return {factor, clampedOrigin(QPoint(int(std::floor(origin.x() + 0.5)), int(std::floor(origin.y() + 0.5))),
                                      factor, size)};
    }
};

}  // namespace gw
