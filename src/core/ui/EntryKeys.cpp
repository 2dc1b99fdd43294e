#include "ui/EntryKeys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace kv {

EntryKeys::EntryKeys(QWidget* window) : QObject(window), window_(window)
{
    // An application-wide filter sees the key before the focused control does; it acts only
    // for keys aimed at this window.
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

void EntryKeys::keepArrows(QWidget* control)
{
    keepArrows_ << control;
}

void EntryKeys::focusNext(bool forward)
{
    QWidget* from = QApplication::focusWidget();
    if (!from || from->window() != window_) from = window_;
    QWidget* next = forward ? from->nextInFocusChain() : from->previousInFocusChain();
    // Skip what cannot take focus by keyboard, within this window.
    for (int guard = 0; next && next != from && guard < 1000; ++guard) {
        if (next->window() == window_ && next->isVisibleTo(window_) && next->isEnabled()
            && (next->focusPolicy() & Qt::TabFocus))
            break;
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    }
    if (next && next != from) next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool EntryKeys::ownsArrows(QWidget* w) const
{
    for (QWidget* p = w; p && p != window_; p = p->parentWidget()) {
        if (keepArrows_.contains(p)) return true;
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QPlainTextEdit*>(p)
            || qobject_cast<QTextEdit*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return true;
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
    if (enterMoves_ && (k == Qt::Key_Return || k == Qt::Key_Enter)
        && !qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QTextEdit*>(w)) {
        focusNext(true);
        return true;
    }
    if (arrowsMove_ && (k == Qt::Key_Up || k == Qt::Key_Down) && !ownsArrows(w)) {
        if (k == Qt::Key_Down) focusNext(true);
        else focusNext(false);
        return true;
    }
    return false;
}

} // namespace kv
