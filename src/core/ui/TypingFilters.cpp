#include "ui/TypingFilters.h"

#include "format/TurkishText.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kv {

namespace {

// Sends the same key press again with other text, and swallows the original.
bool retype(QObject* watched, QKeyEvent* key, const QString& text)
{
    if (text == key->text()) return false;
    QKeyEvent replaced(QEvent::KeyPress, key->key(), key->modifiers(), text, key->isAutoRepeat(),
                       static_cast<ushort>(key->count()));
    QCoreApplication::sendEvent(watched, &replaced);
    return true;
}

// The replaced key passes the filters again on its way in; it must not be mapped twice.
bool retyping = false;

template <typename Map>
bool filterTyped(QObject* watched, QEvent* event, Map map)
{
    if (event->type() != QEvent::KeyPress || retyping) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    QString mapped = text;
    for (QChar& c : mapped) c = map(c);
    retyping = true;
    const bool replaced = retype(watched, key, mapped);
    retyping = false;
    return replaced;
}

} // namespace

void TurkishUpperFilter::installOn(QWidget* box)
{
    box->installEventFilter(this);
}

bool TurkishUpperFilter::eventFilter(QObject* watched, QEvent* event)
{
    return filterTyped(watched, event, [](QChar c) { return turkishUpper(c); });
}

void EmailKeyFilter::installOn(QWidget* box)
{
    box->installEventFilter(this);
}

bool EmailKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    return filterTyped(watched, event, [](QChar c) { return emailKey(c); });
}

} // namespace kv
