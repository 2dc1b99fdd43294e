#pragma once

#include <QObject>
#include <functional>
#include <map>

class QWidget;

namespace kv {

// The keys of entry windows: Enter moves to the next control and is swallowed, Up and
// Down move to the previous and next control, and F-keys and Esc run the window's actions.
// Installed on a window, it sees the keys before any of its controls.
class EntryKeys : public QObject {
    Q_OBJECT
public:
    explicit EntryKeys(QWidget* window);

    // Runs action when key is pressed anywhere in the window.
    EntryKeys& on(int key, std::function<void()> action);
    // Enter / arrows stop moving focus (a window that uses them itself).
    EntryKeys& setMovesFocus(bool enter, bool arrows);
    // Controls that keep Up / Down for themselves (lists, grids, multi-line boxes are kept
    // automatically).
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
    QList<QWidget*> keepArrows_;
};

} // namespace kv
