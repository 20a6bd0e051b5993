#pragma once

#include <algorithm>
#include <vector>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QPointer>
#include <QWidget>

#include "views/ViewZoom.h"

namespace gw {

// The layer the pixel views draw on: it lies above the window's background and
// the view frames (so a view's first cells cover the frame border) and below
// the other controls, and it keeps what was drawn across repaints. Mouse
// events pass through it to the frames below.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* surface);

    // A filled box between two corners, both included, in surface pixels.
    void fillBox(int x1, int y1, int x2, int y2, QRgb color);
    void fillGreyBox(int x1, int y1, int x2, int y2, uint8_t grey) {
        fillBox(x1, y1, x2, y2, qRgb(grey, grey, grey));
    }
    // A row of `count` grey 2 x 2 boxes with their top-left corners at
    // (x + k, y), drawn in order, each overlapping the one before: exactly what
    // fillGreyBox(x + k, y, x + k + 1, y + 1, greys[k]) for k = 0, 1, ... gives.
    void fillGreyBoxRow(int x, int y, const uint8_t* greys, int count);
    // An outlined box between two corners, both included, one pixel wide.
    void outlineBox(int x1, int y1, int x2, int y2, QRgb color);
    // One surface pixel.
    void setPixel(int x, int y, QRgb color) {
        if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height()) {
            reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = color;
            markDirty(x, y, x, y);
        }
    }
    // Makes an area transparent again: the background and frames show there.
    void clear(const QRect& area);

    // What the canvas holds at a surface pixel (transparent where nothing is drawn).
    QRgb pixelAt(int x, int y) const;

    // Schedules a repaint of everything drawn since the last call.
    void publish();

    const QImage& image() const { return image_; }

    // Shows what is drawn over `frame` (its rectangle, `extra` pixels wider
    // and taller) zoomed in place; factor 1 shows it as drawn. What is drawn
    // and read back stays as it is: only the showing changes.
    void setZoom(QWidget* frame, int extra, const ViewZoom& zoom);
    // The zoom over `frame` (factor 1 when none).
    ViewZoom zoomOf(const QWidget* frame) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The area drawn since the last publish(), as corners both included; kept
    // as plain numbers because every box of every view adds to it.
    void markDirty(int left, int top, int right, int bottom) {
        if (dirtyRight_ < dirtyLeft_) {
            dirtyLeft_ = left;
            dirtyTop_ = top;
            dirtyRight_ = right;
            dirtyBottom_ = bottom;
            return;
        }
        dirtyLeft_ = std::min(dirtyLeft_, left);
        dirtyTop_ = std::min(dirtyTop_, top);
        dirtyRight_ = std::max(dirtyRight_, right);
        dirtyBottom_ = std::max(dirtyBottom_, bottom);
    }
    // The first line of the image, ready for writing (detached from any copy
    // taken through image()).
    uchar* writableBits() { return image_.bits(); }

    struct Lens {
        QPointer<QWidget> frame;
        int extra = 0;
        ViewZoom zoom;
        QRect area() const { return frame ? frame->geometry().adjusted(0, 0, extra, extra) : QRect(); }
    };
    std::vector<Lens> lenses_;

    QImage image_;
    qsizetype stride_ = 0;  // bytes per line
    int dirtyLeft_ = 0, dirtyTop_ = 0, dirtyRight_ = -1, dirtyBottom_ = -1;
    QRect drawn_;  // what every publish() so far has covered
};

}  // namespace gw
