#pragma once

#include <QFrame>

#include "views/ViewZoom.h"

namespace gw {

// The capture frame: a plain bordered frame that reports the mouse in its own
// logical pixels, measured from its top-left corner, as drawn: when the view
// is zoomed in place, the drawn point under the pointer.
class CaptureFrame : public QFrame {
    Q_OBJECT
public:
    explicit CaptureFrame(QWidget* parent = nullptr);

    void setZoom(const ViewZoom& zoom) { zoom_ = zoom; }

signals:
    void pressed(Qt::MouseButton button, QPointF position);
    void moved(Qt::MouseButtons buttons, QPointF position);
    void released(Qt::MouseButton button, QPointF position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ViewZoom zoom_;
};

}  // namespace gw
