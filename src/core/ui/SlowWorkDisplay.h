#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;

namespace kv {

// A progress display for work done on the window thread that may take long: it appears
// only once the work has lasted longer than a blink, and keeps itself painted as the
// work reports. Without a total it shows that work goes on.
class SlowWorkDisplay {
public:
    static constexpr int appearAfterMs = 300;

    SlowWorkDisplay(QString title, QString text);
    ~SlowWorkDisplay();
    SlowWorkDisplay(const SlowWorkDisplay&) = delete;
    SlowWorkDisplay& operator=(const SlowWorkDisplay&) = delete;

    void show(qint64 done, qint64 total);
    void busy() { show(0, 0); }
    bool shown() const { return dialog_ != nullptr; }

private:
    static constexpr int steps = 1000;
    QString title_;
    QString text_;
    QElapsedTimer clock_;
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace kv
