#pragma once

#include <QFrame>

namespace gw {

// The capture frame: a plain bordered frame that reports the mouse in its own
// logical pixels, measured from its top-left corner.
class CaptureFrame : public QFrame {
    Q_OBJECT
public:
    explicit CaptureFrame(QWidget* parent = nullptr);

signals:
    void pressed(Qt::MouseButton button, QPointF position);
    void moved(Qt::MouseButtons buttons, QPointF position);
    void released(Qt::MouseButton button, QPointF position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace gw
