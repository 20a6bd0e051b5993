/*
 * Turns each mouse press, move and release into a signal, with the position mapped through the
 * current zoom to the drawn point, and accepts the event so it goes no further.
 */
#include "views/CaptureFrame.h"

#include <QMouseEvent>

namespace gw {

CaptureFrame::CaptureFrame(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void CaptureFrame::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button(), zoom_.toDrawn(event->position()));
    event->accept();
}

void CaptureFrame::mouseMoveEvent(QMouseEvent* event) {
    // A move reports every button held, not the one that changed.
    emit moved(event->buttons(), zoom_.toDrawn(event->position()));
    event->accept();
}

void CaptureFrame::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->button(), zoom_.toDrawn(event->position()));
    event->accept();
}

}  // namespace gw
