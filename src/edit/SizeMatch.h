#pragma once

#include <optional>

#include <QString>

#include "edit/RenderSettings.h"

namespace gw {

class FontModel;
class OpenedCodes;
class RenderMap;

// "Match Size": the pixel size at which the render font's letters are as tall
// as the typeface's own: its "H" and its "x" as their glyphs' ink measures
// them in the font (the glyphs of the slots that stood for them when the font
// was opened). The size whose "H" and "x" differ least from the font's, in
// rows, summed; the smaller size of two that differ as little. Nothing when
// the typeface has neither letter with ink, or no size from 4 to 200 pixels
// draws an "H".
struct SizeMatch {
    int pixelSize = 0;
    int fontCapital = 0;   // the typeface's "H", in rows (0: none)
    int fontSmall = 0;     // its "x"
    int renderCapital = 0; // the render font's at that size
    int renderSmall = 0;
};
std::optional<SizeMatch> matchedPixelSize(const FontModel& model, int typeface, const RenderMap& map,
                                          const OpenedCodes& opened, const RenderScene& scene,
                                          const RenderSettings& settings);

// "Typeface 2: the size that matches it is 16 px (its "H" 11 rows, "x" 8;
// the render font's 11 and 8)"
QString describeSizeMatch(int typeface, const SizeMatch& match);

// The render settings with that size in pixels (the font choice made when
// there was none yet: the RenderLabel's font at that size).
RenderSettings withPixelSize(const RenderScene& scene, RenderSettings settings, int pixelSize);

}  // namespace gw
