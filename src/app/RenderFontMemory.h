#pragma once

#include <map>
#include <optional>

#include <QString>

#include "edit/BuildRecipe.h"
#include "edit/RenderFontChoice.h"

namespace gw {

// What the window keeps for each typeface of a font file, in that file's
// FontFileSettings ("typeface/N/..."): the settings it was last left with
// (render font with its size, colour and quality, the adjusts, the range
// boxes, the map) and, apart, those of the last batch run on it, which a
// build recipe repeats.
void storeTypefaceBuild(const QString& fontPath, int typeface, const TypefaceBuild& build, bool batched);
// Every typeface stored for the file; what is stored unusably is left out.
std::map<int, TypefaceBuild> storedTypefaceBuilds(const QString& fontPath, bool batched);

}  // namespace gw
