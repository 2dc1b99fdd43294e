#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;

namespace kv {

// A progress display for work done on the window thread that may take long: it appears
// only once the work has lasted longer than a blink, and keeps itself painted as the
// work reports. Without a total it shows that work goes on. While it shows, the program's
// windows show the wait cursor.
class SlowWorkDisplay {
public:
    static constexpr int appearAfterMs = 300;

    SlowWorkDisplay(QString title, QString text);
    ~SlowWorkDisplay();
    SlowWorkDisplay(const SlowWorkDisplay&) = delete;
    SlowWorkDisplay& operator=(const SlowWorkDisplay&) = delete;

    // Shows the display now, for work known to take a while whatever its size.
    void appear();
    void show(qint64 done, qint64 total);
    void busy() { show(0, 0); }
    bool shown() const { return dialog_ != nullptr; }

private:
    void open();

    static constexpr int steps = 1000;
    static constexpr int maxMappingMs = 500;
    QString title_;
    QString text_;
    QElapsedTimer clock_;
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace kv
