#pragma once

#include <bitset>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "rcf/RcfLayout.h"

namespace gw {

// The editing selection and the working values the operations share. Fields
// that live in controls (SliderValue, GlyphNumberText, the adjust fields,
// RenderChar, GreyLevel) are read from the controls when used, not kept here.
struct EditorState {
    int currentTypeface = 1;
    int currentBlock = 1;

    // The glyph cell box, written by ShowGlyph.
    int cellRowStart = 0;
    int cellColStart = 0;
    int cellWidthLess1 = 10;
    int cellHeightLess1 = 15;

    int paintMode = 0;  // 1 paints with the grey level, 2 paints 0
    int pointerCellX = 0;
    int pointerCellY = 0;

    bool skipNextBlockRedraw = false;
    bool sliderDriving = false;
    bool modelLoaded = false;
    bool fontPresent = false;

    int drawScale = 1;
    // How many times the BlockView was drawn; lets tests see redundant redraws.
    int blockDrawings = 0;
    QString savePath;

    // Edits since the last open or save: pixels per typeface, widths, and
    // glyph placements (left, top, height) that only an import changes.
    std::bitset<16> pixelEdits;
    bool widthEdits = false;
    bool placementEdits = false;
    bool hasUnsavedEdits() const { return pixelEdits.any() || widthEdits || placementEdits; }
    void noteEdit(int typeface, bool widthChanged, bool placementChanged = false) {
        if (typeface >= 0 && typeface < 16) pixelEdits.set(size_t(typeface));
        widthEdits = widthEdits || widthChanged;
        placementEdits = placementEdits || placementChanged;
    }
    void clearEdits() {
        pixelEdits.reset();
        widthEdits = false;
        placementEdits = false;
    }

    // A load, save, scan or batch is running; no file command and no
    // font-changing command may start meanwhile.
    int busy = 0;

    // What the last successful open or save read, to write back at the same
    // positions and to notice a file that changed on disk since.
    QString loadedPath;
    qint64 loadedSize = -1;
    QDateTime loadedModified;
    QByteArray loadedHash;  // SHA-256 of the bytes read
    RcfLayout loadedLayout;
};

}  // namespace gw
