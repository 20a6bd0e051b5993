#pragma once

#include <QImage>
#include <QString>

namespace gw {

class FontState;
struct BlockChange;

// The picture `rcftool diff --png` writes for a block whose pixels differ:
// the block of font A on the left and of font B on the right, each pixel
// twice the size and in its own font's grey, under a caption naming each
// half's file ("A: a.rcf", "B: b.rcf") and over a key to the marks. A pixel
// that differs is tinted on both halves, its brightness still the half's own
// grey: green, solid, where B has the brighter pixel (ink added); magenta,
// on the diagonal of the pixel's square only, where B has the darker one
// (ink removed). So the two marks differ in form as well as colour.
struct DiffPicture {
    static constexpr int kScale = 2;
    static constexpr int kGap = 8;
    static constexpr int kSide = 128 * kScale;
    static constexpr int kCaptionHeight = 22;
    static constexpr int kKeyHeight = 16;
    // Where each half's block begins.
    static constexpr int kTop = kCaptionHeight;
    static constexpr int kLeftOfB = kSide + kGap;

    static QRgb addedColour(int grey) { return qRgb(grey / 3, 85 + grey * 2 / 3, grey / 3); }
    static QRgb removedColour(int grey) { return qRgb(128 + grey / 2, grey / 4, 128 + grey / 2); }

    static QImage draw(const FontState& a, const FontState& b, const BlockChange& change, const QString& nameA,
                       const QString& nameB);
};

}  // namespace gw
