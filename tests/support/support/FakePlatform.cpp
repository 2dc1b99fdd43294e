/*
 * Stands in for the platform's services so that tests run without real boxes, dialogs or waiting.
 * Tests queue answers or register handlers first; the program's calls then use them up, and
 * anything unexpected is noted as a failure while the caller gets a refusing answer. Time moves
 * only when a test or the program advances the ManualClock, which runs due callbacks on the
 * caller's thread. FakePlatform ties the services together, and its problems() gathers the
 * failures at the end.
 */
#include "support/FakePlatform.h"

#include <QDialog>
#include <QRegularExpression>
#include <algorithm>

namespace kv::test {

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
    return QStringLiteral("\"%1\" / \"%2\" / %3").arg(m.text, m.title, iconName(m.icon));
}

} // namespace

// Only text, title and icon are compared later; the buttons and default button stored here merely
// fill the struct.
void ScriptedMessages::expect(const QString& text, const QString& title, MsgIcon icon, MsgAnswer answer)
{
    expected_.push_back({ShownMessage {text, title, icon, MsgButtons::Ok, MsgAnswer::Ok}, answer});
}

void ScriptedMessages::expectMatching(const QString& pattern, const QString& title, MsgIcon icon)
{
    expected_.push_back({ShownMessage {pattern, title, icon, MsgButtons::Ok}, MsgAnswer::Ok, true});
}

// The accept flag keeps a cancelled box apart from one accepted with an empty text, since both
// store an empty value.
void ScriptedMessages::expectInput(const QString& title, std::optional<QString> answer)
{
    inputs_.push_back({title, answer.has_value(), answer.value_or(QString())});
}

// The box is recorded before it is checked, so shown() also holds the unexpected ones. A box that
// does not fit gets the refusing answer its buttons allow: Ok, No or Cancel.
MsgAnswer ScriptedMessages::show(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                                 MsgAnswer defaultButton)
{
    const ShownMessage got {text, title, icon, buttons, defaultButton};
    shown_.push_back(got);
    const MsgAnswer refuse = buttons == MsgButtons::Ok      ? MsgAnswer::Ok
                             : buttons == MsgButtons::YesNo ? MsgAnswer::No
                                                            : MsgAnswer::Cancel;
    if (expected_.empty()) {
        failures_ << QStringLiteral("unexpected message box: ") + describe(got);
        return refuse;
    }
    // The expectation is used up even if it turns out not to fit, so the next box is compared with
    // the next expectation.
    const Expected want = expected_.front();
    expected_.pop_front();
    // The pattern must cover the whole text, and its dot also matches line breaks, as message
    // texts may have several lines.
    const bool textFits = want.pattern ? QRegularExpression(QRegularExpression::anchoredPattern(want.message.text),
                                                            QRegularExpression::DotMatchesEverythingOption)
                                                 .match(text)
                                                 .hasMatch()
                                       : want.message.text == text;
    if (!textFits || want.message.title != title || want.message.icon != icon) {
        failures_ << QStringLiteral("message box differs: expected %1, got %2")
                             .arg(describe(want.message), describe(got));
        return refuse;
    }
    return want.answer;
}

// Unlike show(), a wrong title leaves the scripted answer in the queue, where it still counts as
// pending. The prompt is recorded as the box's text.
std::optional<QString> ScriptedMessages::input(const QString& title, const QString& prompt, const QString&, bool)
{
    shown_.push_back({prompt, title, MsgIcon::None, MsgButtons::OkCancel, MsgAnswer::Ok});
    if (inputs_.empty() || inputs_.front().title != title) {
        failures_ << QStringLiteral("unexpected input box: \"%1\" / \"%2\"").arg(prompt, title);
        return std::nullopt;
    }
    const ExpectedInput want = inputs_.front();
    inputs_.pop_front();
    if (!want.accept) return std::nullopt;
    return want.value;
}

QList<MsgAnswer> ScriptedMessages::defaultsOf(const QString& text) const
{
    QList<MsgAnswer> out;
    for (const ShownMessage& m : shown_)
        if (m.text == text) out << m.defaultButton;
    return out;
}

void ScriptedMessages::clear()
{
    expected_.clear();
    inputs_.clear();
    shown_.clear();
    failures_.clear();
}

namespace {
QString take(std::deque<QString>& queue)
{
    if (queue.empty()) return QString();
    QString v = queue.front();
    queue.pop_front();
    return v;
}
} // namespace

QString FakeDialogs::openFile(const QString& title, const QString&, const QString&)
{
    asked << title;
    return take(openAnswers);
}

// The filter is handed back even when the queue is empty and the dialog counts as cancelled.
QString FakeDialogs::saveFile(const QString& title, const QString&, const QString&, QString* selectedFilter)
{
    asked << title;
    if (selectedFilter) *selectedFilter = saveFilterAnswer;
    return take(saveAnswers);
}

QString FakeDialogs::openPicture(const QString& title, const QString&)
{
    asked << title;
    return take(pictureAnswers);
}

QString FakeDialogs::chooseFolder(const QString& title, const QString&)
{
    asked << title;
    return take(folderAnswers);
}

// The timer owns its state and the clock holds it only weakly, so destroying the timer ends its
// ticks. The timer refers to the clock, which must therefore outlive any call to start().
class ManualTimer final : public Timer {
public:
    ManualTimer(ManualClock& clock, std::shared_ptr<ManualClock::TimerState> state)
            : clock_(clock), state_(std::move(state))
    { }
    void start(int intervalMs) override
    {
        // At least 1 ms: with an interval of 0 the due time would never move on and advance()
        // would loop forever.
        state_->interval = std::max(intervalMs, 1);
        state_->due = clock_.elapsed_ + state_->interval;
        state_->active = true;
    }
    void stop() override { state_->active = false; }
    bool isActive() const override { return state_->active; }
    int interval() const override { return state_->interval; }

private:
    ManualClock& clock_;
    std::shared_ptr<ManualClock::TimerState> state_;
};

ManualClock::ManualClock(QDateTime start) : start_(start), now_(start) { }

std::unique_ptr<Timer> ManualClock::createTimer(std::function<void()> onTick)
{
    auto state = std::make_shared<TimerState>();
    state->onTick = std::move(onTick);
    timers_.push_back(state);
    return std::make_unique<ManualTimer>(*this, state);
}

void ManualClock::singleShot(int ms, QObject* context, std::function<void()> action)
{
    // A QPointer is null both when no context was given and when the context has been destroyed,
    // so the flag records which case it is; only the second cancels the shot.
    shots_.push_back({elapsed_ + std::max(ms, 0), QPointer<QObject>(context), context != nullptr, std::move(action)});
}

void ManualClock::wait(int ms)
{
    waited_ += ms;
    advance(ms);
}

int ManualClock::activeTimers() const
{
    int n = 0;
    for (const auto& weak : timers_)
        if (auto t = weak.lock(); t && t->active) ++n;
    return n;
}

// Picks the earliest due item again after each callback, so timers and shots started by a callback
// still fire if due by the end. From 0, advance(1000) with a 300 ms timer and a shot at 600 runs
// the timer at 300 and 600, then the shot, then the timer at 900. On a tie between a timer and a
// shot, the timer goes first.
void ManualClock::advance(qint64 ms)
{
    const qint64 end = elapsed_ + ms;
    for (;;) {
        // The earliest thing due before the end, timers and shots alike.
        qint64 next = end + 1;
        std::shared_ptr<TimerState> timer;
        for (const auto& weak : timers_)
            if (auto t = weak.lock(); t && t->active && t->due < next) {
                next = t->due;
                timer = t;
            }
        auto shot = shots_.end();
        for (auto it = shots_.begin(); it != shots_.end(); ++it)
            if (it->due < next || (it->due == next && timer == nullptr)) {
                next = it->due;
                shot = it;
                timer.reset();
            }
        if (next > end) break;
        // If a callback has already moved time past this due time, the item fires late and the
        // clock does not go back.
        elapsed_ = std::max(elapsed_, next);
        now_ = start_.addMSecs(elapsed_);
        if (shot != shots_.end()) {
            // Taken out of the list before it runs, because the action may add shots, which can
            // invalidate the iterator, or advance the clock again, which would fire this shot
            // twice.
            Shot s = std::move(*shot);
            shots_.erase(shot);
            if (!s.hasContext || s.context) s.action();
        } else if (timer) {
            // Moved on before the callback, so that a start() inside it sets the final due time
            // and a nested advance() does not repeat this tick.
            timer->due += timer->interval;
            timer->onTick();
        }
    }
    std::erase_if(timers_, [](const auto& w) { return w.expired(); });
    // A wait() inside a callback may already have moved time further on.
    elapsed_ = std::max(elapsed_, end);
    now_ = start_.addMSecs(elapsed_);
}

// A handler registered under the object name wins over one under the class name. The class name
// comes from the meta-object, so it includes the namespace. Without a handler the window counts as
// rejected.
int ScriptedModal::exec(QDialog& dialog)
{
    const QString cls = QString::fromLatin1(dialog.metaObject()->className());
    shown << cls;
    auto it = handlers_.find(dialog.objectName());
    if (it == handlers_.end()) it = handlers_.find(cls);
    if (it == handlers_.end()) {
        failures << QStringLiteral("unexpected modal window: ") + cls;
        return QDialog::Rejected;
    }
    return it->second(dialog);
}

FakePlatform::FakePlatform() : platform_ {messages, dialogs, printers, clock, launcher, sound, clipboard, modal} { }

// Pending covers messages and input boxes alike, so an input box with a wrong title can give two
// entries: its failure and the answer left over.
QStringList FakePlatform::problems() const
{
    QStringList out = messages.failures() + modal.failures;
    if (messages.pending() > 0) out << QStringLiteral("%1 scripted message(s) never shown").arg(messages.pending());
    return out;
}

} // namespace kv::test
