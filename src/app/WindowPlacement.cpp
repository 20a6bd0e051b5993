#include "app/WindowPlacement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace gw {

namespace {

constexpr const char* kGroup = "Settings";
constexpr const char* kLeft = "MainLeft";
constexpr const char* kTop = "MainTop";
constexpr const char* kWidth = "MainWidth";
constexpr const char* kHeight = "MainHeight";

float readValue(QSettings& settings, const char* key, float fallback) {
    const QVariant stored = settings.value(QLatin1String(key));
    if (!stored.isValid()) return fallback;
    bool ok = false;
    const float value = stored.toString().toFloat(&ok);
    // Anything unreadable (text, an empty value, a list, inf/nan, a number
    // beyond float range) is treated as if the key were absent.
    if (!ok || !std::isfinite(value)) return fallback;
    return value;
}

// How long to wait for the window manager to put a frame around a new window.
constexpr int kFrameWaitMs = 100;

}  // namespace

QString placementValueText(float value) {
    if (value == 0) return QStringLiteral("0");  // no "-0"
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return QString::number(double(value), 'f', 0);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

Placement readPlacement(QSettings& settings) {
    const Placement defaults;
    Placement p;
    settings.beginGroup(QLatin1String(kGroup));
    p.left = readValue(settings, kLeft, defaults.left);
    p.top = readValue(settings, kTop, defaults.top);
    p.width = readValue(settings, kWidth, defaults.width);
    p.height = readValue(settings, kHeight, defaults.height);
    settings.endGroup();
    return p;
}

void storePlacement(QSettings& settings, const Placement& p) {
    settings.beginGroup(QLatin1String(kGroup));
    settings.setValue(QLatin1String(kLeft), placementValueText(p.left));
    settings.setValue(QLatin1String(kTop), placementValueText(p.top));
    settings.setValue(QLatin1String(kWidth), placementValueText(p.width));
    settings.setValue(QLatin1String(kHeight), placementValueText(p.height));
    settings.endGroup();
}

QRect toPixels(const Placement& p, qreal dpi) {
    const qreal scale = dpi / kUnitsPerInch;
    return QRect(qRound(p.left * scale), qRound(p.top * scale), qRound(p.width * scale),
                 qRound(p.height * scale));
}

Placement fromPixels(const QRect& outer, qreal dpi) {
    const qreal scale = kUnitsPerInch / dpi;
    return Placement{float(outer.x() * scale), float(outer.y() * scale), float(outer.width() * scale),
                     float(outer.height() * scale)};
}

qreal placementDpi(const QWidget* window) {
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

void applyOuterRect(QWidget* window, const QRect& outer) {
    // Qt sizes the client area and places the frame's corner. Until the window
    // manager has framed the window the two coincide, so place it roughly,
    // show it, wait for the frame and then take the frame out of the size.
    window->resize(outer.size());
    window->move(outer.topLeft());
    window->show();

    QElapsedTimer waited;
    waited.start();
    while (window->frameGeometry() == window->geometry() && waited.elapsed() < kFrameWaitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    window->resize(outer.size() - frame);
    window->move(outer.topLeft());
}

QRect fitOuterRect(const QRect& wanted, const QList<QRect>& areas) {
    if (areas.isEmpty()) return wanted;
    for (const QRect& area : areas)
        if (area.contains(wanted)) return wanted;
    QRect best = areas.first();
    qint64 bestOverlap = 0;
    for (const QRect& area : areas) {
        const QRect overlap = area.intersected(wanted);
        const qint64 size = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        if (size > bestOverlap) {
            bestOverlap = size;
            best = area;
        }
    }
    const QSize size = wanted.size().boundedTo(best.size()).expandedTo(QSize(1, 1));
    const int x = std::clamp(wanted.x(), best.left(), best.left() + best.width() - size.width());
    const int y = std::clamp(wanted.y(), best.top(), best.top() + best.height() - size.height());
    return QRect(QPoint(x, y), size);
}

QList<QRect> availableAreas() {
    QList<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary) areas << screen->availableGeometry();
    return areas;
}

bool storeWindowPlacement(QSettings& settings, const QWidget* window) {
    if (window->isMinimized()) return false;
    storePlacement(settings, fromPixels(window->frameGeometry(), placementDpi(window)));
    return true;
}

void restorePlacement(QWidget* window) {
    QSettings settings(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright"));
    applyOuterRect(window, fitOuterRect(toPixels(readPlacement(settings), placementDpi(window)), availableAreas()));
}

void savePlacementOnClose(const QWidget* window) {
    QSettings settings(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright"));
    storeWindowPlacement(settings, window);
}

}  // namespace gw
