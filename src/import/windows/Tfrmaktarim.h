#pragma once

#include "import/ConversionReport.h"

#include <QDialog>
#include <QMutex>
#include <atomic>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kv {

class AppContext;
class Timer;
class WorkRunner;

// "Veritabanı Dönüştürme Modülü": brings the books of the old program's Access file over.
// The user picks the file, sees what it holds, converts it with a progress display and
// "İptal", and reads the summary; the program then restarts on the new data file.
class Tfrmaktarim : public QDialog {
    Q_OBJECT
public:
    // restart ends this run and starts the program again on the new data file.
    Tfrmaktarim(AppContext& app, std::function<void()> restart, QWidget* parent = nullptr);
    ~Tfrmaktarim() override;

    // Tests run the work at once, on the window thread.
    void setRunner(std::unique_ptr<WorkRunner> runner);
    bool busy() const { return busy_; }

public slots:
    void reject() override;

private:
    void chooseFile();
    void inspect();
    void convert();
    void finishConversion(const QString& staged, const import::ConversionReport& report, const QString& failure);
    void setBusy(bool busy, const QString& status);
    void showProgress();

    AppContext& app_;
    std::function<void()> restart_;
    std::unique_ptr<WorkRunner> runner_;
    std::unique_ptr<Timer> progressTimer_;
    QLineEdit* dosya_;
    QLineEdit* parola_;
    QPushButton* sec_;
    QPushButton* donustur_;
    QPushButton* iptal_;
    QPlainTextEdit* bilgi_;
    QProgressBar* ilerleme_;
    QLabel* durum_;
    bool busy_ = false;
    std::atomic<bool> cancel_ {false};
    std::atomic<qint64> done_ {0};
    std::atomic<qint64> total_ {0};
    QMutex stepLock_;
    QString step_;
};

} // namespace kv
