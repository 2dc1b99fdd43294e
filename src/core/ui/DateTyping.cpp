#include "core/ui/DateTyping.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QLineEdit>

namespace kv {

namespace {

// The date box that w is, or whose editor w is (the box takes the focus, its editor the clicks).
QDateTimeEdit* dateBoxOf(QObject* w)
{
    if (auto* box = qobject_cast<QDateTimeEdit*>(w)) return box;
    if (!qobject_cast<QLineEdit*>(w)) return nullptr;
    return qobject_cast<QDateTimeEdit*>(w->parent());
}

} // namespace

DateTyping::DateTyping(QWidget* window) : QObject(window), window_(window)
{
    // The editor inside a date box is made by Qt: only an application-wide filter sees it.
    qApp->installEventFilter(this);
}

bool DateTyping::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        QDateTimeEdit* box = dateBoxOf(watched);
        if (box && box->window() == window_ && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            clicked_ = box;
        break;
    }
    case QEvent::FocusOut:
        if (watched == clicked_) clicked_ = nullptr;
        break;
    case QEvent::MouseButtonRelease:
        if (clicked_ && dateBoxOf(watched) == clicked_) {
            QDateTimeEdit* box = qobject_cast<QDateTimeEdit*>(clicked_.data());
            clicked_ = nullptr;
            if (box->sectionCount() > 0) {
                box->setCurrentSectionIndex(0);
                box->setSelectedSection(box->sectionAt(0));
            }
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace kv
