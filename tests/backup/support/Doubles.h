#pragma once

#include "backup/platform/QtServices.h"
#include "backup/platform/Services.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace sk::test {

struct ShownMessage {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgAnswer defaultButton = MsgAnswer::Ok; // the answer Enter gives
};

// Answers message boxes from a script. A box nobody expected, or one that differs from the
// script, is recorded as a failure and answered with the most careful answer (No, İptal).
class ScriptedMessages final : public MessageService {
public:
    void expect(const QString& text, const QString& title, MsgIcon icon, MsgAnswer answer = MsgAnswer::Ok,
                MsgButtons buttons = MsgButtons::Ok);
    using MessageService::show;
    MsgAnswer show(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                   MsgAnswer defaultButton) override;

    const std::vector<ShownMessage>& shown() const { return shown_; }
    QStringList failures() const { return failures_; }
    int pending() const { return static_cast<int>(expected_.size()); }

private:
    struct Expected {
        ShownMessage message;
        MsgAnswer answer;
    };
    std::deque<Expected> expected_;
    std::vector<ShownMessage> shown_;
    QStringList failures_;
};

// Open and save dialogs answered from queues; "" answers a cancelled dialog. A dialog with
// nothing queued for it is a failure.
class ScriptedDialogs final : public FileDialogs {
public:
    struct Asked {
        QString kind; // "open" or "save"
        QString title;
        QString filter;
        QString startDir;
    };
    std::deque<QString> openAnswers;
    std::deque<QString> saveAnswers;
    std::vector<Asked> asked;
    QStringList failures;

    QString openFile(const QString& title, const QString& filter, const QString& startDir) override;
    QString saveFile(const QString& title, const QString& filter, const QString& startDir) override;

private:
    QString answer(std::deque<QString>& answers, const QString& kind, const QString& title, const QString& filter,
                   const QString& startDir);
};

class FixedClock final : public Clock {
public:
    QDate date {2026, 12, 16};
    QDate today() const override { return date; }
};

// Modal windows never block: the handler runs in place of the modal loop and returns its
// result. A modal window without a handler is a failure.
class ScriptedModal final : public ModalPresenter {
public:
    std::function<int(QDialog&)> handler;
    QStringList shown; // object names
    QStringList failures;
    int exec(QDialog& dialog) override;
};

// Renames for real, except the one the test makes fail; or renames and reports that the
// folder could not be flushed afterwards.
class FailingMover final : public FileMover {
public:
    std::function<bool(const QString& from, const QString& to)> failWhen;
    std::function<bool(const QString& from, const QString& to)> notDurableWhen;
    // Called before each rename, as an observer of the folder at that instant.
    std::function<void(const QString& from, const QString& to)> before;
    QStringList renames; // "from -> to", every attempt
    durable::Moved move(const QString& from, const QString& to) override;

private:
    SystemFileMover real_;
};

// Answers key prompts from a queue; an empty optional answers a cancelled prompt. A prompt
// with nothing queued is a failure.
class ScriptedSecrets final : public SecretPrompt {
public:
    struct Asked {
        QString text;
        QString title;
    };
    std::deque<std::optional<QString>> answers;
    std::vector<Asked> asked;
    QStringList failures;
    bool ask(const QString& text, const QString& title, QString& answer) override;
};

// Keeps the remembered places in memory.
class RecordedPlaces final : public TemporaryPlaces {
public:
    QStringList folders; // "*" before a folder remembered with its subfolders
    void remember(const QString& folder, bool withSubfolders) override
    {
        folders << (withSubfolders ? QStringLiteral("*") : QString()) + folder;
    }
};

// One of each double, bundled as the windows take them.
class TestServices {
public:
    TestServices();
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    FixedClock clock;
    ScriptedModal modal;
    FailingMover mover;
    ScriptedSecrets secrets;
    RecordedPlaces places;
    Services& services() { return services_; }

    // Everything scripted was used and nothing unexpected happened; else the reasons.
    QStringList problems() const;

private:
    Services services_;
};

} // namespace sk::test
