#include "views/CaptureFrame.h"

#include <QMouseEvent>

namespace gw {

CaptureFrame::CaptureFrame(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void CaptureFrame::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button(), event->position());
    event->accept();
}

void CaptureFrame::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->buttons(), event->position());
    event->accept();
}

void CaptureFrame::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->button(), event->position());
    event->accept();
}

}  // namespace gw
