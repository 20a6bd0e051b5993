#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "edit/RenderFontChoice.h"
#include "edit/RenderQuality.h"

namespace gw {

// How a capture is drawn: the font chosen for the RenderLabel (none yet: the
// editor's default render font) and the two adjust fields, which move the
// sampled cell against the label's corner.
struct RenderSettings {
    std::optional<RenderFontChoice> font;
    int topAdjust = 0;
    int leftAdjust = 0;

    RenderQuality quality() const { return font ? font->quality : RenderQuality(); }
};

// Where the window shows the character it samples, in the pixels of its
// drawing surface (the client area below the menu bar), and the colours and
// font it shows it in. Only the RenderLabel and its backdrop are drawn: the
// rest of the surface counts as its background colour, and points outside
// the surface as outside the window (grey 255).
struct RenderScene {
    static constexpr int kSurfaceWidth = 955;
    static constexpr int kSurfaceHeight = 667;
    static QRect labelRect() { return QRect(720, 144, 81, 81); }     // the RenderLabel
    static QRect backdropRect() { return QRect(672, 96, 129, 129); } // the label behind it
    static QRect surfaceRect() { return QRect(0, 0, kSurfaceWidth, kSurfaceHeight); }

    QColor background;  // the window's own
    QColor backdrop;    // the menu-text colour, behind the character
    QColor ink;         // the highlighted-text colour, when no font choice gives one
    QFont defaultFont;  // the label's font before any choice
};

}  // namespace gw
