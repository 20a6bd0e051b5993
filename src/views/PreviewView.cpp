#include "views/PreviewView.h"

#include <QPainter>
#include <QPaintEvent>


namespace gw {

PreviewView::PreviewView(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // The capture frame may reach down here for tall glyphs; it keeps the mouse.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The black line is made at the first resize, in the size it is shown in.
}

void PreviewView::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (image_.size() != contentsRect().size()) clearLine();
}

void PreviewView::clearLine() {
    const QSize size = contentsRect().size().expandedTo(QSize(1, 1));
    if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(qRgb(0, 0, 0));
    placed_.clear();
    update();
}

void PreviewView::redraw(const FontModel& model, int typeface, const QString& text, int scale, bool hasGlyphTable,
                         const RenderMap& map) {
    const QSize size = contentsRect().size().expandedTo(QSize(1, 1));
    if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
    placed_ = PreviewLine::render(image_, model, typeface, text, scale, hasGlyphTable, map);
    update();
}

void PreviewView::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), image_);
}

}  // namespace gw
