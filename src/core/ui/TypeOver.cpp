#include "core/ui/TypeOver.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace kv {

namespace {

bool isModifierOnly(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

// A key that changes the text (typed characters, erasing, pasting, cutting), as opposed to
// one that moves the cursor or leaves the box.
bool editsText(const QKeyEvent* key)
{
    if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut)) return true;
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) return true;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

TypeOver::TypeOver(QLineEdit* box) : QObject(box), box_(box)
{
    box->installEventFilter(this);
}

TypeOver* TypeOver::on(QLineEdit* box)
{
    if (auto* existing = box->findChild<TypeOver*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    return new TypeOver(box);
}

void TypeOver::programSet()
{
    if (box_->hasFocus()) arm();
}

void TypeOver::arm()
{
    fresh_ = true;
    box_->selectAll();
}

bool TypeOver::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Back from a menu: the box is as the user left it. Back from another window (a
        // finder that put the focus here, a message): typed over unless the user has edited
        // the figure since the program put it in.
        if (reason == Qt::PopupFocusReason) break;
        if (reason == Qt::ActiveWindowFocusReason && box_->isModified()) break;
        fresh_ = true;
        if (reason == Qt::MouseFocusReason)
            focusingPress_ = true;
        else
            box_->selectAll();
        break;
    }
    case QEvent::FocusOut:
        focusingPress_ = false;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A click in a box that already has the focus places the cursor on purpose.
        if (!focusingPress_) fresh_ = false;
        break;
    case QEvent::MouseButtonRelease:
        if (focusingPress_) {
            focusingPress_ = false;
            // A drag chose what to replace; a plain click shows that the figure will be typed over.
            if (box_->hasSelectedText())
                fresh_ = false;
            else
                box_->selectAll();
        }
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!fresh_ || isModifierOnly(key->key())) break;
        fresh_ = false;
        if (editsText(key)) box_->selectAll();
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace kv
