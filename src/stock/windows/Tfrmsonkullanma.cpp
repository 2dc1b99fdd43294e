/*
 * Collects an expiry period and a stock choice and passes them to the function given at
 * construction, which does the reading and previewing. The dates are set afresh when the window
 * opens, while the tick keeps its state between openings because nothing here resets it. The
 * window closes itself only after that function reports success.
 */
#include "stock/windows/Tfrmsonkullanma.h"
#include "core/ui/Controls.h"
#include "core/ui/DialogBorder.h"

#include "base/install/AppContext.h"
#include "base/platform/Platform.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/MovementChoice.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kv {

Tfrmsonkullanma::Tfrmsonkullanma(AppContext& app, ShowList show, QWidget* parent)
        : QDialog(parent), app_(app), show_(std::move(show))
{
    setObjectName(QStringLiteral("Tfrmsonkullanma"));
    setWindowTitle(QStringLiteral("Ürünleri Raporla"));

    auto* stok = new QGroupBox(QStringLiteral("Stok Durumu"), this);
    stokDurumu_ = new QCheckBox(QStringLiteral("Stokta kalmamış ürünleri gösterme"), stok);
    stokDurumu_->setObjectName(QStringLiteral("chk_stokdurumu"));
    (new QVBoxLayout(stok))->addWidget(stokDurumu_);
    ilk_ = datePicker(this, "dtilktarih");
    son_ = datePicker(this, "dtsontarih");
    auto* raporla = new QPushButton(QStringLiteral("Raporla"), this);
    raporla->setObjectName(QStringLiteral("Button1"));
    // Enter in a date box must not start the report.
    raporla->setAutoDefault(false);

    auto* sentence = new QHBoxLayout;
    sentence->addWidget(new QLabel(QStringLiteral("Son kullanma tarihi;"), this));
    sentence->addWidget(ilk_);
    sentence->addWidget(new QLabel(QStringLiteral("İle"), this));
    sentence->addWidget(son_);
    sentence->addWidget(new QLabel(QStringLiteral("bitecek olan ürünleri"), this));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stok);
    layout->addLayout(sentence);
    layout->addWidget(raporla, 0, Qt::AlignRight);

    connect(raporla, &QPushButton::clicked, this, &Tfrmsonkullanma::report);
    (new EntryKeys(this))->on(Qt::Key_Escape, [this] { reject(); });
    useDialogBorder(*this);
}

void Tfrmsonkullanma::showEvent(QShowEvent* event)
{
    // Restoring a minimized window also sends a show event, but a spontaneous one, and must not
    // overwrite dates already chosen.
    if (!event->spontaneous()) {
        const QDate today = app_.platform().clock.today();
        ilk_->setDate(today);
        // The period runs two years ahead; from 29 February it ends on 28 February.
        son_->setDate(today.addMonths(24));
    }
    QDialog::showEvent(event);
}

void Tfrmsonkullanma::report()
{
    // On false the window stays open with its criteria, so the user can change them and try again.
    if (show_(ilk_->date(), son_->date(), stokDurumu_->isChecked())) accept();
}

} // namespace kv
