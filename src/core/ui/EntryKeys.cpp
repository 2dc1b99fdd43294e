#include "core/ui/EntryKeys.h"

#include "core/ui/DateTyping.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

namespace kv {

namespace {

QWidget* deepestFocusProxy(QWidget* w)
{
    while (w->focusProxy()) w = w->focusProxy();
    return w;
}

bool isMemo(const QWidget* w)
{
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// A new line in a memo whose Enter moves on: Shift+Enter and Ctrl+Enter.
void newLine(QWidget* memo)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(memo)) {
        if (!plain->isReadOnly()) plain->insertPlainText(QStringLiteral("\n"));
    } else if (auto* rich = qobject_cast<QTextEdit*>(memo)) {
        if (!rich->isReadOnly()) rich->insertPlainText(QStringLiteral("\n"));
    }
}

// A button that does something when pressed (not a check box or radio button, which Enter
// passes by like any box).
QAbstractButton* pushButton(QWidget* w)
{
    if (auto* b = qobject_cast<QPushButton*>(w)) return b;
    if (auto* b = qobject_cast<QToolButton*>(w)) return b;
    return nullptr;
}

// The control that Enter (forward) or Up (backward) moves to, as Tab does: the inner line
// edit of a drop-down or date box hands its focus to the box itself, so it is part of the
// box and never a stop of its own.
QWidget* nextControl(QWidget* window, QWidget* from, bool forward)
{
    QWidget* test = forward ? from->nextInFocusChain() : from->previousInFocusChain();
    for (int guard = 0; test && test != from && guard < 10000; ++guard) {
        QWidget* target = deepestFocusProxy(test);
        const bool partOfBox = test != target && (forward ? target->isAncestorOf(test) : test->isAncestorOf(target));
        if (target != from && !partOfBox && test->window() == window && test->isVisibleTo(window) &&
            test->isEnabled() && target->isEnabled() && (target->focusPolicy() & Qt::TabFocus))
            return test;
        test = forward ? test->nextInFocusChain() : test->previousInFocusChain();
    }
    return nullptr;
}

} // namespace

EntryKeys::EntryKeys(QWidget* window) : QObject(window), window_(window)
{
    // An application-wide filter sees the key before the focused control does, and also the
    // keys a compound box passes straight to its inner line edit; it acts only for keys
    // aimed at this window.
    qApp->installEventFilter(this);
    new DateTyping(window);
}

EntryKeys& EntryKeys::on(int key, std::function<void()> action)
{
    actions_[key] = std::move(action);
    return *this;
}

EntryKeys& EntryKeys::on(int key, std::function<void()> action, QAbstractButton* sameAs)
{
    sameAs->setToolTip(QStringLiteral("Kısayol: %1").arg(QKeySequence(key).toString(QKeySequence::NativeText)));
    return on(key, std::move(action));
}

EntryKeys& EntryKeys::setMovesFocus(bool enter, bool arrows)
{
    enterMoves_ = enter;
    arrowsMove_ = arrows;
    return *this;
}

EntryKeys& EntryKeys::setMemosMove(bool moves)
{
    memosMove_ = moves;
    return *this;
}

void EntryKeys::keepArrows(QWidget* control)
{
    keepArrows_ << control;
}

void EntryKeys::focusNext(bool forward)
{
    QWidget* from = QApplication::focusWidget();
    if (!from || from->window() != window_) from = window_;
    if (QWidget* next = nextControl(window_, from, forward))
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool EntryKeys::ownsArrows(QWidget* w) const
{
    for (QWidget* p = w; p && p != window_; p = p->parentWidget()) {
        if (keepArrows_.contains(p) || qobject_cast<QAbstractItemView*>(p)) return true;
        if (!memosMove_ && isMemo(p)) return true;
    }
    return false;
}

bool EntryKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != window_ || !window_->isVisible()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Each key press reaches the filter once per widget on its way; act on the focused one.
    if (w != QApplication::focusWidget() && w != window_) return false;

    const int k = key->key();
    if (auto it = actions_.find(k); it != actions_.end()) {
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        it->second();
        return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (enterMoves_ && enter && memosMove_ && isMemo(w) &&
        (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) && !(key->modifiers() & Qt::AltModifier)) {
        newLine(w);
        return true;
    }
    if (enterMoves_ && plain && enter) {
        // Enter on a focused button presses it, as the user expects of the button in sight.
        if (QAbstractButton* button = pushButton(w)) {
            if (button->isEnabled()) button->click();
            return true;
        }
    }
    if (enterMoves_ && plain && enter && (memosMove_ || !isMemo(w))) {
        focusNext(true);
        return true;
    }
    if (arrowsMove_ && plain && (k == Qt::Key_Up || k == Qt::Key_Down) && !ownsArrows(w)) {
        focusNext(k == Qt::Key_Down);
        return true;
    }
    return false;
}

} // namespace kv
