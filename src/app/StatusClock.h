#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

class QLabel;
class QStatusBar;
class QTimer;

namespace gw {

// Date and time texts of the status bar: the locale's short date and a
// 24-hour "HH:mm:ss" time.
QString statusDateText(const QDate& date);
QString statusTimeText(const QTime& time);

// Keeps a date label and a time label current. It ticks just after every
// change of second, so the clock never lags by most of a second.
class StatusClock : public QObject {
    Q_OBJECT
public:
    StatusClock(QLabel* datePanel, QLabel* timePanel, QObject* parent);

    // Writes the panels for the given moment (the timer passes the current one).
    void showMoment(const QDateTime& now);

private:
    void tick();

    QLabel* date_;
    QLabel* time_;
    QTimer* timer_;
};

// Fills the status bar with its three panels, left to right: "Status" taking
// the free width (objectName "statusText"), the date ("statusDate") and the
// time ("statusTime"). The clock belongs to the status bar.
void installStatusPanels(QStatusBar* bar);

}  // namespace gw
