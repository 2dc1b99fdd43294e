/*
 * Gives its derived windows a fixed border, keys that move between fields, a two-column field
 * layout and a status bar whose clock follows the window's visibility. A derived class builds its
 * layout and passes it to addColumns() and addStatusBar(); showing and hiding the window then
 * starts and stops the clock.
 */
#include "core/ui/RecordWindow.h"
#include "core/ui/Controls.h"
#include "core/ui/DialogBorder.h"

#include "base/install/AppContext.h"
#include "base/platform/Platform.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/StatusClock.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QPushButton>
#include <QStatusBar>

namespace kv {

RecordWindow::RecordWindow(AppContext& app, QWidget* parent) : QDialog(parent), app_(app), keys_(new EntryKeys(this))
{
    // Enter and the arrows move on wherever the focus is: the memos take no line breaks.
    keys_->setMemosMove(true);
    useDialogBorder(*this);
}

RecordWindow::~RecordWindow() = default;

QPushButton* RecordWindow::button(const char* name, const QString& caption)
{
    return kv::button(this, name, caption);
}

void RecordWindow::addColumns(QBoxLayout* layout, QFormLayout* left, QFormLayout* right)
{
    auto* columns = new QHBoxLayout;
    for (QFormLayout* column : {left, right}) {
        auto* stack = new QVBoxLayout;
        stack->addLayout(column);
        // The stretch takes the spare height, so the shorter column's fields stay at the top
        // instead of spreading out.
        stack->addStretch(1);
        columns->addLayout(stack, 1);
        if (column == left) columns->addSpacing(12);
    }
    layout->addLayout(columns);
}

void RecordWindow::addStatusBar(QBoxLayout* layout)
{
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // The clock belongs to the bar and does not tick yet; showEvent() starts it.
    status_ = new StatusClock(bar, app_.platform().clock, {QStringLiteral("Kaydet-F5"), QStringLiteral("Kapat-ESC")});
    layout->addWidget(bar);
}

void RecordWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Stays null in a window that never called addStatusBar().
    if (status_) status_->start();
}

void RecordWindow::hideEvent(QHideEvent* event)
{
    if (status_) status_->stop();
    QDialog::hideEvent(event);
}

} // namespace kv
