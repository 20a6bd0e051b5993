#pragma once

#include <QColor>
#include <QString>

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
};

}  // namespace gw
