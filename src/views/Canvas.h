#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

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
    // An outlined box between two corners, both included, one pixel wide.
    void outlineBox(int x1, int y1, int x2, int y2, QRgb color);
    // One surface pixel; the BlockView's hot path.
    void setPixel(int x, int y, QRgb color) {
        if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height()) {
            reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = color;
            markDirty(QRect(x, y, 1, 1));
        }
    }
    // Makes an area transparent again: the background and frames show there.
    void clear(const QRect& area);

    // What the canvas holds at a surface pixel (transparent where nothing is drawn).
    QRgb pixelAt(int x, int y) const;

    // Schedules a repaint of everything drawn since the last call.
    void publish();

    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markDirty(const QRect& r) { dirty_ = dirty_.isNull() ? r : dirty_.united(r); }

    QImage image_;
    QRect dirty_;
};

}  // namespace gw
