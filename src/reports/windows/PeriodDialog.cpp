/*
 * Asks for a start and an end date and passes them to a callback supplied by the creator. Showing
 * the dialog sets default dates, the button runs the callback, and the callback's result decides
 * whether the dialog closes.
 */
#include "reports/windows/PeriodDialog.h"
#include "core/ui/Controls.h"
#include "core/ui/DialogBorder.h"

#include "base/install/AppContext.h"
#include "base/platform/Platform.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/MovementChoice.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kv {

PeriodDialog::PeriodDialog(AppContext& app, const QString& name, const QString& title, const char* buttonName,
                           ShowReport show, QWidget* parent)
        : QDialog(parent), app_(app), show_(std::move(show))
{
    setObjectName(name);
    setWindowTitle(title);
    ilk_ = datePicker(this, "dtilktarih");
    son_ = datePicker(this, "dtsontarih");
    auto* raporla = new QPushButton(QStringLiteral("Raporla"), this);
    raporla->setObjectName(QLatin1String(buttonName));
    // Otherwise QDialog would let Enter in a date field press this button.
    raporla->setAutoDefault(false);
    auto* dates = new QHBoxLayout;
    dates->addWidget(ilk_);
    dates->addWidget(new QLabel(QStringLiteral("İle"), this));
    dates->addWidget(son_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addWidget(raporla, 0, Qt::AlignRight);
    connect(raporla, &QPushButton::clicked, this, &PeriodDialog::report);
    (new EntryKeys(this))->on(Qt::Key_Escape, [this] { reject(); });
    useDialogBorder(*this);
}

void PeriodDialog::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, such as a restore after minimising, and must
    // not overwrite dates already chosen.
    if (!event->spontaneous()) {
        const QDate today = app_.platform().clock.today();
        ilk_->setDate(today);
        // addMonths falls back to the last day of a shorter month: 31 January gives 28 or 29
        // February.
        son_->setDate(today.addMonths(1));
    }
    QDialog::showEvent(event);
}

void PeriodDialog::report()
{
    // On false the dialog stays open with its dates, ready for another try.
    if (show_(ilk_->date(), son_->date())) accept();
}

} // namespace kv
