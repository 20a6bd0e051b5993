#pragma once

#include <QObject>
#include <QPointF>

#include "views/ViewZoom.h"

namespace gw {

struct Controls;
class Canvas;

// The block view and the two glyph views zoomed in place: each keeps its size
// and place in the window and shows a part of its drawing larger. Ctrl+wheel
// over a view zooms it about the pointer (the glyph view and the capture view
// together, as they show the same cell); the keys zoom every view about the
// current glyph; the designed scale (factor 1) is where each starts and what
// Ctrl+0 brings back. The pixel brush and a click on the block view reach
// the pixel under the pointer at every factor.
class InPlaceZoom : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaximumBlockFactor = 8;
    static constexpr int kMaximumGlyphFactor = 4;

    InPlaceZoom(Controls& ui, Canvas& canvas, QObject* parent);

    ViewZoom blockZoom() const { return block_; }
    ViewZoom glyphZoom() const { return glyph_; }

    // Zoom In and Zoom Out: every view one step, about the current glyph.
    void zoomBy(int steps);
    // Every view at its designed scale.
    void reset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void zoomBlockAbout(QPointF shown, int factor);
    void zoomGlyphAbout(QPointF shown, int factor);
    void apply();

    Controls& ui_;
    Canvas& canvas_;
    ViewZoom block_;
    ViewZoom glyph_;
};

}  // namespace gw
