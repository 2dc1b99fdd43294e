/*
 * Small builders and one message helper shared by the windows that add and correct products. The
 * widgets are made without a parent and get one when their layout is installed in a window.
 */
#include "stock/windows/ProductWindowParts.h"

#include "core/ui/Controls.h"
#include "core/ui/StatusClock.h"
#include "stock/products/ProductInput.h"
#include "stock/windows/ProductBoxes.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>

namespace kv {

QPushButton* productButton(const char* name, const QString& caption)
{
    return button(nullptr, name, caption);
}

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    // The stretch comes first, so the buttons gather at the right end.
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

StatusClock* productStatusBar(QBoxLayout* layout, Clock& clock)
{
    auto* bar = new QStatusBar;
    bar->setSizeGripEnabled(false);
    layout->addWidget(bar);
    return new StatusClock(bar, clock, {QStringLiteral("Kaydet-F5"), QStringLiteral("Kapat-ESC")});
}

void showProblem(MessageService& messages, const ProductProblem& problem, ProductBoxes& boxes)
{
    // The message comes first; focus moves to the box once show() returns.
    messages.show(problem.text, problem.title, problem.icon, MsgButtons::Ok);
    boxes.focus(problem.box);
}

} // namespace kv
