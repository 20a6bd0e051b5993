#include "views/PreviewView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>

#include "editor/Session.h"

namespace gw {

PreviewView::PreviewView(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // The capture frame may reach down here for tall glyphs; it keeps the mouse.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    clearLine();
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

void drawPreview(Session& session) {
    Controls& ui = session.ui;
    if (!ui.Preview) return;
    // The typeface selector lists the typefaces of the open font; empty, there
    // is none yet (or a load is filling it).
    if (ui.Combo1->count() == 0 || ui.Combo1->currentIndex() < 0) {
        ui.Preview->clearLine();
        return;
    }
    const int scale = ui.PreviewScale && ui.PreviewScale->currentIndex() == 1 ? 2 : 1;
    const int t = session.state.currentTypeface;
    // Each character in the lowest slot the map in force gives it.
    ui.Preview->redraw(session.model, t, ui.PreviewText->text(), scale, session.state.hasGlyphTable(t),
                       session.state.renderMaps.mapFor(session.model, t));
}

}  // namespace gw
