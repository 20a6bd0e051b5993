#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

#include "app/AppIcon.h"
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

// The window's icon is compiled in as pixels; the installed icons are PNG
// files drawn from the same drawing. Redrawing one without the other shows.
TEST(DesktopIntegration, TheWindowIconIsTheInstalledIconsDrawing) {
    const QImage installed = QImage(QStringLiteral(GLYPHWRIGHT_SOURCE_DIR "/resources/glyphwright.png"))
                                 .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(installed.size(), QSize(32, 32));
    const QImage shown = appIcon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), installed.size());
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(shown.pixel(x, y), installed.pixel(x, y)) << "at " << x << ", " << y;
}

}  // namespace
}  // namespace gw
