/*
 * Builds controls with the settings the windows share. Each one is created with the given parent,
 * which owns and deletes it, so callers must not keep the pointer beyond the parent's life.
 */
#include "core/ui/Controls.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace kv {

QDateEdit* datePicker(QWidget* parent, const char* name)
{
    auto* box = new QDateEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    box->setCalendarPopup(true);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Inside a QDialog, Qt makes push buttons auto-default, and Enter would click one.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* readOnlyBox(QWidget* parent, const char* name, BoxAlign align, BoxFocus focus)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    // The call replaces the vertical alignment too, so the centring is given again.
    if (align == BoxAlign::Right) box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (focus == BoxFocus::Skipped) box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QAction* action(QObject* parent, const char* name, const QString& text)
{
    auto* a = new QAction(text, parent);
    a->setObjectName(QLatin1String(name));
    return a;
}

} // namespace kv
