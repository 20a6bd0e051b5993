#pragma once

#include "editor/EditorState.h"
#include "editor/Report.h"
#include "model/FontModel.h"
#include "model/RenderMap.h"
#include "rcf/YieldHook.h"

namespace gw {

class Prompter;
class FileWriter;
class Navigator;
class FileCommands;
class FontHistory;
struct WindowViews;

// What the commands share: the font, the editing state (which the window
// fills in from its controls), the yield hook, the dialogs, the report into
// the InfoList and the progress bar, and the editor's own operations
// (navigation, files, history). The window's controls are not here: a command
// takes its inputs as data, reports through `report`, has the views drawn
// through ViewDrawing.h (which alone looks into `views`) and moves the
// selection through the navigator.
struct Session {
    FontModel& model;
    EditorState& state;
    YieldHook& yieldHook;
    Prompter& prompter;
    FileWriter& fileWriter;
    Report& report;

    Navigator* navigator = nullptr;
    FileCommands* files = nullptr;
    FontHistory* history = nullptr;
    WindowViews* views = nullptr;

    void yield() { yieldHook.yield(); }
    // The map in force for the typeface on screen: the one way the editor's
    // operations learn which character a slot stands for.
    RenderMap currentRenderMap() const { return state.renderMaps.mapFor(model, state.currentTypeface); }
};

}  // namespace gw
