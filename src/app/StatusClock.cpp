/*
 * Adds a stretching status text panel and fixed-width date and time panels to a status bar, plus a
 * StatusClock, owned by the bar, that keeps the date and time panels current. The clock rearms a
 * single-shot precise timer at each tick for just past the next whole second, so the shown seconds
 * change close to when the wall clock's do. A panel's text is set only when it differs.
 */
#include "app/StatusClock.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>

namespace gw {

namespace {

QLabel* makePanel(QStatusBar* bar, const QString& name, const QString& text) {
    auto* panel = new QLabel(text, bar);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setContentsMargins(3, 0, 3, 0);
    return panel;
}

// Room for the widest text the panel can show, so the bar does not shift as
// proportional digits change.
void reserveWidth(QLabel* panel, const QString& widest) {
    const int text = panel->fontMetrics().horizontalAdvance(widest);
    const QMargins m = panel->contentsMargins();
    // Text advance, plus the left and right margins, plus the frame on both sides, plus 4 pixels
    // to spare.
    panel->setMinimumWidth(text + m.left() + m.right() + 2 * panel->frameWidth() + 4);
}

}  // namespace

QString statusDateText(const QDate& date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString statusTimeText(const QTime& time) {
    return time.toString(QStringLiteral("HH:mm:ss"));
}

StatusClock::StatusClock(QLabel* datePanel, QLabel* timePanel, QObject* parent)
    : QObject(parent), date_(datePanel), time_(timePanel), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &StatusClock::tick);
    // The first tick fills the panels at once and starts the timer.
    tick();
}

void StatusClock::showMoment(const QDateTime& now) {
    const QString date = statusDateText(now.date());
    const QString time = statusTimeText(now.time());
    if (date_->text() != date) date_->setText(date);
    if (time_->text() != time) time_->setText(time);
}

void StatusClock::tick() {
    // Example: at 12:00:00.300 the timer waits 1000 - 300 + 5 = 705 ms and fires at 12:00:01.005.
    const QDateTime now = QDateTime::currentDateTime();
    showMoment(now);
    // Aim a few milliseconds past the next whole second.
    timer_->start(1000 - now.time().msec() + 5);
}

void installStatusPanels(QStatusBar* bar) {
    QLabel* text = makePanel(bar, QStringLiteral("statusText"), QStringLiteral("Status"));
    QLabel* date = makePanel(bar, QStringLiteral("statusDate"), QString());
    QLabel* time = makePanel(bar, QStringLiteral("statusTime"), QString());

    // Sample values are formatted exactly as the clock formats them, so the width follows the
    // locale's date format.
    reserveWidth(date, statusDateText(QDate(2088, 12, 28)));
    reserveWidth(time, statusTimeText(QTime(18, 48, 58)));

    bar->addWidget(text, 1);
    bar->addPermanentWidget(date);
    bar->addPermanentWidget(time);
    // Parented to the bar, so the clock lives as long as the bar does.
    new StatusClock(date, time, bar);
}

}  // namespace gw
