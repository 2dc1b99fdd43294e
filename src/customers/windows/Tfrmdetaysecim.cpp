/*
 * Lets the user choose which debtor list to print and sends it to a preview window that is kept
 * between reports. Group names are read from the database when the dialog opens and dropped when
 * it closes, so each opening starts from current names. Pressing the report button turns the
 * controls into a choice; rows, totals, stored sums and preview then follow in that order inside
 * one guarded call.
 */
#include "customers/windows/Tfrmdetaysecim.h"
#include "core/ui/DialogBorder.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "base/report/DataFeed.h"
#include "core/report/PreviewWindow.h"
#include "core/ui/EntryKeys.h"
#include "customers/records/CustomerRecord.h"
#include "customers/report/DebtorList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kv {

Tfrmdetaysecim::Tfrmdetaysecim(AppContext& app, QWidget* parent) : QDialog(parent), app_(app)
{
    setObjectName(QStringLiteral("Tfrmdetaysecim"));
    setWindowTitle(QStringLiteral("Borçlu Listesi Yazdır"));

    tumu_ = new QRadioButton(QStringLiteral("Borçlu müşterilerin tümünü yazdır."), this);
    tumu_->setObjectName(QStringLiteral("rdbtn_tumunuyazdir"));
    tumu_->setChecked(true);
    grup_ = new QRadioButton(QStringLiteral("Gruba göre yazdır."), this);
    grup_->setObjectName(QStringLiteral("rdbtn_goreyazdir"));
    gruplar_ = new QComboBox(this);
    gruplar_->setObjectName(QStringLiteral("cmbox_ozelalan"));
    gruplar_->setEnabled(false);
    borcuOlmayanlar_ = new QCheckBox(QStringLiteral("Borcu olmayanlarıda listeye ekle"), this);
    borcuOlmayanlar_->setObjectName(QStringLiteral("chkbox_borcuolmayanlaridayazdir"));
    auto* raporla = new QPushButton(QStringLiteral("Raporla"), this);
    raporla->setObjectName(QStringLiteral("btn_raporla"));
    raporla->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tumu_);
    layout->addWidget(grup_);
    layout->addWidget(gruplar_);
    layout->addWidget(borcuOlmayanlar_);
    layout->addWidget(raporla, 0, Qt::AlignRight);

    // The group list starts disabled above because toggled is sent on a change, not for the
    // initial state; from here on it follows the radio button.
    connect(grup_, &QRadioButton::toggled, gruplar_, &QComboBox::setEnabled);
    connect(raporla, &QPushButton::clicked, this, &Tfrmdetaysecim::report);
    (new EntryKeys(this))->on(Qt::Key_Escape, [this] { reject(); });
    useDialogBorder(*this);
}

Tfrmdetaysecim::~Tfrmdetaysecim() = default;

void Tfrmdetaysecim::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        // Cleared before the read, so names do not pile up on a second opening and a failed read
        // leaves the list empty instead of stale.
        gruplar_->clear();
        guarded(app_.platform().messages, [this] { gruplar_->addItems(CustomerStore(app_.db()).groups()); });
    }
    QDialog::showEvent(event);
}

void Tfrmdetaysecim::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, such as minimising; the names stay then,
    // because the matching show event does not reload them.
    if (!event->spontaneous()) gruplar_->clear();
}

report::PreviewWindow& Tfrmdetaysecim::preview()
{
    return report::previewIn(preview_, app_.platform(), QStringLiteral("Tfrmdetay"));
}

void Tfrmdetaysecim::report()
{
    DebtorChoice choice;
    // With the other radio button ticked the group stays as DebtorChoice creates it, whatever name
    // the disabled list still shows.
    if (grup_->isChecked()) choice.group = gruplar_->currentText();
    choice.includeNonDebtors = borcuOlmayanlar_->isChecked();
    guarded(app_.platform().messages, [&] {
        const auto rows = debtorRows(app_.db(), choice);
        // Worked out from the same rows the preview receives, so the report's sums and the three
        // accessors agree with the list.
        const DebtorTotals totals = debtorTotals(*rows);
        toplamborc_ = totals.borc;
        toplamtahsilat_ = totals.tahsilat;
        bakiye_ = totals.bakiye;
        preview().preview(debtorListReport(readCompany(app_.db()), debtorCriterion(choice.group), totals), rows);
        preview().showMaximized();
    });
}

} // namespace kv
