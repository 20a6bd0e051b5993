#pragma once

#include "editor/Controls.h"
#include "editor/EditorState.h"
#include "model/FontModel.h"
#include "model/RenderMap.h"
#include "rcf/YieldHook.h"

namespace gw {

class Canvas;
class Prompter;
class FileWriter;
class Navigator;
class FileCommands;
class FontHistory;

// What the operations share: the font, the editing state, the window's
// controls and drawing canvas, the yield hook, the dialogs, and the editor's
// own operations (navigation, files, history). The glyph operations build on
// these and are handed to each other by the window; nothing here names them.
struct Session {
    FontModel& model;
    EditorState& state;
    Controls& ui;
    Canvas& canvas;
    YieldHook& yieldHook;
    Prompter& prompter;
    FileWriter& fileWriter;

    Navigator* navigator = nullptr;
    FileCommands* files = nullptr;
    FontHistory* history = nullptr;

    void yield() { yieldHook.yield(); }
    // The map in force for the typeface on screen: the one way the editor's
    // operations learn which character a slot stands for.
    RenderMap currentRenderMap() const { return state.renderMaps.mapFor(model, state.currentTypeface); }
};

}  // namespace gw
