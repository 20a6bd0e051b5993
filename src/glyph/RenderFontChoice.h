#pragma once

#include <QColor>
#include <QString>

#include "glyph/RenderQuality.h"

namespace gw {

// What the "Choose Font" dialog gives back for the RenderLabel.
struct RenderFontChoice {
    QString family;
    float pointSize = 12.0f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color = Qt::white;
    RenderQuality quality;  // kept by the renderer for the session
};

}  // namespace gw
