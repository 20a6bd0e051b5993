#pragma once

#include <QRawFont>
#include <QString>

#include "edit/Capture.h"
#include "edit/CellBox.h"
#include "edit/RenderSettings.h"

namespace gw {

// Where a letter's ink lies against the cell's sampling corner (the label's
// corner moved by the adjusts): `width` and `height` are how many columns and
// rows from the corner a cell needs to reach its right-most and lowest ink;
// `left` and `top` are its left-most column and top row, negative where the
// ink lies left of or above the corner (a mark over a capital can rise above
// the font's ascent, so above the label's top). 0 x 0 for a letter without ink.
struct InkBox {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    bool present = false;  // any ink at all
    bool inked() const { return present; }
};

// What a cell cuts off such a letter, at each of its four edges.
struct InkCut {
    int columns = 0;      // at its right
    int rows = 0;         // at its foot
    int leftColumns = 0;  // left of its first column
    int topRows = 0;      // above its top row
    bool any() const { return columns > 0 || rows > 0 || leftColumns > 0 || topRows > 0; }
};
InkCut inkCutBy(const InkBox& ink, const CellBox& cell);
// "Slot 93 'ć' lost 2 columns and 1 row of ink to its 5 x 12 cell" (right and
// foot), "Slot 30 'Ć' lost 1 row at the top of ink to its 8 x 13 cell".
QString describeInkCut(int slot, const QString& text, const InkCut& cut, const CellBox& cell);

// Letters as one render setting draws them, the way the capture draws them.
class LetterCheck {
public:
    LetterCheck(const RenderScene& scene, const RenderSettings& settings);

    InkBox inkBox(const QString& text) const;
    // When the render font lacks a character of `text`, Qt draws it from
    // another installed font: that font's family. Empty when the render font
    // has them all.
    QString fallbackFamily(const QString& text) const;
    // "DejaVu Serif has no 'א'; drawn from DejaVu Sans"
    QString describeFallback(const QString& text, const QString& drawnFrom) const;

    // How far above and left of the sampling corner ink is looked for.
    static constexpr int kInkLookAround = 48;

private:
    RenderScene scene_;
    RenderSettings settings_;
    RenderSettings reachSettings_;
    CellBox reach_;
    Capture blank_;
    QRawFont own_;
};

}  // namespace gw
