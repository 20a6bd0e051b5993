#pragma once

#include <QRawFont>
#include <QString>

#include "edit/Capture.h"
#include "edit/CellBox.h"
#include "edit/RenderSettings.h"

namespace gw {

// How many columns and rows, from the cell's sampling corner (the label's
// corner moved by the adjusts), a cell needs to hold all the ink of a letter.
// 0 x 0 for a letter without ink.
struct InkBox {
    int width = 0;
    int height = 0;
    bool inked() const { return width > 0 && height > 0; }
};

// What a cell cuts off such a letter: columns at its right, rows at its foot.
struct InkCut {
    int columns = 0;
    int rows = 0;
    bool any() const { return columns > 0 || rows > 0; }
};
InkCut inkCutBy(const InkBox& ink, const CellBox& cell);
// "Slot 93 'ć' lost 2 columns and 1 row of ink to its 5 x 12 cell"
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

private:
    RenderScene scene_;
    RenderSettings settings_;
    CellBox reach_;
    Capture blank_;
    QRawFont own_;
};

}  // namespace gw
