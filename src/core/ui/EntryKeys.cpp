#include "ui/EntryKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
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

// The control that Enter (forward) or Up (backward) moves to, as Tab does: the inner line
// edit of a drop-down or date box hands its focus to the box itself, so it is part of the
// box and never a stop of its own.
QWidget* nextControl(QWidget* window, QWidget* from, bool forward)
{
    QWidget* test = forward ? from->nextInFocusChain() : from->previousInFocusChain();
    for (int guard = 0; test && test != from && guard < 10000; ++guard) {
        QWidget* target = deepestFocusProxy(test);
        const bool partOfBox = test != target
                               && (forward ? target->isAncestorOf(test) : test->isAncestorOf(target));
        if (target != from && !partOfBox && test->window() == window && test->isVisibleTo(window)
            && test->isEnabled() && target->isEnabled() && (target->focusPolicy() & Qt::TabFocus))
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
}

EntryKeys& EntryKeys::on(int key, std::function<void()> action)
{
    actions_[key] = std::move(action);
    return *this;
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
    if (enterMoves_ && plain && (k == Qt::Key_Return || k == Qt::Key_Enter) && (memosMove_ || !isMemo(w))) {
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
