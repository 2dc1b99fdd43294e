#pragma once

#include "base/platform/Platform.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kv::test {

// What printing any report says when the system knows no printer.
inline const QString NoPrinterReport = QStringLiteral(
        "Bilgisayarınızda yüklü veya varsayılan yazıcı yok.\nRaporu yazdırabilmek için masaüstünün Ayarlar > "
        "Yazıcılar ekranından ya da CUPS yönetim sayfasından (http://localhost:631) gerekli ayarları yapınız.\n"
        "Raporu yazıcı olmadan da \"Kaydet\" ile PDF, Excel, RTF veya Word dosyası olarak saklayabilirsiniz.");

// One message box as the program showed it.
struct ShownMessage {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgAnswer defaultButton = MsgAnswer::Ok; // the button Enter would press
};

// Answers message and input boxes from a script. A box nobody expected is recorded as a
// failure (and answered with No/Cancel); FakePlatform::verify() reports it.
class ScriptedMessages final : public MessageService {
public:
    // The next box must have this text, title and icon; it is answered with answer.
    void expect(const QString& text, const QString& title, MsgIcon icon, MsgAnswer answer = MsgAnswer::Ok);
    // The next box's whole text must match this pattern (for texts holding a random code).
    void expectMatching(const QString& pattern, const QString& title, MsgIcon icon);
    // The next input box must have this title; nullopt answers "İptal".
    void expectInput(const QString& title, std::optional<QString> answer);

    using MessageService::show;
    MsgAnswer show(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                   MsgAnswer defaultButton) override;
    std::optional<QString> input(const QString& title, const QString& prompt, const QString& value,
                                 bool masked) override;

    const std::vector<ShownMessage>& shown() const { return shown_; }
    // The default button of every box shown with this text, in turn.
    QList<MsgAnswer> defaultsOf(const QString& text) const;
    QStringList failures() const { return failures_; }
    int pending() const { return static_cast<int>(expected_.size() + inputs_.size()); }
    void clear();

private:
    struct Expected {
        ShownMessage message;
        MsgAnswer answer;
        bool pattern = false;
    };
    struct ExpectedInput {
        QString title;
        bool accept = false;
        QString value;
    };
    std::deque<Expected> expected_;
    std::deque<ExpectedInput> inputs_;
    std::vector<ShownMessage> shown_;
    QStringList failures_;
};

// Dialogs answered from queues; an empty queue answers "cancelled" (empty string).
class FakeDialogs final : public DialogService {
public:
    std::deque<QString> openAnswers, saveAnswers, pictureAnswers, folderAnswers;
    QString saveFilterAnswer; // the filter the "user" picked in the save dialog
    QStringList asked; // titles of the dialogs shown, in order

    QString openFile(const QString& title, const QString& filter, const QString& startDir) override;
    QString saveFile(const QString& title, const QString& filter, const QString& startPath,
                     QString* selectedFilter) override;
    QString openPicture(const QString& title, const QString& startDir) override;
    QString chooseFolder(const QString& title, const QString& startDir) override;
};

class FakePrinters final : public PrinterService {
public:
    QStringList names {QStringLiteral("Test Yazıcısı")};
    bool acceptPrintDialog = false;
    int printDialogs = 0;

    QStringList printers() const override { return names; }
    bool choosePrinter(QPrinter&, QWidget*) override
    {
        ++printDialogs;
        return acceptPrintDialog;
    }
};

// A clock that stands still until the test moves it. Timers and single shots fire as
// advance() passes their due time; wait() advances the clock without blocking.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 12, 16), QTime(10, 0, 0)));

    QDateTime now() const override { return now_; }
    void set(const QDateTime& t) { now_ = t; }
    std::unique_ptr<Timer> createTimer(std::function<void()> onTick) override;
    void singleShot(int ms, QObject* context, std::function<void()> action) override;
    void wait(int ms) override;

    // Moves time on by ms, firing every timer and single shot that falls due, in order.
    void advance(qint64 ms);
    int waitedMs() const { return waited_; }
    int activeTimers() const;

    struct TimerState {
        std::function<void()> onTick;
        int interval = 0;
        qint64 due = 0;
        bool active = false;
    };

private:
    friend class ManualTimer;
    QDateTime start_;
    QDateTime now_;
    qint64 elapsed_ = 0; // ms since construction, the timers' time base
    int waited_ = 0;
    std::vector<std::weak_ptr<TimerState>> timers_;
    struct Shot {
        qint64 due;
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> action;
    };
    std::vector<Shot> shots_;
};

class FakeLauncher final : public ProgramLauncher {
public:
    QStringList opened;
    QList<QStringList> arguments; // of every program started, in the order of opened
    bool succeed = true;
    bool open(const QString& filePath) override
    {
        opened << filePath;
        arguments << QStringList();
        return succeed;
    }
    bool run(const QString& program, const QStringList& args) override
    {
        opened << program;
        arguments << args;
        return succeed;
    }
};

class FakeSound final : public SoundService {
public:
    QStringList played;
    void play(const QString& filePath) override { played << filePath; }
};

class FakeClipboard final : public ClipboardService {
public:
    QString value;
    void setText(const QString& text) override { value = text; }
    QString text() const override { return value; }
};

// Modal windows never block: a test registers what to do with a window (by its class
// name or object name) and the handler runs in place of the modal loop.
class ScriptedModal final : public ModalPresenter {
public:
    using Handler = std::function<int(QDialog&)>;
    void on(const QString& name, Handler handler) { handlers_[name] = std::move(handler); }
    int exec(QDialog& dialog) override;
    QStringList shown;
    QStringList failures;

private:
    std::map<QString, Handler> handlers_;
};

class FakePlatform {
public:
    FakePlatform();
    ScriptedMessages messages;
    FakeDialogs dialogs;
    FakePrinters printers;
    ManualClock clock;
    FakeLauncher launcher;
    FakeSound sound;
    FakeClipboard clipboard;
    ScriptedModal modal;

    Platform& platform() { return platform_; }
    // Everything scripted was used and nothing unexpected happened; else the reasons.
    QStringList problems() const;

private:
    Platform platform_;
};

} // namespace kv::test
