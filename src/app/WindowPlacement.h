#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QSettings;
class QWidget;

namespace gw {

// The outer size a first start gives the main window, in pixels at 96 dpi: the
// designed client area of 955 x 667 (status bar included), the menu bar, and a
// window frame as generous as the usual desktops draw (borders of 8 pixels and
// a title bar of 31), so that the whole layout is in view. 971 x 729 pixels.
inline constexpr int kFirstStartMenuBar = 23;
inline constexpr int kFirstStartFrameSide = 8;
inline constexpr int kFirstStartTitleBar = 31;
inline constexpr int kFirstStartOuterWidth = 955 + 2 * kFirstStartFrameSide;
inline constexpr int kFirstStartOuterHeight = 667 + kFirstStartMenuBar + kFirstStartTitleBar + kFirstStartFrameSide;

// The main window's outer rectangle in 1/1440 inch, as kept in the settings
// store under "Settings": MainLeft, MainTop, MainWidth, MainHeight. The
// defaults are the first start's: 15 units a pixel at 96 dpi.
struct Placement {
    float left = 1000;
    float top = 1000;
    float width = kFirstStartOuterWidth * 15;    // 14565
    float height = kFirstStartOuterHeight * 15;  // 10935

    bool operator==(const Placement& o) const {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
};

inline constexpr float kUnitsPerInch = 1440;

// Decimal text of a stored value: shortest text that reads back to the same
// single-precision number, never in exponent form ("1000", "1012.5").
QString placementValueText(float value);

// Reads the four keys; an absent key, or one whose text is not a finite
// single-precision number, gives that key's default.
Placement readPlacement(QSettings& settings);
void storePlacement(QSettings& settings, const Placement& placement);

// Conversions between 1/1440 inch and pixels at a given logical dpi
// (15 units per pixel at 96 dpi). Pixels are rounded to the nearest.
QRect toPixels(const Placement& placement, qreal dpi);
Placement fromPixels(const QRect& outer, qreal dpi);

// Logical dpi of the screen the window is on (or would open on).
qreal placementDpi(const QWidget* window);

// Shows the window with its outer rectangle (frame included) at `outer`,
// as given: nothing is clamped to the screen here. It waits for no frame:
// until the window manager's frame is known the window is smaller by a
// usual frame, and it takes the exact rectangle as the frame comes.
void applyOuterRect(QWidget* window, const QRect& outer);

// Where a window that wants the outer rectangle `wanted` goes on screens
// whose available areas (the screen less its panels) are `areas`: as wanted
// when one area holds it whole; otherwise onto the area it overlaps most (the
// first area when it overlaps none), made smaller where the area is smaller
// and moved to lie inside it. With no area at all, as wanted.
QRect fitOuterRect(const QRect& wanted, const QList<QRect>& areas);
// The available areas of the screens, the primary screen's first.
QList<QRect> availableAreas();

// Stores the window's outer rectangle unless it is minimised; a maximised
// window stores its maximised rectangle. Qt's own geometry record goes beside
// it (MainGeometry): the size without the frame, the maximised state and the
// size before it. Returns whether anything was stored.
bool storeWindowPlacement(QSettings& settings, const QWidget* window);

// Start-up and close helpers using the program's own settings store
// (QSettings "Glyphwright"/"Glyphwright"). restorePlacement shows the window
// at the stored placement (the first start's without one), fitted to the
// screens that can show it.
void restorePlacement(QWidget* window);
// Shows the window as the store's MainGeometry has it, fitted to the screens
// that can show it; false (nothing done) without a usable record.
bool restoreStoredGeometry(QSettings& settings, QWidget* window);
void savePlacementOnClose(const QWidget* window);

}  // namespace gw
