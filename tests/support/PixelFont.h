#pragma once

// Our own pixel font, drawn by hand pixel by pixel (not from an installed
// face), so a letter composed from its glyphs differs visibly from one drawn
// by a render font. One typeface, "Pixel", one block:
//   - "A" to "Z" on slots 34 to 59 and "a" to "z" on slots 66 to 91, as the
//     built-in map places them, each record's code its ASCII code;
//   - two marks of its own: "´" (code 0xB4) on slot 97 and "¨" (0xA8) on 98;
//   - slots 100 to 129: blank cells of kSpareWidth x the cell height, code 0,
//     for new letters;
//   - every other slot: no cell (0 x 0), code 0.
// Each cell is one column of left bearing, the letter, one empty column of
// right margin, and `rowsAboveCapitals` blank rows over the capitals; the
// capitals are 7 rows high on the baseline, small letters 5 (ascenders 7,
// descenders 2 more), so a cell is rowsAboveCapitals + 9 rows high.

#include <QString>

#include "support/RcfBuilder.h"

namespace gw::testsupport {

constexpr int kPixelFontSpareFirst = 100;
constexpr int kPixelFontSpareLast = 129;
constexpr int kPixelFontSpareWidth = 9;
constexpr int kPixelFontAcuteSlot = 97;
constexpr int kPixelFontDiaeresisSlot = 98;

RcfPlan pixelFontPlan(int rowsAboveCapitals = 3);

// The art of a letter or mark as drawn: rows of '#' (ink) and '.', the
// letter's own columns only (no bearing); empty for a character it lacks.
QStringList pixelFontArt(QChar c);

}  // namespace gw::testsupport
