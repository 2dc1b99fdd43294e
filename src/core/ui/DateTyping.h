#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace kv {

// Date and time boxes of a window take a typed date from its start, however they are
// reached: a click that gives such a box the focus selects its first part (the day), so that
// "18122026" typed after it reads 18.12.2026, as after Tab. Without it the click leaves the
// cursor between digits and the typed digits are refused. A click in a box that already has
// the focus picks a part as usual.
class DateTyping : public QObject {
    Q_OBJECT
public:
    explicit DateTyping(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QPointer<QWidget> clicked_; // the date box that a mouse press has just focused
};

} // namespace kv
