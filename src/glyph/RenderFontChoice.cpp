/*
 * Builds a QFont from the dialog's choice; a point size of 0 or less keeps the family's default
 * size.
 */
#include "glyph/RenderFontChoice.h"

namespace gw {

QFont fontOf(const RenderFontChoice& choice) {
    QFont font(choice.family);
    if (choice.pointSize > 0) font.setPointSizeF(choice.pointSize);
    font.setBold(choice.bold);
    font.setItalic(choice.italic);
    font.setUnderline(choice.underline);
    font.setStrikeOut(choice.strikeOut);
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

}  // namespace gw
