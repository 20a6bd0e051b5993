#include <QDir>
#include <QGuiApplication>
#include <QIcon>

#include <gtest/gtest.h>

#include "app/ApplicationIdentity.h"

namespace gw {
namespace {

// Docks match a window to its launcher by the id the application gives, which
// must be the basename of the .desktop file that is installed.
TEST(DesktopIntegration, TheApplicationNamesItsDesktopFile) {
    const QStringList entries = QDir(QStringLiteral(GLYPHWRIGHT_SOURCE_DIR "/desktop"))
                                    .entryList({QStringLiteral("*.desktop")}, QDir::Files);
    ASSERT_EQ(entries.size(), 1) << entries.join(' ').toStdString();
    const QString basename = entries.first().chopped(int(QStringLiteral(".desktop").size()));

    const QString before = QGuiApplication::desktopFileName();
    announceToDesktop();
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), basename.toStdString());
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
    QGuiApplication::setDesktopFileName(before);
}

}  // namespace
}  // namespace gw
