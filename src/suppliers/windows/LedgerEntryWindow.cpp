/*
 * Provides the shared frame of the ledger entry dialogs: common pickers and buttons, the two ways
 * of opening, and the reset after closing. A derived window builds its own boxes and supplies
 * prepareNew() and save(). Both openings fill the boxes first and then block in showModal(), which
 * puts the window back into add mode on return. save() in the derived class reports its result
 * through saved(), which decides whether the dialog closes.
 */
#include "suppliers/windows/LedgerEntryWindow.h"
#include "core/ui/Controls.h"
#include "core/ui/DialogBorder.h"

#include "base/format/RunFormats.h"
#include "base/install/AppContext.h"
#include "base/platform/Platform.h"
#include "core/ui/AmountBox.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/TypingFilters.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace kv {

// Leaves aciklama_, miktar_ and firstBox_ null. The derived constructor must create the first two
// before either opening function runs, since both use them unchecked.
LedgerEntryWindow::LedgerEntryWindow(AppContext& app, SupplierLedger& ledger, QWidget* parent)
        : QDialog(parent), app_(app), ledger_(ledger), entries_(app, ledger)
{
    tarih_ = datePicker(this, "dtp_tarih");
    saat_ = new QTimeEdit(this);
    saat_->setObjectName(QStringLiteral("dtp_saat"));
    saat_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    ekle_ = new QPushButton(QStringLiteral("Ekle"), this);
    ekle_->setObjectName(QStringLiteral("btn_ekle"));
    vazgec_ = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgec_->setObjectName(QStringLiteral("btn_vazgec"));
    // Without this, Enter in a text box could press one of these buttons, because QDialog treats
    // auto-default buttons as candidates for that key.
    for (QPushButton* b : {ekle_, vazgec_}) b->setAutoDefault(false);
    connect(ekle_, &QPushButton::clicked, this, [this] { save(); });
    connect(vazgec_, &QPushButton::clicked, this, &QDialog::reject);
    (new EntryKeys(this))
            ->on(
                    Qt::Key_F5, [this] { save(); }, ekle_)
            .on(Qt::Key_Escape, [this] { reject(); });
    useDialogBorder(*this);
}

QLineEdit* LedgerEntryWindow::lineBox(const char* name, int maxLength)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(maxLength);
    (new TurkishUpperFilter(box))->installOn(box);
    return box;
}

AmountBox* LedgerEntryWindow::amountBox(const char* name)
{
    auto* box = new AmountBox(this);
    box->setObjectName(QLatin1String(name));
    return box;
}

QWidget* LedgerEntryWindow::buttonRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(ekle_);
    layout->addWidget(vazgec_);
    return row;
}

int LedgerEntryWindow::openNew()
{
    // Drops a correction still pending in the ledger, so that the new entry cannot be taken for a
    // change to an old one.
    ledger_.finishCorrection();
    correcting_ = false;
    ekle_->setText(QStringLiteral("Ekle"));
    const QDateTime now = app_.platform().clock.now();
    tarih_->setDate(now.date());
    saat_->setTime(now.time());
    aciklama_->clear();
    miktar_->setAmount(Money());
    prepareNew();
    return showModal();
}

int LedgerEntryWindow::openCorrection(const SupplierEntry& entry, Money amount)
{
    correcting_ = true;
    ekle_->setText(QStringLiteral("Kaydet"));
    tarih_->setDate(dateFromDb(entry.tarih));
    // The single-letter format reads times stored without leading zeros: "9:5:0" becomes 09:05:00.
    if (!entry.saat.isEmpty()) saat_->setTime(QTime::fromString(entry.saat, QStringLiteral("H:m:s")));
    aciklama_->setText(entry.aciklama);
    miktar_->setAmount(amount);
    return showModal();
}

void LedgerEntryWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // correcting_ has to be set before the window is shown, because it is read here to choose the
    // focus.
    if (!correcting_ && firstBox_) firstBox_->setFocus();
}

int LedgerEntryWindow::showModal()
{
    const int result = app_.platform().modal.exec(*this);
    // However the window closed, the next opening starts in add mode.
    ledger_.finishCorrection();
    correcting_ = false;
    ekle_->setText(QStringLiteral("Ekle"));
    return result;
}

void LedgerEntryWindow::saved(qint64 kimlik)
{
    // A key of 0 means nothing was stored, so the dialog stays open with the typed values.
    if (kimlik != 0) accept();
}

} // namespace kv
