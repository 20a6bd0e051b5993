#pragma once

#include <vector>

#include <QRect>
#include <QWidget>

#include "views/ViewZoom.h"

namespace gw {

// The marks over the BlockView: a dashed orange frame around every glyph box
// that differs from the font file, a solid blue one, further out, around the
// current glyph's box (two pixels thick when that glyph is unchanged), each
// drawn outside the box and outside the red "Outline" so the glyph's own
// pixels stay in view. It lies over the block view (a little beyond its
// edges) and takes the clicks there: a press reports the block pixel under
// the pointer.
class BlockMarks : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kChangedColour = 0xffff8c00u;  // orange
    static constexpr QRgb kCurrentColour = 0xff0078ffu;  // blue

    // `blockCorner`: where the block's first pixel lies on the parent.
    BlockMarks(QWidget* parent, QPoint blockCorner);

    // Boxes in block pixels from 0 (left, top, width, height as the records
    // hold them); an empty current box marks nothing.
    void setMarks(const std::vector<QRect>& changed, const QRect& current);
    // What the marks show now; the Zoom window draws the same marks larger.
    const std::vector<QRect>& changedBoxes() const { return changed_; }
    QRect currentBox() const { return current_; }
    // The block view zoomed in place: the marks and the clicks follow it.
    void setZoom(const ViewZoom& zoom);
    // The rectangle on the parent the block view's drawing covers (129 x 129).
    QRect blockArea() const;

signals:
    // A left-button press on block column `col` and row `row`, both from 1.
    void pressedAt(int col, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::vector<QRect> changed_;
    QRect current_;
    ViewZoom zoom_;
};

}  // namespace gw
