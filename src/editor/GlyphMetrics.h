#pragma once

#include "model/GlyphPlacement.h"

namespace gw {

// What the metrics dialog shows and changes: the glyph's place in its block.
using GlyphMetrics = GlyphPlacement;

}  // namespace gw
