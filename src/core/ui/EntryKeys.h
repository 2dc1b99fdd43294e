#pragma once

#include <QObject>
#include <functional>
#include <map>

class QAbstractButton;
class QWidget;

namespace kv {

// The keys of entry windows: Enter moves to the next control and is swallowed (on a focused
// push button it presses the button), Up and Down move to the previous and next control, and
// F-keys and Esc run the window's actions.
// Installed on a window, it sees the keys before any of its controls, also those that a
// compound box (editable drop-down, date, time) would otherwise keep for itself.
class EntryKeys : public QObject {
    Q_OBJECT
public:
    explicit EntryKeys(QWidget* window);

    // Runs action when key is pressed anywhere in the window.
    EntryKeys& on(int key, std::function<void()> action);
    // The same, and the button that does the same says so in its tip ("Kısayol: F5").
    EntryKeys& on(int key, std::function<void()> action, QAbstractButton* sameAs);
    bool acts(int key) const { return actions_.count(key) > 0; }
    // Enter / arrows stop moving focus (a window that uses them itself).
    EntryKeys& setMovesFocus(bool enter, bool arrows);
    // Memos take no line breaks from Enter (Shift+Enter or Ctrl+Enter adds one) and give up
    // the arrows too: for windows whose keys act wherever the focus is. By default a memo
    // keeps both for its lines.
    EntryKeys& setMemosMove(bool moves);
    // Controls that keep Up / Down for themselves (lists and grids keep them always).
    void keepArrows(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ownsArrows(QWidget* w) const;
    void focusNext(bool forward);
    QWidget* window_;
    std::map<int, std::function<void()>> actions_;
    bool enterMoves_ = true;
    bool arrowsMove_ = true;
    bool memosMove_ = false;
    QList<QWidget*> keepArrows_;
};

} // namespace kv
