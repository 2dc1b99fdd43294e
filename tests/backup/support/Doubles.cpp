/*
 * Takes the place of the user and of the file mover in tests. The message, file dialog and key
 * prompt doubles record each call, then answer from the front of a queue. When a queue is empty
 * they note a failure and return a cautious answer, so the test runs on instead of waiting for
 * input. A test scripts the answers first, runs the code, and reads TestServices::problems() last,
 * since that also reports unused answers.
 */
#include "support/Doubles.h"

#include <QDialog>

namespace sk::test {

namespace {

QString iconName(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QStringLiteral("information");
    case MsgIcon::Warning:
        return QStringLiteral("warning");
    case MsgIcon::Error:
        return QStringLiteral("error");
    case MsgIcon::Question:
        return QStringLiteral("question");
    case MsgIcon::None:
        break;
    }
    return QStringLiteral("none");
}

QString describe(const ShownMessage& m)
{
    return QStringLiteral("\"%1\" / \"%2\" / %3 / buttons %4")
            .arg(m.text, m.title, iconName(m.icon))
            .arg(static_cast<int>(m.buttons));
}

} // namespace

// Boxes are expected in the order of these calls. No default button can be scripted, and show does
// not compare it; it can be checked through shown().
void ScriptedMessages::expect(const QString& text, const QString& title, MsgIcon icon, MsgAnswer answer,
                              MsgButtons buttons)
{
    expected_.push_back({ShownMessage {text, title, icon, buttons}, answer});
}

MsgAnswer ScriptedMessages::show(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                                 MsgAnswer defaultButton)
{
    const ShownMessage got {text, title, icon, buttons, defaultButton};
    shown_.push_back(got);
    // Ok is the sole answer an Ok box has; YesNo gives No, and the remaining button sets give
    // Cancel.
    const MsgAnswer careful = buttons == MsgButtons::Ok      ? MsgAnswer::Ok
                              : buttons == MsgButtons::YesNo ? MsgAnswer::No
                                                             : MsgAnswer::Cancel;
    if (expected_.empty()) {
        failures_ << QStringLiteral("unexpected message box: ") + describe(got);
        return careful;
    }
    const Expected want = expected_.front();
    // The entry is used up even if it turns out to differ, so one wrong box does not shift the
    // comparison of those after it.
    expected_.pop_front();
    if (want.message.text != text || want.message.title != title || want.message.icon != icon ||
        want.message.buttons != buttons) {
        failures_ << QStringLiteral("message box differs: expected %1, got %2")
                             .arg(describe(want.message), describe(got));
        return careful;
    }
    return want.answer;
}

QString ScriptedDialogs::answer(std::deque<QString>& answers, const QString& kind, const QString& title,
                                const QString& filter, const QString& startDir)
{
    asked.push_back({kind, title, filter, startDir});
    if (answers.empty()) {
        // The empty string returned here is the same answer as a cancelled dialog; the failure
        // entry tells the two apart.
        failures << QStringLiteral("unexpected %1 dialog: %2").arg(kind, title);
        return {};
    }
    const QString chosen = answers.front();
    answers.pop_front();
    return chosen;
}

QString ScriptedDialogs::openFile(const QString& title, const QString& filter, const QString& startDir)
{
    return answer(openAnswers, QStringLiteral("open"), title, filter, startDir);
}

QString ScriptedDialogs::saveFile(const QString& title, const QString& filter, const QString& startDir)
{
    return answer(saveAnswers, QStringLiteral("save"), title, filter, startDir);
}

// The name is recorded before the handler runs, so windows opened from within a handler are listed
// after their parent.
int ScriptedModal::exec(QDialog& dialog)
{
    shown << dialog.objectName();
    if (!handler) {
        failures << QStringLiteral("unexpected modal window: ") + dialog.objectName();
        return QDialog::Rejected;
    }
    return handler(dialog);
}

// The attempt is noted and before is called ahead of failWhen, so both see renames that are then
// refused. A refused rename touches no file.
durable::Moved FailingMover::move(const QString& from, const QString& to)
{
    renames << from + QStringLiteral(" -> ") + to;
    if (before) before(from, to);
    if (failWhen && failWhen(from, to)) return durable::Moved::No;
    const durable::Moved moved = real_.move(from, to);
    // Only a fully durable move is downgraded: the files have really moved, and just the report
    // changes. A real No or NotDurable passes through as it is.
    if (moved == durable::Moved::Durable && notDurableWhen && notDurableWhen(from, to))
        return durable::Moved::NotDurable;
    return moved;
}

bool ScriptedSecrets::ask(const QString& text, const QString& title, QString& answer)
{
    asked.push_back({text, title});
    if (answers.empty()) {
        failures << QStringLiteral("unexpected key prompt: ") + text;
        return false;
    }
    // Two kinds of empty meet here: an empty queue is a failure, while an empty optional in the
    // queue is a scripted cancel. Both return false and leave the caller's answer untouched.
    const std::optional<QString> given = answers.front();
    answers.pop_front();
    if (!given) return false;
    answer = *given;
    return true;
}

// services_ is declared after the doubles, so they are already constructed when it is built from
// them.
TestServices::TestServices() : services_ {messages, dialogs, clock, modal, mover, secrets, places} { }

// Meaningful once the tested code has finished: before that, answers still waiting count as
// problems. With three boxes expected and two shown, one is reported as never shown. The mover and
// the places add nothing here, so a test checks their records itself.
QStringList TestServices::problems() const
{
    QStringList all = messages.failures() + dialogs.failures + modal.failures + secrets.failures;
    if (messages.pending() > 0)
        all << QStringLiteral("%1 expected message box(es) never shown").arg(messages.pending());
    if (!dialogs.openAnswers.empty() || !dialogs.saveAnswers.empty())
        all << QStringLiteral("scripted dialog answers left unused");
    if (!secrets.answers.empty()) all << QStringLiteral("scripted key answers left unused");
    return all;
}

} // namespace sk::test
