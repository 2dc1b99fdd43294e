/*
 * Asks for a period and hands its two dates to the ShowList callback given at construction, which
 * does the actual listing. Each time the program shows the window the dates are set afresh, and
 * the callback's result decides whether the window closes.
 */
#include "reminders/Tfrmbakimigelenler.h"

#include "app/AppContext.h"
#include "platform/Platform.h"
#include "ui/EntryKeys.h"
#include "ui/MovementChoice.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kv {

Tfrmbakimigelenler::Tfrmbakimigelenler(AppContext& app, ShowList show, QWidget* parent)
    : QDialog(parent), app_(app), show_(std::move(show))
{
    setObjectName(QStringLiteral("Tfrmbakimigelenler"));
    setWindowTitle(QStringLiteral("Bakımı Gelenler Listesi"));
    ilk_ = reportDateBox(this, "dtilktarih");
    son_ = reportDateBox(this, "dtsontarih");
    auto* raporla = new QPushButton(QStringLiteral("Raporla"), this);
    raporla->setObjectName(QStringLiteral("btn_raporla"));
    // Push buttons in a QDialog react to Enter by default; this keeps Enter in a date box from
    // starting the report.
    raporla->setAutoDefault(false);
    auto* dates = new QHBoxLayout;
    dates->addWidget(ilk_);
    dates->addWidget(new QLabel(QStringLiteral("İle"), this));
    dates->addWidget(son_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addWidget(raporla, 0, Qt::AlignRight);
    connect(raporla, &QPushButton::clicked, this, &Tfrmbakimigelenler::report);
    (new EntryKeys(this))->on(Qt::Key_Escape, [this] { reject(); });
}

void Tfrmbakimigelenler::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, such as a restore after minimising;
    // skipping them keeps the dates the user has typed.
    if (!event->spontaneous()) {
        const QDate today = app_.platform().clock.today();
        ilk_->setDate(today);
        // addMonths stays within the target month, so 31 January gives the last day of February.
        son_->setDate(today.addMonths(1));
    }
    QDialog::showEvent(event);
}

void Tfrmbakimigelenler::report()
{
    // On false the window stays open with its dates, so another period can be tried.
    if (show_(ilk_->date(), son_->date())) accept();
}

} // namespace kv
