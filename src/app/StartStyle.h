#pragma once

namespace gw {

// Wraps the application's style (the desktop's, or the one -style names) so
// that the menu bar's overflow button reads its icon when it is first drawn
// instead of when the menu bar is made. Reading it means probing every image
// plugin Qt has, loading each one, a large part of a start, for a button that
// shows only when the window is too narrow for its menus. Everything else is
// the wrapped style's own. Call once, after the application and before the
// first widget.
void installStartStyle();

}  // namespace gw
