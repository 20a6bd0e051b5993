#pragma once

#include <bitset>
#include <functional>
#include <optional>
#include <map>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "edit/BuildRecipe.h"
#include "edit/CellBox.h"
#include "edit/CellRules.h"
#include "edit/LetterInk.h"
#include "edit/NewLetters.h"
#include "edit/RenderSettings.h"
#include "maps/RenderMapChoice.h"
#include "rcf/FileIdentity.h"
#include "rcf/RcfLayout.h"

namespace gw {

// The editing selection and the working values the operations share: the
// window's controls show and set them (the window fills these in as a control
// changes), and the commands take them from here as data; no command reads a
// control.
struct EditorState {
    int currentTypeface = 1;
    int currentBlock = 1;
    // The glyph slider's value; the glyph on screen is slot sliderValue + 1.
    int sliderValue = 0;
    int currentSlot() const { return sliderValue + 1; }

    // The four range boxes "0-9", "A-Z", "a-z" and "rest".
    RangeBoxes ranges = kAllRanges;
    // The render font and the two adjust fields.
    RenderSettings render;
    // The "Slots" field: the glyph slots a batch is narrowed to, as typed
    // ("17-26,40"); empty: every slot of the boxes or the map.
    QString batchSlots;
    // "Batch &New Letters" composes each new letter from the typeface's own
    // base glyph and a mark; Translate, "Render New Letters &Whole" turns it
    // off for the typeface on screen.
    bool composeNewLetters = true;
    // What each typeface of the open font was last left with (its render
    // font, adjusts, range boxes, map and last batch), brought back when it
    // is picked again; the typeface on screen is kept as it is left.
    std::map<int, TypefaceBuild> typefaceBuilds;
    // RenderChar: the character the RenderLabel shows.
    QString renderChar = QStringLiteral("A");
    // "Path Name": the file a save writes into.
    QString pathName;
    // The grey slider: the grey the left button paints into the capture.
    int greyLevel = 255;
    // "Outline": the glyphs' boxes drawn over the BlockView.
    bool outline = false;
    // The preview line's text and its scale (1 or 2).
    QString previewText;
    int previewScale = 1;

    // The glyph cell box, written by ShowGlyph.
    int cellRowStart = 0;
    int cellColStart = 0;
    int cellWidthLess1 = 10;
    int cellHeightLess1 = 15;
    CellBox cell() const { return CellBox{cellRowStart, cellColStart, cellWidthLess1, cellHeightLess1}; }
    void setCell(const CellBox& box) {
        cellRowStart = box.rowStart;
        cellColStart = box.colStart;
        cellWidthLess1 = box.widthLess1;
        cellHeightLess1 = box.heightLess1;
    }

    int paintMode = 0;  // 1 paints with the grey level, 2 paints 0
    int pointerCellX = 0;
    int pointerCellY = 0;

    bool skipNextBlockRedraw = false;
    bool sliderDriving = false;
    bool modelLoaded = false;
    bool fontPresent = false;

    // The render map in force for the open font (built-in until one is
    // chosen); Navigator::currentRenderMap() gives the current typeface's map.
    gw::RenderMapChoice renderMaps;
    // What each slot stood for when the font was opened (kept through the
    // reload after a save): which mapped slots hold new letters.
    gw::OpenedCodes openedCodes;

    // The letter "Render NewGlyph" last drew into the capture (none after
    // "Render Old Glyph"): its ink, to tell a copy what its cell cuts off,
    // and the note when the render font lacks it and Qt drew it from another.
    struct RenderedLetter {
        QString text;
        gw::InkBox ink;
        QString fallbackNote;
    };
    std::optional<RenderedLetter> rendered;

    // Edits not in the file: pixels per typeface, glyph records, and edits
    // the history can no longer tell apart (after a partial save). The font
    // history keeps these from its clean point.
    std::bitset<16> pixelEdits;
    bool recordEdits = false;
    bool unknownEdits = false;
    bool hasUnsavedEdits() const { return pixelEdits.any() || recordEdits || unknownEdits; }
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
    // The file as it was read or written (none when it changed during the
    // read): a save into a file that is no longer this one asks first.
    FileIdentity loadedIdentity;
    RcfLayout loadedLayout;

    // The open font's typefaces (none before the first open) and the glyph
    // slider's reach in it: both follow from the file read.
    int typefaceCount() const { return loadedLayout.typefaceCount(); }
    static constexpr int sliderMinimum() { return kFirstSliderValue; }
    int sliderMaximum() const { return loadedLayout.sliderMaximum(); }
};

}  // namespace gw
