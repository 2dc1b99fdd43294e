/*
 * Lets the user pick two dates and the kinds of movement, and passes them to
 * TransactionReportWindows for a preview or an Excel sheet. Both actions read the same controls at
 * the moment of the click. The dates are set when the dialog is shown, not when it is built,
 * because the one dialog is kept and shown again.
 */
#include "reports/windows/Tfrmtariharasi.h"
#include "core/ui/Controls.h"
#include "core/ui/DialogBorder.h"

#include "base/install/AppContext.h"
#include "base/platform/Platform.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/MovementChoice.h"
#include "reports/windows/TransactionReportWindows.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kv {

Tfrmtariharasi::Tfrmtariharasi(AppContext& app, TransactionReportWindows& reports, QWidget* parent)
        : QDialog(parent), app_(app), reports_(reports)
{
    setObjectName(QStringLiteral("Tfrmtariharasi"));
    setWindowTitle(QStringLiteral("İşlem Bazında Rapor"));

    movements_ = new MovementChoice(this);
    ilk_ = datePicker(this, "dtilktarih");
    son_ = datePicker(this, "dtsontarih");
    auto* excel = new QPushButton(QStringLiteral("Excele Gönder"), this);
    excel->setObjectName(QStringLiteral("Button2"));
    auto* raporla = new QPushButton(QStringLiteral("Raporla"), this);
    raporla->setObjectName(QStringLiteral("Button1"));
    for (QPushButton* b : {excel, raporla}) b->setAutoDefault(false);

    auto* dates = new QHBoxLayout;
    dates->addWidget(ilk_);
    dates->addWidget(new QLabel(QStringLiteral("İle"), this));
    dates->addWidget(son_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(excel);
    buttons->addWidget(raporla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(movements_);
    layout->addLayout(dates);
    layout->addLayout(buttons);

    connect(raporla, &QPushButton::clicked, this, &Tfrmtariharasi::report);
    connect(excel, &QPushButton::clicked, this, &Tfrmtariharasi::toExcel);
    (new EntryKeys(this))->on(Qt::Key_Escape, [this] { reject(); });
    useDialogBorder(*this);
}

void Tfrmtariharasi::showEvent(QShowEvent* event)
{
    // Restoring a minimized window is spontaneous and keeps the dates already chosen. A show by
    // the program starts again with the past month; addMonths() clamps the day, so 31 March gives
    // the last day of February.
    if (!event->spontaneous()) {
        const QDate today = app_.platform().clock.today();
        ilk_->setDate(today.addMonths(-1));
        son_->setDate(today);
    }
    QDialog::showEvent(event);
}

void Tfrmtariharasi::report()
{
    // On false the dialog stays open with its dates, so the user can change them and try again.
    if (reports_.previewRange({ilk_->date(), son_->date()}, movements_->movements())) accept();
}

void Tfrmtariharasi::toExcel()
{
    // The result is not needed: the dialog stays open whether or not the export succeeds.
    reports_.exportRange({ilk_->date(), son_->date()}, movements_->movements());
}

} // namespace kv
