/*
 * Tells the desktop the running editor's window icon and its id, taking the id from the one
 * function that returns it.
 */
#include "app/ApplicationIdentity.h"

#include <QApplication>

#include "app/AppIcon.h"

namespace gw {

QString desktopApplicationId() { return QStringLiteral("org.glyphwright.Glyphwright"); }

void announceToDesktop() {
    QApplication::setWindowIcon(appIcon());
    QGuiApplication::setDesktopFileName(desktopApplicationId());
}

}  // namespace gw
