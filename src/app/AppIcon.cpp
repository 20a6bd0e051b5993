#include "app/AppIcon.h"

// The resource file is compiled into a static library; nothing else refers to
// its object file, so register it explicitly before the first lookup.
static void registerResources() { Q_INIT_RESOURCE(glyphwright); }

namespace gw {

QIcon appIcon() {
    static const bool registered = (registerResources(), true);
    Q_UNUSED(registered);
    return QIcon(QStringLiteral(":/glyphwright.png"));
}

}  // namespace gw
