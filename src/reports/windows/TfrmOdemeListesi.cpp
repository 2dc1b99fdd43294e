#include "windows/TfrmOdemeListesi.h"

#include "app/AppContext.h"
#include "platform/Platform.h"
#include "ui/EntryKeys.h"
#include "ui/MovementChoice.h"
#include "windows/BalanceReportWindows.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kv {

TfrmOdemeListesi::TfrmOdemeListesi(AppContext& app, BalanceReportWindows& reports, QWidget* parent)
    : QDialog(parent), app_(app), reports_(reports)
{
    setObjectName(QStringLiteral("TfrmOdemeListesi"));
    setWindowTitle(QStringLiteral("Ödeme Listesi"));
    ilk_ = reportDateBox(this, "dtilktarih");
    son_ = reportDateBox(this, "dtsontarih");
    auto* raporla = new QPushButton(QStringLiteral("Raporla"), this);
    raporla->setObjectName(QStringLiteral("Button1"));
    raporla->setAutoDefault(false);
    auto* dates = new QHBoxLayout;
    dates->addWidget(ilk_);
    dates->addWidget(new QLabel(QStringLiteral("İle"), this));
    dates->addWidget(son_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addWidget(raporla, 0, Qt::AlignRight);
    connect(raporla, &QPushButton::clicked, this, &TfrmOdemeListesi::report);
    (new EntryKeys(this))->on(Qt::Key_Escape, [this] { reject(); });
}

void TfrmOdemeListesi::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        const QDate today = app_.platform().clock.today();
        ilk_->setDate(today);
        son_->setDate(today.addMonths(1));
    }
    QDialog::showEvent(event);
}

void TfrmOdemeListesi::report()
{
    if (reports_.previewPromises(ilk_->date(), son_->date())) accept();
}

} // namespace kv
