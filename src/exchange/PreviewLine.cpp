/*
 * Draws a line of text into an RGB image from a typeface's glyph pixels. Each character is mapped
 * to a slot through the RenderMap and painted in grey from its block's rows, scaled by 1 to 4 so
 * that each pixel becomes a square. Spaces advance the pen without drawing, and characters without
 * a drawable glyph get a red outline box. render returns each character's kind, slot, x and
 * advance. cellHeight, the height of the tallest drawable mapped glyph, sizes the spaces and the
 * boxes.
 */
#include "exchange/PreviewLine.h"

#include <algorithm>

#include "model/CharacterMap.h"
#include "model/FontModel.h"

namespace gw {

namespace {

constexpr QRgb kMissingOutline = qRgb(255, 0, 0);  // the block view's glyph outline colour

void fillRect(QImage& image, int x, int y, int w, int h, QRgb color) {
    // Clips to the image; the max on the fill range keeps it non-negative when the rectangle lies
    // wholly to one side.
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + w, image.width()), bottom = std::min(y + h, image.height());
    for (int row = top; row < bottom; ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        std::fill(line + left, line + std::max(left, right), color);
    }
}

// Four one-pixel edges; for a width or height of 1 they overlap.
void outlineRect(QImage& image, int x, int y, int w, int h, QRgb color) {
    if (w <= 0 || h <= 0) return;
    fillRect(image, x, y, w, 1, color);
    fillRect(image, x, y + h - 1, w, 1, color);
    fillRect(image, x, y, 1, h, color);
    fillRect(image, x + w - 1, y, 1, h, color);
}

}  // namespace


// Character 0 is never looked up and gives slot 0, meaning no slot.
int PreviewLine::slotOf(char32_t c, const RenderMap& map) { return c == 0 ? 0 : map.lowestSlotOf(c); }

bool PreviewLine::drawable(const FontModel& model, int typeface, int slot) {
    if (!FontModel::isPixelTypeface(typeface) || typeface < 1 || !FontModel::isGlyphSlot(slot)) return false;
    const GlyphRecord r = model.glyph(typeface, slot);
    const int block = r.blockNumber() + 1;
    // The record stores a 0-based block; the block must lie within the typeface's block count, and
    // the placement must lie inside the block.
    if (block > model.typeface(typeface).blockCount || !FontModel::isBlock(block)) return false;
    return r.width() > 0 && r.height() > 0 && r.placement().insideBlock();
}

int PreviewLine::cellHeight(const FontModel& model, int typeface, const RenderMap& map) {
    int tallest = 0;
    for (int slot = 1; slot <= kFileGlyphSlots; ++slot)
        if (map.isMapped(slot) && drawable(model, typeface, slot))
            tallest = std::max(tallest, int(model.glyph(typeface, slot).height()));
    // When no mapped glyph is drawable, the default height is used.
    return tallest > 0 ? tallest : kDefaultCellHeight;
}

std::vector<PreviewLine::Placed> PreviewLine::render(QImage& image, const FontModel& model, int typeface,
                                                     const QString& text, int scale, bool hasGlyphTable,
                                                     const RenderMap& map) {
    image.fill(qRgb(0, 0, 0));
    scale = std::clamp(scale, 1, 4);
    // Without a glyph table the model's records are what an earlier font
    // left there: none of them is this typeface's.
    const int cell = hasGlyphTable ? cellHeight(model, typeface, map) : kDefaultCellHeight;
    // With a cell of 12, a space advances max(2, 4) = 4 and a missing box is max(3, 6) = 6 wide,
    // before scaling.
    const int spaceAdvance = std::max(2, cell / 3);
    const int missingWidth = std::max(3, cell / 2);
    std::vector<Placed> placed;
    placed.reserve(size_t(text.size()));
    int pen = kMargin;
    const int y0 = kMargin;
    // Character by character: a letter beyond the first plane is one
    // character, as a map's CSV gives it.
    for (const char32_t c : text.toUcs4()) {
        // Beyond the right edge nothing shows: the rest costs nothing.
        if (pen >= image.width()) break;
        Placed p;
        // Characters beyond the first plane keep only a replacement character in this field.
        p.character = c <= 0xffff ? QChar(char16_t(c)) : QChar(QChar::ReplacementCharacter);
        p.x = pen;
        if (c == U' ') {
            p.kind = Placed::Space;
            p.width = spaceAdvance * scale;
        } else if (const int slot = slotOf(c, map); hasGlyphTable && slot > 0 && drawable(model, typeface, slot)) {
            p.kind = Placed::Glyph;
            p.slot = slot;
            const GlyphRecord r = model.glyph(typeface, slot);
            const int block = r.blockNumber() + 1;
            const int w = r.width(), h = r.height();
            p.width = w * scale;
            // Ceiling division lets a partly visible scaled column still draw; with an image 100
            // wide, pen 95 and scale 2, (5 + 1) / 2 = 3 columns, the last cut by the dx check.
            const int visibleCols = std::min(w, (image.width() - pen + scale - 1) / scale);
            const int visibleRows = std::min(h, (image.height() - y0 + scale - 1) / scale);
            for (int j = 0; j < visibleRows; ++j) {
                // The record's top and left, plus one, index the block's rows and columns; a null
                // row draws black.
                const uint8_t* row = model.blockRow(typeface, block, r.top() + 1 + j);
                for (int dy = 0; dy < scale; ++dy) {
                    const int y = y0 + j * scale + dy;
                    if (y >= image.height()) break;
                    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                    for (int i = 0; i < visibleCols; ++i) {
                        const uint8_t g = row ? row[r.left() + 1 + i] : 0;
                        const QRgb color = qRgb(g, g, g);
                        const int x = pen + i * scale;
                        for (int dx = 0; dx < scale && x + dx < image.width(); ++dx) line[x + dx] = color;
                    }
                }
            }
        } else {
            p.kind = Placed::Missing;
            p.slot = slot;
            outlineRect(image, pen, y0, missingWidth * scale, cell * scale, kMissingOutline);
            // The advance is one column wider than the box, leaving a gap before the next
            // character.
            p.width = (missingWidth + 1) * scale;
        }
        // The pen may pass the right edge here; the check at the loop's top then stops the line.
        pen += p.width;
        placed.push_back(p);
    }
    return placed;
}

}  // namespace gw
