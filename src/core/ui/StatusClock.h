#pragma once

#include <QObject>
#include <memory>

class QLabel;
class QStatusBar;

namespace kv {

class Clock;
class Timer;

// The status bar of entry windows: fixed hints ("Kaydet-F5", "Kapat-ESC"), today's date
// and a clock that moves every second.
class StatusClock : public QObject {
    Q_OBJECT
public:
    StatusClock(QStatusBar* bar, Clock& clock, const QStringList& hints);
    ~StatusClock() override;
    void start(); // on show
    void stop(); // on hide
    void refresh();

    QLabel* dateLabel() const { return date_; }
    QLabel* timeLabel() const { return time_; }

private:
    Clock& clock_;
    QLabel* date_;
    QLabel* time_;
    std::unique_ptr<Timer> timer_;
};

} // namespace kv
