#pragma once

#include <QImage>
#include <QRect>

#include "glyph/RenderQuality.h"

class QFont;
class QLabel;

namespace gw {

// The label's font as the quality asks: antialiasing and hinting.
QFont fontForQuality(const QFont& labelFont, const RenderQuality& quality);

// Samples `rect` of the drawing surface with the label's text drawn
// off-screen at quality.supersample times its size, at the label's place,
// over what the window shows around it (`windowSample`, the window's pixels
// of `rect` as GlyphRenderer::sampleWindow gives them). Each pixel of the
// result is the mean grey of its N x N off-screen pixels, as red = green =
// blue; pixels the window sample marks as outside the window stay so.
QImage sampleLabelOffscreen(const QLabel& label, const QImage& windowSample, const QRect& rect,
                            const RenderQuality& quality);

}  // namespace gw
