#pragma once

#include <bitset>
#include <functional>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "maps/RenderMapChoice.h"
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

    QString savePath;

    // The render map in force for the open font (built-in until one is
    // chosen); Navigator::currentRenderMap() gives the current typeface's map.
    gw::RenderMapChoice renderMaps;

    // Edits not in the file: pixels per typeface, glyph records, and edits
    // the history can no longer tell apart (after a partial save). The font
    // history keeps these from its clean point.
    std::bitset<16> pixelEdits;
    bool recordEdits = false;
    bool unknownEdits = false;
    bool hasUnsavedEdits() const { return pixelEdits.any() || recordEdits || unknownEdits; }
    void noteEdit(int typeface, bool recordChanged) {
        if (typeface >= 0 && typeface < 16) pixelEdits.set(size_t(typeface));
        recordEdits = recordEdits || recordChanged;
    }
    void clearEdits() {
        pixelEdits.reset();
        recordEdits = false;
        unknownEdits = false;
    }

    // A load, save, scan or batch is running; no file command and no
    // font-changing command may start meanwhile.
    int busy = 0;
    // Run once when the last running operation has ended (a close that was
    // asked for meanwhile); BusyGuard clears it before running it.
    std::function<void()> whenIdle;

    // What the last successful open or save read, to write back at the same
    // positions and to notice a file that changed on disk since.
    QString loadedPath;
    qint64 loadedSize = -1;
    QDateTime loadedModified;
    QByteArray loadedHash;  // ContentHash (XXH3-128) of the bytes read
    RcfLayout loadedLayout;

    // Whether typeface t (1-based) of the open file has a glyph table: only
    // then do its records, slots 1..190, exist in the file.
    bool hasGlyphTable(int t) const {
        return t >= 1 && size_t(t) <= loadedLayout.typefaces.size() && loadedLayout.typefaces[size_t(t - 1)].hasGlyphTable;
    }
};

}  // namespace gw
