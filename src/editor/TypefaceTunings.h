#pragma once

#include <functional>
#include <map>
#include <set>

#include <QString>

#include "edit/BuildRecipe.h"

namespace gw {

struct Session;
struct Controls;
class GlyphRenderer;
class RenderMapCommands;

// Each typeface's own settings in the window: the render font (its size and
// quality), the two adjusts, the range boxes and the render map are kept for
// the typeface left and brought back when it is picked again; a typeface
// without settings of its own starts as the window does (the default render
// font, adjusts 0, every box ticked, the font file's map). What each batch
// ran with is kept apart, and File, "Save Build Recipe..." writes it.
class TypefaceTunings {
public:
    // `ui`: the adjust fields, the "Slots" field and the range boxes, which
    // show what a typeface brings back (their handlers fill in the state).
    TypefaceTunings(Session& session, Controls& ui, GlyphRenderer& renderer, RenderMapCommands& maps)
        : s_(session), ui_(ui), renderer_(renderer), maps_(maps) {}

    // The window stores and reads what it keeps of a font file through these
    // (the settings live in the window's room); unset, nothing outlives the run.
    std::function<void(int typeface, const TypefaceBuild& build, bool batched)> remember;
    std::function<std::map<int, TypefaceBuild>(bool batched)> recall;

    // After an open: what the file keeps (nothing of the font before it).
    void fontOpened();
    // The settings in force, kept as those of `typeface` (in memory).
    void keep(int typeface);
    // What was kept and not yet stored through `remember`, stored now.
    void store();
    // The controls and the state from what `typeface` keeps.
    void restore(int typeface);
    // A batch ran on the typeface on screen with the settings in force.
    void batched(TypefaceBuild::Batch kind);
    // "Find Room for New &Letters" ran on the typeface on screen: its next
    // batch of new letters is repeated with --find-room.
    void foundRoomForNewLetters();
    // "Write Map into &Codes..." wrote the map of the typeface on screen in
    // `codePage`: its part of the recipe writes the codes too.
    void codesWritten(const QString& codePage);

    // The recipe of every typeface batched, in file order, or why there is
    // none to write (empty recipe, `problem` said).
    BuildRecipe recipe(QString& problem) const;
    // File, "Save Build Recipe...".
    void saveBuildRecipe();

private:
    TypefaceBuild inForce() const;

    Session& s_;
    Controls& ui_;
    GlyphRenderer& renderer_;
    RenderMapCommands& maps_;
    std::map<int, TypefaceBuild> batched_;
    std::set<int> unstored_;
    std::set<int> roomFound_;
    std::map<int, QString> codes_;  // typeface: the code page its map was written in
};

}  // namespace gw
