#pragma once

#include <functional>

#include <QString>

#include "edit/MetricsEdit.h"
#include "model/GlyphPlacement.h"

namespace gw {

// What "Find Room" found for the glyph: a box in free space, or why not.
struct RoomAnswer {
    bool found = false;
    int block = 0;  // from 1
    GlyphPlacement placement;
    QString message;  // why not, when not found
};

// What the metrics dialog is opened on.
struct MetricsRequest {
    QString glyph;  // names it in the caption ("'A'", "#148")
    MetricsFields current;
    int blockCount = 1;  // the Block field offers 1 to this
    // The character a code stands for under the map's code page; empty for none.
    std::function<QString(int code)> characterOfCode;
    // Free space for a box of this width and height in the typeface's blocks
    // (0 for either: the typeface's own default); reads the font, changes nothing.
    std::function<RoomAnswer(int width, int height)> findRoom;
};

}  // namespace gw
