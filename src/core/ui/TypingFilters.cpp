#include "core/ui/TypingFilters.h"

#include "base/format/TurkishText.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

namespace kv {

namespace {

using CharMap = QChar (*)(QChar);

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

bool filterTyped(QObject* watched, QEvent* event, CharMap map)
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

const char* const hookedProperty = "kvArrivingTextMapped";

bool hookOnce(QObject* box)
{
    if (box->property(hookedProperty).toBool()) return false;
    box->setProperty(hookedProperty, true);
    return true;
}

// A line box reports every edit of the user (paste, drop, input method, undo) as
// textEdited, and never the program's own setText: map what arrived, keep the cursor.
void mapEdits(QLineEdit* line, CharMap map)
{
    if (!hookOnce(line)) return;
    QObject::connect(line, &QLineEdit::textEdited, line, [line, map](const QString& text) {
        QString mapped = text;
        for (QChar& c : mapped) c = map(c);
        if (mapped == text) return;
        const int cursor = line->cursorPosition();
        line->setText(mapped);
        line->setCursorPosition(cursor);
    });
}

// A memo does not tell the user's edits from the program's, so the events by which text
// arrives from the user (a paste key, the context menu, a drop, a middle click, an input
// method) open a window in which every change is mapped; it closes once the event is done.
class MemoMapper final : public QObject {
public:
    MemoMapper(QWidget* memo, QTextDocument* document, CharMap map)
            : QObject(memo), memo_(memo), document_(document), map_(map)
    {
        memo->installEventFilter(this);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(memo)) area->viewport()->installEventFilter(this);
        connect(document, &QTextDocument::contentsChange, this, [this](int, int, int added) {
            if (open_ > 0 && !mapping_ && added > 0) pending_ = true;
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::ContextMenu:
        case QEvent::MouseButtonRelease:
            ++open_;
            // Queued: runs once the memo has handled the event (and any menu it opened).
            QMetaObject::invokeMethod(
                    this, [this] { close(); }, Qt::QueuedConnection);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void close()
    {
        if (open_ > 0) --open_;
        if (!pending_) return;
        pending_ = false;
        mapAll();
    }

    void mapAll()
    {
        if (!memo_ || memo_->property("readOnly").toBool()) return;
        mapping_ = true;
        QTextCursor cursor(document_);
        cursor.beginEditBlock();
        const QString text = document_->toPlainText();
        for (int i = 0; i < text.size(); ++i) {
            const QChar mapped = map_(text[i]);
            if (mapped == text[i]) continue;
            cursor.setPosition(i);
            cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
            cursor.insertText(QString(mapped));
        }
        cursor.endEditBlock();
        mapping_ = false;
    }

    QPointer<QWidget> memo_;
    QTextDocument* document_;
    CharMap map_;
    int open_ = 0;
    bool pending_ = false;
    bool mapping_ = false;
};

void mapArrivingText(QWidget* box, CharMap map)
{
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        mapEdits(line, map);
    } else if (auto* combo = qobject_cast<QComboBox*>(box)) {
        if (combo->lineEdit()) mapEdits(combo->lineEdit(), map);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) {
        if (hookOnce(memo)) new MemoMapper(memo, memo->document(), map);
    } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
        if (hookOnce(rich)) new MemoMapper(rich, rich->document(), map);
    }
}

QChar upperChar(QChar c)
{
    return turkishUpper(c);
}

} // namespace

void TurkishUpperFilter::installOn(QWidget* box)
{
    box->installEventFilter(this);
    mapArrivingText(box, &upperChar);
}

bool TurkishUpperFilter::eventFilter(QObject* watched, QEvent* event)
{
    return filterTyped(watched, event, &upperChar);
}

void EmailKeyFilter::installOn(QWidget* box)
{
    // Typed keys only: the mapping is not idempotent (a typed "Ş" shows as "ş", a typed "ş"
    // as "s"), so text already in the box must not pass it again.
    box->installEventFilter(this);
}

bool EmailKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    return filterTyped(watched, event, &emailKey);
}

} // namespace kv
