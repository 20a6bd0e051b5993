#pragma once

#include "editor/Controls.h"

namespace gw {

class Canvas;

// The window's views and the controls the drawing functions (ViewDrawing.h)
// draw into. The session holds a pointer to it that the commands hand to
// those functions without looking into it: only the drawing and the window
// include this.
struct WindowViews {
    Controls& ui;
    Canvas& canvas;
};

}  // namespace gw
