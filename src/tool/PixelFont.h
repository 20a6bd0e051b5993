#pragma once

#include <QImage>
#include <QString>

namespace gw {

// A small fixed 5 x 7 pixel font of printable ASCII, for captions in
// pictures rcftool writes without a display or an installed font. Every
// other character is drawn as "?".
struct PixelFont {
    static constexpr int kAdvance = 6;  // 5 columns and a space
    static constexpr int kHeight = 7;
    // The width `text` takes at `scale`.
    static int width(const QString& text, int scale) { return int(text.size()) * kAdvance * scale; }
    // Draws `text` with its top-left corner at (x, y), each font pixel a
    // `scale` x `scale` square of `colour`; what falls outside the image is
    // left out.
    static void draw(QImage& image, int x, int y, const QString& text, QRgb colour, int scale = 1);
};

}  // namespace gw
