/*
 * Builds the tabs and buttons from the table in RibbonLayout and routes clicks to handlers by
 * action. Each click goes through run, which looks the handler up at that moment, so a handler can
 * be set or replaced after the buttons exist.
 */
#include "core/mainwindow/Ribbon.h"

#include "core/mainwindow/RibbonLayout.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace kv {

Ribbon::Ribbon(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("pgr_menu"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setDocumentMode(true);
    for (const RibbonPage& page : ribbonPages()) {
        auto* sheet = new QWidget(this);
        sheet->setObjectName(page.name);
        auto* row = new QHBoxLayout(sheet);
        row->setContentsMargins(6, 4, 6, 4);
        row->setSpacing(4);
        for (const RibbonButton& entry : page.buttons) {
            auto* button = new QToolButton(sheet);
            button->setObjectName(entry.name);
            button->setText(entry.caption);
            button->setIcon(buttonIcon(entry.picture, page.tile));
            button->setIconSize(QSize(IconSize, IconSize));
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setAutoRaise(true);
            button->setMinimumWidth(84);
            // setHandler lifts this, for the buttons of its action only.
            button->setEnabled(false);
            // A copy for the lambda, which outlives this pass of the loop.
            const MainAction action = entry.action;
            connect(button, &QToolButton::clicked, this, [this, action] { run(action); });
            // A multimap, because an action on two pages has two buttons. The pointers do not own;
            // Qt's parent widgets delete the buttons.
            buttons_.emplace(action, button);
            row->addWidget(button);
        }
        row->addStretch(1);
        addTab(sheet, page.caption);
    }
}

void Ribbon::setHandler(MainAction action, std::function<void()> handler)
{
    handlers_[action] = std::move(handler);
    for (QToolButton* button : buttons(action)) button->setEnabled(true);
}

bool Ribbon::hasHandler(MainAction action) const
{
    return handlers_.count(action) > 0;
}

QList<QToolButton*> Ribbon::buttons(MainAction action) const
{
    QList<QToolButton*> out;
    // An action without buttons gives an empty range and so an empty list.
    const auto [from, to] = buttons_.equal_range(action);
    for (auto it = from; it != to; ++it) out << it->second;
    return out;
}

void Ribbon::run(MainAction action)
{
    const auto it = handlers_.find(action);
    // Copied: a handler may replace itself (or close the window) while it runs.
    if (it != handlers_.end()) std::function<void()>(it->second)();
}

} // namespace kv
