/*
 * Draws one block's difference picture. A's block is on the left and B's on the right, each scaled
 * up, with a caption above and a key below. A pixel counts as changed only where the BlockChange
 * marks it and the two greys differ. A changed pixel is tinted from each side's own grey in both
 * halves: with addedColour over the whole cell where B's grey is higher, and with removedColour
 * only along the cell's diagonal where it is lower.
 */
#include "tool/DiffPicture.h"

#include "edit/FontChanges.h"
#include "model/Bounds.h"
#include "tool/PixelFont.h"

namespace gw {

namespace {

constexpr QRgb kPaper = qRgb(255, 255, 255);
constexpr QRgb kText = qRgb(0, 0, 0);

// "A: name" in the widest scale that fits `width`; a name too long for the
// smallest keeps its end, the file's own name, after "...".
void caption(QImage& image, int x, int width, const QString& side, const QString& name) {
    QString text = side + QStringLiteral(": ") + name;
    int scale = PixelFont::width(text, 2) <= width ? 2 : 1;
    const int room = width / PixelFont::kAdvance;
    // At scale 1, a text longer than the room keeps the side, ": ..." and the end of the name. For
    // example, with room 40 and side "A", 34 characters of the name are kept, so 1 + 5 + 34 = 40
    // characters in all.
    if (scale == 1 && text.size() > room) text = side + QStringLiteral(": ...") + name.right(room - 5 - side.size());
    const int y = (DiffPicture::kCaptionHeight - PixelFont::kHeight * scale) / 2;
    PixelFont::draw(image, x, y, text, kText, scale);
}

void swatch(QImage& image, int x, int y, QRgb colour, bool diagonalOnly) {
    for (int dy = 0; dy < 8; ++dy)
        for (int dx = 0; dx < 8; ++dx)
            image.setPixel(x + dx, y + dy, !diagonalOnly || (dx % 2) == (dy % 2) ? colour : qRgb(128, 128, 128));
}

}  // namespace

QImage DiffPicture::draw(const FontState& a, const FontState& b, const BlockChange& change, const QString& nameA,
                         const QString& nameB) {
    QImage image(2 * kSide + kGap, kCaptionHeight + kSide + kKeyHeight, QImage::Format_RGB32);
    image.fill(kPaper);
    caption(image, 2, kSide - 2, QStringLiteral("A"), nameA);
    caption(image, kLeftOfB + 2, kSide - 2, QStringLiteral("B"), nameB);

    const FontState* sides[2] = {&a, &b};
    for (int row = 1; row <= kBlockSide; ++row)
        for (int col = 1; col <= kBlockSide; ++col) {
            const int greyA = a.pixel(change.typeface, change.block, row, col);
            const int greyB = b.pixel(change.typeface, change.block, row, col);
            // The changed flags are stored row-major with 1-based rows and columns, so row 2,
            // column 3 is index kBlockSide + 2.
            const bool changed = change.changed[size_t((row - 1) * kBlockSide + col - 1)] && greyA != greyB;
            for (int s = 0; s < 2; ++s) {
                const int g = sides[s]->pixel(change.typeface, change.block, row, col);
                const QRgb plain = qRgb(g, g, g);
                const QRgb mark = !changed ? plain : greyB > greyA ? addedColour(g) : removedColour(g);
                const bool diagonalOnly = changed && greyB < greyA;
                const int x = s * kLeftOfB + (col - 1) * kScale, y = kTop + (row - 1) * kScale;
                for (int dy = 0; dy < kScale; ++dy)
                    for (int dx = 0; dx < kScale; ++dx)
                        image.setPixel(x + dx, y + dy, !diagonalOnly || dx == dy ? mark : plain);
            }
        }

    // The key under the blocks.
    const int keyY = kCaptionHeight + kSide + (kKeyHeight - 8) / 2;
    // Both key swatches use grey 255, showing each colour at full strength.
    swatch(image, 2, keyY, addedColour(255), false);
    PixelFont::draw(image, 14, keyY, QStringLiteral("ink added in B"), kText);
    swatch(image, kLeftOfB + 2, keyY, removedColour(255), true);
    PixelFont::draw(image, kLeftOfB + 14, keyY, QStringLiteral("ink removed in B"), kText);
    return image;
}

}  // namespace gw
