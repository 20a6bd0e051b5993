#pragma once

#include <QPointF>
#include <Qt>

namespace gw {

struct Session;

// The capture frame as a small pixel editor: the left button paints the grey
// of the grey slider (the state's greyLevel), the right button paints 0; and
// the recall of the font's own glyph into the capture.
class CapturePainter {
public:
    explicit CapturePainter(Session& session) : s_(session) {}

    void press(Qt::MouseButton button, QPointF position);
    void move(Qt::MouseButtons buttons, QPointF position);
    void release();
    void paintCell();

    void renderOldGlyph();

    // The capture cell under a point of the frame, in the frame's logical
    // pixels: the cells lie at a pitch of 8 from the frame's corner, and a
    // pixel in a gap belongs to the cell on its left (or above).
    static int cellAt(double pixels);

private:
    void mapPointer(QPointF position);

    Session& s_;
};

}  // namespace gw
