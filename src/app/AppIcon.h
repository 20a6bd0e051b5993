#pragma once

#include <QIcon>

namespace gw {

// The program icon (32 x 32), shown by the main window and the About window.
QIcon appIcon();

}  // namespace gw
