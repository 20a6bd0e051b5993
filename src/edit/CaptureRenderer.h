#pragma once

#include <QFont>
#include <QString>

#include "edit/Capture.h"
#include "edit/RenderSettings.h"

namespace gw {

// The label's font as the quality asks: antialiasing and hinting.
QFont fontForQuality(const QFont& labelFont, const RenderQuality& quality);
// The RenderLabel's font for these settings.
QFont renderFontOf(const RenderScene& scene, const RenderSettings& settings);

// "Render NewGlyph": `text` drawn on the RenderLabel as the window lays it
// out, sampled over the cell's size from the label's corner moved by the
// adjusts. With a quality other than the default, the label is drawn at
// `supersample` times its size and each capture pixel is the mean grey of
// its N x N pixels. Every grey follows the editor's grey rule. The window and
// rcftool both draw their captures here, so one setting gives one capture.
Capture renderCapture(const RenderScene& scene, const RenderSettings& settings, const QString& text,
                      const CellBox& cell);

}  // namespace gw
