#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "edit/RenderQuality.h"

namespace gw {

// What the "Choose Font" dialog gives back for the RenderLabel, and what a
// build gives for a font family or file.
struct RenderFontChoice {
    QString family;
    float pointSize = 12.0f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color = Qt::white;
    RenderQuality quality;  // kept by the renderer for the session
    // The face within the family ("Condensed", "ExtraLight"), for a font
    // given as a file; empty: the family's face for bold and italic.
    QString styleName;
    // Not 0: the size in pixels, which the typeface details give, instead of
    // the points.
    int pixelSize = 0;
};

// The font a choice names: family, size, bold, italic, underline and
// strikethrough, everything else at QFont's defaults. Every property counts as
// set, so a widget given this font inherits nothing (no stretch, spacing or
// weight) from its parent: the dialog's preview and the RenderLabel draw the
// same face.
QFont fontOf(const RenderFontChoice& choice);

class RenderMap;
// The sample the font dialog shows: "AaBbYyZz 0123", then every character
// outside ASCII that the map draws, once each in slot order, so a face can be
// judged on the letters it will have to draw (a Polish map shows its "ą ł ż").
QString renderFontSample(const RenderMap& map);

}  // namespace gw
