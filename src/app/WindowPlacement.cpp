#include "app/WindowPlacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMargins>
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

constexpr const char* kGeometry = "MainGeometry";

// The frame a window manager usually draws, taken out of an outer rectangle
// before the real one is known: the window is never larger than wanted.
const QMargins kUsualFrame(kFirstStartFrameSide, kFirstStartTitleBar, kFirstStartFrameSide, kFirstStartFrameSide);

// Gives the window the outer rectangle `outer` once the window manager's
// frame is known, whenever that is (at once, or long after the show), then
// goes away. Without a window manager no frame ever comes, and the window
// keeps the smaller size it opened with.
class FrameFitter : public QObject {
public:
    FrameFitter(QWidget* window, const QRect& outer)
        : QObject(window), window_(window), outer_(outer), opened_(window->size()) {
        window->installEventFilter(this);
    }
    // True when the frame was known and the window has been fitted.
    bool fit() {
        const QSize frame = window_->frameGeometry().size() - window_->geometry().size();
        if (frame.isEmpty() && window_->frameGeometry() == window_->geometry()) return false;
        window_->removeEventFilter(this);
        window_->resize(outer_.size() - frame);
        window_->move(outer_.topLeft());
        deleteLater();
        return true;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::WinIdChange:
            // Sized by someone else meanwhile (the user, the program): their
            // size stands.
            if (window_->size() != opened_ || window_->isMaximized() || window_->isFullScreen()) {
                window_->removeEventFilter(this);
                deleteLater();
            } else if (window_->isVisible()) {
                fit();
            }
            break;
        default: break;
        }
        return false;
    }

private:
    QWidget* window_;
    QRect outer_;
    QSize opened_;  // the size the window opened with
};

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
    // Qt sizes the client area and places the frame's corner. Until the
    // window manager has framed the window the two coincide: the window opens
    // with the usual frame taken out of the size, so that it fits even if
    // its frame never comes, and takes its exact size once the frame is
    // known, without waiting for it here.
    window->resize(outer.marginsRemoved(kUsualFrame).size().expandedTo(QSize(1, 1)));
    window->move(outer.topLeft());
    auto* fitter = new FrameFitter(window, outer);
    window->show();
    if (window->frameGeometry() != window->geometry()) fitter->fit();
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
    // Qt's own record besides: the size without the frame, and a maximised
    // window's state with the size it had before.
    settings.setValue(QStringLiteral("%1/%2").arg(QLatin1String(kGroup), QLatin1String(kGeometry)),
                      window->saveGeometry());
    return true;
}

bool restoreStoredGeometry(QSettings& settings, QWidget* window) {
    const QByteArray stored =
        settings.value(QStringLiteral("%1/%2").arg(QLatin1String(kGroup), QLatin1String(kGeometry))).toByteArray();
    if (stored.isEmpty() || !window->restoreGeometry(stored)) return false;
    if (!window->isMaximized() && !window->isFullScreen()) {
        // Then the rule for every placement: onto a screen that can show it,
        // the frame counted as the usual one until it is known.
        const QRect outer = window->geometry().marginsAdded(kUsualFrame);
        const QRect fitted = fitOuterRect(outer, availableAreas());
        if (fitted != outer) window->setGeometry(fitted.marginsRemoved(kUsualFrame));
    }
    window->show();
    return true;
}

void restorePlacement(QWidget* window) {
    QSettings settings(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright"));
    if (restoreStoredGeometry(settings, window)) return;
    applyOuterRect(window, fitOuterRect(toPixels(readPlacement(settings), placementDpi(window)), availableAreas()));
}

void savePlacementOnClose(const QWidget* window) {
    QSettings settings(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright"));
    storeWindowPlacement(settings, window);
}

}  // namespace gw
