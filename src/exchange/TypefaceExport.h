#pragma once

#include <QString>

#include "model/RenderMap.h"

namespace gw {

class FontModel;

// Writes one typeface into `folder` (created when missing): every block as an
// 8-bit greyscale 128 x 128 PNG, block-001.png on, and glyphs.csv when the
// typeface has a glyph table, its character column from `map`. Each file is
// written whole or not at all.
bool exportTypeface(const FontModel& model, int typeface, bool hasGlyphTable, const QString& folder,
                    QString& error, const RenderMap& map = RenderMap());

}  // namespace gw
