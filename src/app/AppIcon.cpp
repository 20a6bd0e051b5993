#include "app/AppIcon.h"

#include <QPixmap>

// The resource file is compiled into a static library; nothing else refers to
// its object file, so register it explicitly before the first lookup.
static void registerResources() { Q_INIT_RESOURCE(glyphwright); }

namespace gw {

QIcon appIcon() {
    static const bool registered = (registerResources(), true);
    Q_UNUSED(registered);
    // Read once, as the PNG it is: QIcon(path) would have every image plugin
    // guess the file's format first, a noticeable part of a start.
    // Kept for the life of the process (never destroyed after the application).
    static const QIcon* icon = new QIcon(QPixmap(QStringLiteral(":/glyphwright.png"), "PNG"));
    return *icon;
}

}  // namespace gw
