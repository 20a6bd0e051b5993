#include "app/AppIcon.h"

#include <QImage>
#include <QPixmap>

#include "app/AppIconPixels.h"

namespace gw {

QIcon appIcon() {
    // Made from the compiled-in pixels: reading the PNG would have Qt look
    // through every image plugin first, a noticeable part of a start.
    // Kept for the life of the process (never destroyed after the application).
    static const QIcon* icon = new QIcon(QPixmap::fromImage(
        QImage(reinterpret_cast<const uchar*>(kAppIconPixels), kAppIconSide, kAppIconSide,
               kAppIconSide * int(sizeof(kAppIconPixels[0])), QImage::Format_ARGB32)));
    return *icon;
}

}  // namespace gw
