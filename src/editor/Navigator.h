#pragma once

#include <functional>

#include <QString>

#include "model/RenderMap.h"

namespace gw {

struct Session;
struct Controls;
struct FontChange;

// Moves the selection and the controls that show it: the steps around a file
// walk, and the handlers of the typeface selector, the block selector, the
// glyph slider and the glyph number field. It sets the controls; what it
// decides it reads from the state and the model. Two flags keep the handlers
// one action raises in cascade from doing the same work twice:
// SkipNextBlockRedraw and SliderDriving.
class Navigator {
public:
    Navigator(Session& session, Controls& ui) : s_(session), ui_(ui) {}

    // What the glyph operations do when a glyph comes on screen (render it
    // anew) and after an open (measure the margins). The window sets both, so
    // that navigation knows the rendering and the scan only through them.
    std::function<void()> renderGlyph;
    std::function<void()> scanMargins;
    // Run at the start of every completed load, before the first glyph is
    // shown: the window restores what it remembers of the font file there.
    std::function<void()> fontOpened;

    // The map in force, for the current typeface: a records map reads that
    // typeface's records as they are now.
    RenderMap currentRenderMap() const;
    // Run as the typeface on screen is left (for another, or as a file is
    // read in its place) and as one is selected, with its number: the window
    // keeps each typeface's settings and brings them back.
    std::function<void(int typeface)> leavingTypeface;
    std::function<void(int typeface)> typefaceSelected;

    void prepareLoad(const QString& path);
    void completeLoad(bool scan);

    // The typeface selector's or the block selector's pick, by the user or by
    // a program write: `index` is the pick (-1: none).
    void selectTypeface(int index);
    void selectBlock(int index);
    void selectGlyph();       // glyph slider change
    void enterGlyphNumber(const QString& text);  // glyph number field change
    void refreshGlyph();
    // A batch's glyph on screen: the slider, the glyph number, the glyph's
    // cell and block and RenderChar show slot `slot`, with no handler run
    // (the batch has rendered and copied it already; its capture is drawn by
    // the batch).
    void showBatchGlyph(int slot);
    // After an undo or a redo: shows the typeface and the glyph (slot 0: the
    // glyph on screen) that the step changed, as after a copy.
    void showStep(int typeface, int slot);
    // Brings the glyph `slot` of `typeface` on screen, as a pick of the
    // typeface and a move of the slider would (nothing for one out of reach).
    void goToGlyph(int typeface, int slot);
    // After the reload of a save: the typeface and the slider value that were
    // on screen before it, where the font read back has them.
    void returnTo(int typeface, int sliderValue);
    // "Path Name" shows `path` (the state follows the field).
    void showPathName(const QString& path);
    // The window follows a step the history announces: a new step on the
    // typeface on screen shows its glyph and block anew; an undone or redone
    // one is shown on its own typeface and glyph.
    void followChange(const FontChange& change);
    void showProperties();
    // The status bar's slot panel for the glyph on screen.
    void showSlotInformation();
    // Edit, "&Go to Character...": asks for a character and selects the
    // lowest slot the render map draws it into.
    void goToCharacter();

    // The editing controls that stay disabled until the first load.
    void enableEditing();

private:
    void showRenderAndSelectBlock();  // the three steps of RefreshGlyph

    Session& s_;
    Controls& ui_;
};

}  // namespace gw
