#pragma once

#include <QApplication>
#include <QFont>
#include <QPalette>

#include "edit/RenderSettings.h"

namespace gw {

// The system's look of the RenderLabel: the window's background, the
// menu-text colour behind the character, the highlighted-text colour for it,
// and the compact face the window's captions use (its layout's pixel sizes
// were drawn for a small dialog font). The window lays its labels out in
// these, and rcftool renders in the same, so both draw one capture.
inline RenderScene systemRenderScene() {
    RenderScene scene;
    const QPalette palette = QApplication::palette();
    scene.background = palette.color(QPalette::Active, QPalette::Window);
    scene.backdrop = QApplication::palette("QMenu").color(QPalette::Active, QPalette::WindowText);
    scene.ink = palette.color(QPalette::Active, QPalette::HighlightedText);
    QFont compact = QApplication::font();
    compact.setPointSizeF(8);
    compact.setStretch(QFont::SemiCondensed);
    scene.defaultFont = compact;
    return scene;
}

}  // namespace gw
