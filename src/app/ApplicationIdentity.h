#pragma once

#include <QString>

namespace gw {

// The id the desktop knows the editor by: the basename of its .desktop file,
// which docks match to the running window.
QString desktopApplicationId();

// What the desktop is told about the running application once it exists: its
// window icon and its id (QGuiApplication::setDesktopFileName).
void announceToDesktop();

}  // namespace gw
