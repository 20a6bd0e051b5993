#include "views/Canvas.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace gw {

namespace {
// Large enough for the widest glyph views a record can ask for; drawings beyond
// it are clipped.
constexpr int kCanvasWidth = 1600;
constexpr int kCanvasHeight = 1400;

// A transparent image of the canvas's size. Its pixels are zeroed memory the
// system hands over untouched: nothing is written until a view draws, so the
// 9 MB cost nothing at start.
QImage transparentImage() {
    const qsizetype stride = qsizetype(kCanvasWidth) * 4;
    void* pixels = std::calloc(size_t(stride) * kCanvasHeight, 1);
    if (!pixels) throw std::bad_alloc();
    return QImage(static_cast<uchar*>(pixels), kCanvasWidth, kCanvasHeight, stride,
                  QImage::Format_ARGB32_Premultiplied, [](void* info) { std::free(info); }, pixels);
}
}  // namespace

Canvas::Canvas(QWidget* surface) : QWidget(surface), image_(transparentImage()) {
    setObjectName("Canvas");
    stride_ = image_.bytesPerLine();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(surface->rect());
    surface->installEventFilter(this);
}

bool Canvas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void Canvas::fillBox(int x1, int y1, int x2, int y2, QRgb color) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const int left = std::max(x1, 0), top = std::max(y1, 0);
    const int right = std::min(x2, image_.width() - 1), bottom = std::min(y2, image_.height() - 1);
    if (left > right || top > bottom) return;
    // Every cell of a magnified view is a box: one detach check per box, not
    // per line.
    uchar* bits = writableBits();
    for (int y = top; y <= bottom; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride_);
        std::fill(line + left, line + right + 1, color);
    }
    markDirty(left, top, right, bottom);
}

void Canvas::fillGreyBoxRow(int x, int y, const uint8_t* greys, int count) {
    if (count <= 0) return;
    // Box k covers columns x + k and x + k + 1; box k + 1 then covers column
    // x + k + 1 again. So column x + k ends up with grey k, and the column
    // after the last box with the last grey.
    const int width = image_.width(), height = image_.height();
    const int64_t last = int64_t(x) + count;  // the column after the last box's corner
    const int first = int(std::max<int64_t>(x, 0));
    const int end = int(std::min<int64_t>(last, width - 1));  // last column written, included
    if (first > end) return;
    uchar* bits = nullptr;
    for (int row = y; row <= y + 1; ++row) {
        if (row < 0 || row >= height) continue;
        if (!bits) bits = writableBits();
        QRgb* line = reinterpret_cast<QRgb*>(bits + row * stride_);
        for (int col = first; col <= end; ++col) {
            const int k = int(std::min<int64_t>(int64_t(col) - x, count - 1));
            const uint8_t g = greys[k];
            line[col] = qRgb(g, g, g);
        }
    }
    if (bits) markDirty(first, std::max(y, 0), end, std::min(y + 1, height - 1));
}

void Canvas::outlineBox(int x1, int y1, int x2, int y2, QRgb color) {
    fillBox(x1, y1, x2, y1, color);
    fillBox(x1, y2, x2, y2, color);
    fillBox(x1, y1, x1, y2, color);
    fillBox(x2, y1, x2, y2, color);
}

void Canvas::clear(const QRect& area) {
    const QRect r = area.intersected(image_.rect());
    if (r.isEmpty()) return;
    uchar* bits = writableBits();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride_);
        std::fill(line + r.left(), line + r.right() + 1, QRgb(0));
    }
    markDirty(r.left(), r.top(), r.right(), r.bottom());
}

QRgb Canvas::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return 0;
    return reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x];
}

void Canvas::publish() {
    if (dirtyRight_ < dirtyLeft_) return;
    QRect dirty(QPoint(dirtyLeft_, dirtyTop_), QPoint(dirtyRight_, dirtyBottom_));
    // A change anywhere in a zoomed view may show anywhere in it.
    for (const Lens& lens : lenses_)
        if (lens.zoom.zoomed() && lens.area().intersects(dirty)) dirty |= lens.area();
    drawn_ |= dirty;
    update(dirty);
    dirtyRight_ = dirtyLeft_ - 1;
}

void Canvas::setZoom(QWidget* frame, int extra, const ViewZoom& zoom) {
    auto it = std::find_if(lenses_.begin(), lenses_.end(), [frame](const Lens& l) { return l.frame == frame; });
    if (it == lenses_.end()) {
        lenses_.push_back(Lens{frame, extra, ViewZoom()});
        it = lenses_.end() - 1;
    }
    update(it->area());
    it->extra = extra;
    it->zoom = zoom;
    update(it->area());
}

ViewZoom Canvas::zoomOf(const QWidget* frame) const {
    for (const Lens& lens : lenses_)
        if (lens.frame == frame) return lens.zoom;
    return ViewZoom();
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Where nothing was ever drawn the canvas is transparent: showing it there
    // would only read zeroes.
    QRect drawn = drawn_;
    if (dirtyRight_ >= dirtyLeft_) drawn |= QRect(QPoint(dirtyLeft_, dirtyTop_), QPoint(dirtyRight_, dirtyBottom_));
    QRegion plain = event->region() & drawn;
    for (const Lens& lens : lenses_)
        if (lens.zoom.zoomed()) plain -= lens.area();
    for (const QRect& r : plain) painter.drawImage(r.topLeft(), image_, r);
    // A zoomed view: the part of its drawing from the origin on, each pixel
    // a square of factor x factor, within the view's own rectangle.
    for (const Lens& lens : lenses_) {
        if (!lens.zoom.zoomed()) continue;
        const QRect area = lens.area();
        const QRegion part = event->region() & area;
        if (part.isEmpty()) continue;
        const int f = lens.zoom.factor;
        const QPoint origin = ViewZoom::clampedOrigin(lens.zoom.origin, f, area.size());
        // Whole drawn pixels, one more than fills the view, cut at its edge.
        const QRect source(area.topLeft() + origin,
                           QSize((area.width() + f - 1) / f + 1, (area.height() + f - 1) / f + 1));
        painter.save();
        painter.setClipRegion(part);
        painter.drawImage(QRect(area.topLeft(), source.size() * f), image_, source);
        painter.restore();
    }
}

}  // namespace gw
