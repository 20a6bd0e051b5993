#pragma once

#include "editor/Controls.h"
#include "editor/EditorState.h"
#include "model/FontModel.h"
#include "rcf/YieldHook.h"

namespace gw {

class Canvas;
class Prompter;
class FileWriter;
class Navigator;
class FileCommands;
class GlyphRenderer;
class CapturePainter;
class GlyphTransfer;
class BatchRunner;
class FontHistory;

// What the operations share: the font, the editing state, the window's
// controls and drawing canvas, the yield hook and the dialogs. The main window
// owns one and wires the operations to each other through it.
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
    GlyphRenderer* renderer = nullptr;
    CapturePainter* painter = nullptr;
    GlyphTransfer* transfer = nullptr;
    BatchRunner* batch = nullptr;
    FontHistory* history = nullptr;

    void yield() { yieldHook.yield(); }
};

}  // namespace gw
