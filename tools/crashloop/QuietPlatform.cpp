/*
 * Answers for the services a Platform needs, given with no screen, device or person, so that
 * start-up code can run unattended. The constructor builds the implementations first and then a
 * Platform over them, and the QuietPlatform owns both. Apart from the clock's tick count and a
 * timer's interval nothing is remembered: what is set, started or scheduled has no later effect.
 */
#include "QuietPlatform.h"

#include <QStringList>

namespace kv::crashloop {

namespace {

class YesMessages final : public MessageService {
public:
    using MessageService::show;
    // The suggested answer, the last parameter, is ignored.
    MsgAnswer show(const QString&, const QString&, MsgIcon, MsgButtons buttons, MsgAnswer) override
    {
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override { return std::nullopt; }
};

class NoDialogs final : public DialogService {
public:
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&, QString*) override { return {}; }
    QString openPicture(const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
};

class NoPrinters final : public PrinterService {
public:
    QStringList printers() const override { return {}; }
    bool choosePrinter(QPrinter&, QWidget*) override { return false; }
};

class StillTimer final : public Timer {
public:
    // The interval is kept for interval() alone; isActive() stays false even after this.
    void start(int ms) override { interval_ = ms; }
    void stop() override { }
    bool isActive() const override { return false; }
    int interval() const override { return interval_; }

private:
    int interval_ = 0;
};

class SteppingClock final : public Clock {
public:
    QDateTime now() const override
    {
        ++ticks_;
        // The count goes up before it is used, so the first call gives 08:00:01. 36000 seconds are
        // ten hours: call 35999 gives 17:59:59 and call 36000 is back at 08:00:00, so the date
        // never changes.
        return QDateTime(QDate(2026, 12, 16), QTime(8, 0, 0)).addSecs(ticks_ % 36000);
    }
    // The callback is dropped here and in singleShot(), so work put off to a timer never runs.
    std::unique_ptr<Timer> createTimer(std::function<void()>) override { return std::make_unique<StillTimer>(); }
    void singleShot(int, QObject*, std::function<void()>) override { }
    void wait(int) override { }

private:
    mutable qint64 ticks_ = 0;
};

class NoLauncher final : public ProgramLauncher {
public:
    bool open(const QString&) override { return false; }
    bool run(const QString&, const QStringList&) override { return false; }
};

class NoSound final : public SoundService {
public:
    void play(const QString&) override { }
};

class NoClipboard final : public ClipboardService {
public:
    void setText(const QString&) override { }
    QString text() const override { return {}; }
};

class NoModal final : public ModalPresenter {
public:
    int exec(QDialog&) override { return 0; }
};

} // namespace

struct QuietPlatform::Services {
    YesMessages messages;
    NoDialogs dialogs;
    NoPrinters printers;
    SteppingClock clock;
    NoLauncher launcher;
    NoSound sound;
    NoClipboard clipboard;
    NoModal modal;
};

QuietPlatform::QuietPlatform() : services_(std::make_unique<Services>())
{
    Services& s = *services_;
    platform_ = std::make_unique<Platform>(
            Platform {s.messages, s.dialogs, s.printers, s.clock, s.launcher, s.sound, s.clipboard, s.modal});
}

// Defaulted here because unique_ptr can delete Services only where the type is complete. platform_
// is declared last and so goes before the services it was built from.
QuietPlatform::~QuietPlatform() = default;

} // namespace kv::crashloop
