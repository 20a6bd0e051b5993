#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QRect>
#include <QString>

#include "edit/RenderSettings.h"

namespace gw {

class FontModel;
class OpenedCodes;
class RenderMap;

// A small grey image, indexed (x, y) from its top-left corner; a grey above 0
// is ink.
struct GreyPatch {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> greys;

    GreyPatch() = default;
    GreyPatch(int w, int h) : width(w), height(h), greys(size_t(w > 0 ? w : 0) * size_t(h > 0 ? h : 0), 0) {}
    uint8_t at(int x, int y) const {
        return (x >= 0 && x < width && y >= 0 && y < height) ? greys[size_t(y) * size_t(width) + size_t(x)] : 0;
    }
    void set(int x, int y, uint8_t grey) {
        if (x >= 0 && x < width && y >= 0 && y < height) greys[size_t(y) * size_t(width) + size_t(x)] = grey;
    }
    // The box of its ink; an empty rectangle without ink.
    QRect inkBox() const;
    // The part inside `box`.
    GreyPatch cropped(const QRect& box) const;
    // The same columns in `rows` rows (at least 1): each new row holds the
    // strongest grey of the rows it stands for.
    GreyPatch flattened(int rows) const;
};

// Where a letter's mark goes against its base letter's body.
enum class MarkPlace { Above, Below, Through };

// How a letter is built from a base letter and a mark: the base letter (see
// baseLetterOf), where the mark goes, and the spacing mark a font may hold
// as a glyph of its own ("´" for an acute, "ˇ" for a caron), none where
// there is none (a stroke, a comma below). `composable` is false for a letter
// without a base, a ligature (ß, æ), a dotted base under a mark above (í
// needs a dotless i), or marks both above and below.
struct LetterParts {
    bool composable = false;
    QString why;  // when not composable
    char32_t base = 0;
    MarkPlace place = MarkPlace::Above;
    std::u32string spacingMarks;  // in the order they are looked for
};
LetterParts partsOfLetter(char32_t letter);

// The slot of the typeface that stood for `c` when the font was opened and
// still holds that glyph (no new letter is drawn over it); 0 for none.
int ownGlyphSlotOf(const FontModel& model, int typeface, const RenderMap& map, const OpenedCodes& opened, char32_t c);

// A letter drawn in the render font the way a capture draws it (the same
// face, size, quality and origin for every letter), as white on black,
// with room on every side. Two letters drawn here line up: the ink the first
// has and the second has not is the first's mark.
GreyPatch drawInRenderFont(const RenderScene& scene, const RenderSettings& settings, const QString& text);

// The mark of `letter` as the render font draws it: the ink the accented
// letter has and its base letter has not. `markBox` is where it lies and
// `baseBox` where the base letter's ink lies, on the same canvas.
struct RenderedMark {
    GreyPatch mark;  // cropped to its ink
    QRect markBox;
    QRect baseBox;
    bool found() const { return mark.width > 0 && mark.height > 0; }
};
// Only the ink on the mark's side of the base is taken (above its ink, below
// it, or across its rows for a stroke), so that a body hinted a pixel apart in
// the two letters adds nothing.
RenderedMark renderedMarkOf(const RenderScene& scene, const RenderSettings& settings, char32_t letter, char32_t base,
                            MarkPlace place);

}  // namespace gw
