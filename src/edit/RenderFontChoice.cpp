/*
 * Turns a font choice into a QFont, and builds the sample line the font dialog previews by adding
 * the map's non-ASCII characters to a fixed Latin sample.
 */
#include "edit/RenderFontChoice.h"

#include <QSet>

#include "model/Bounds.h"
#include "model/RenderMap.h"

namespace gw {

QFont fontOf(const RenderFontChoice& choice) {
    QFont font(choice.family);
    // A pixel size wins over the point size. With neither above 0, the family's default size
    // stays.
    if (choice.pixelSize > 0)
        font.setPixelSize(choice.pixelSize);
    else if (choice.pointSize > 0)
        font.setPointSizeF(choice.pointSize);
    font.setBold(choice.bold);
    font.setItalic(choice.italic);
    font.setUnderline(choice.underline);
    font.setStrikeOut(choice.strikeOut);
    if (!choice.styleName.isEmpty()) font.setStyleName(choice.styleName);
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

QString renderFontSample(const RenderMap& map) {
    QString sample = QStringLiteral("AaBbYyZz 0123");
    QString extra;
    QSet<char32_t> seen;
    for (int slot = 1; slot <= kFileGlyphSlots; ++slot) {
        const char32_t c = map.character(slot);
        // ASCII is already covered by the fixed part of the sample. seen keeps a character to one
        // appearance even when several slots draw it.
        if (c < 0x80 || seen.contains(c)) continue;
        seen.insert(c);
        extra += map.text(slot);
    }
    if (!extra.isEmpty()) sample += QLatin1Char(' ') + extra;
    return sample;
}

}  // namespace gw
