/*
 * Adds the debt-specific part to the shared entry dialog: an invoice number and an optional due
 * date. The constructor creates the boxes the base class expects and lays out the window. For a
 * new entry the base calls prepareNew() to reset the extra fields; for a correction this class
 * fills them first and then hands over to the base. save() gathers all fields into a DebtInput and
 * lets the stored key decide whether the window closes.
 */
#include "suppliers/windows/Tfrmtdborcekle.h"

#include "base/format/RunFormats.h"
#include "base/install/AppContext.h"
#include "base/platform/Platform.h"
#include "core/ui/AmountBox.h"
#include "core/ui/Controls.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kv {

Tfrmtdborcekle::Tfrmtdborcekle(AppContext& app, SupplierLedger& ledger, QWidget* parent)
        : LedgerEntryWindow(app, ledger, parent)
{
    setObjectName(QStringLiteral("Tfrmtdborcekle"));
    setWindowTitle(QStringLiteral("Borç Ekle"));
    faturaNo_ = lineBox("edt_faturano", LedgerEntries::faturaNoLimit);
    aciklama_ = lineBox("edt_aciklama", LedgerEntries::aciklamaLimit);
    // The base class puts the focus here when a new entry is shown.
    firstBox_ = faturaNo_;
    aciklama_->setMinimumWidth(300);
    miktar_ = amountBox("mnyedt_borc");
    vade_ = new QCheckBox(QStringLiteral("Vade Tarihi"), this);
    vade_->setObjectName(QStringLiteral("chkbox_vade"));
    vadeTarihi_ = datePicker(this, "dtp_vadetarihi");
    connect(vade_, &QCheckBox::toggled, vadeTarihi_, &QWidget::setEnabled);

    auto* form = new QFormLayout;
    auto* when = new QHBoxLayout;
    when->addWidget(tarih_);
    when->addWidget(saat_);
    form->addRow(QStringLiteral("Tarih"), when);
    form->addRow(QStringLiteral("Fatura No"), faturaNo_);
    form->addRow(QStringLiteral("Açıklama"), aciklama_);
    form->addRow(QStringLiteral("Borç Miktarı"), miktar_);
    auto* due = new QHBoxLayout;
    due->addWidget(vade_);
    due->addWidget(vadeTarihi_);
    due->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttonRow());
    layout->addLayout(due);

    // The base constructor creates the pickers and buttons before these boxes exist, so creation
    // order would visit the buttons too early. The chain ends with the due date, which also stands
    // below the buttons.
    setTabOrder(tarih_, saat_);
    setTabOrder(saat_, faturaNo_);
    setTabOrder(faturaNo_, aciklama_);
    setTabOrder(aciklama_, miktar_);
    setTabOrder(miktar_, ekle_);
    setTabOrder(ekle_, vazgec_);
    setTabOrder(vazgec_, vade_);
    setTabOrder(vade_, vadeTarihi_);
}

void Tfrmtdborcekle::prepareNew()
{
    faturaNo_->clear();
    vade_->setChecked(false);
    // Set explicitly because unchecking a box that is already unchecked emits no toggled signal,
    // and the picker would stay enabled on the first opening.
    vadeTarihi_->setEnabled(false);
    vadeTarihi_->setDate(app_.platform().clock.today());
}

int Tfrmtdborcekle::openCorrection(const SupplierEntry& entry)
{
    faturaNo_->setText(entry.faturaNo);
    // An empty promise date means the debt has no due date, so the box is cleared and the picker
    // disabled.
    const bool due = !entry.odemeSozuTarihi.isEmpty();
    vade_->setChecked(due);
    vadeTarihi_->setEnabled(due);
    if (due) vadeTarihi_->setDate(dateFromDb(entry.odemeSozuTarihi));
    // Comes last because the call blocks until the dialog closes; fields filled after it would
    // never be seen.
    return LedgerEntryWindow::openCorrection(entry, entry.borc);
}

void Tfrmtdborcekle::save()
{
    // The values are matched by position, so their order must follow DebtInput's members. An
    // unchecked box passes a null QDate, whatever the disabled picker shows.
    const DebtInput in {tarih_->date(),
                        saat_->time(),
                        faturaNo_->text(),
                        aciklama_->text(),
                        miktar_->amount(),
                        vade_->isChecked() ? vadeTarihi_->date() : QDate(),
                        miktar_->tooLarge(QStringLiteral("Borç Miktarı"))};
    saved(entries_.saveDebt(in));
}

} // namespace kv
