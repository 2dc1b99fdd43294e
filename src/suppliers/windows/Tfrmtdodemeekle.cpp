/*
 * Builds the payment form, lets the user fill it from a cheque or note, and passes the typed
 * values to entries_ for saving. A pick travels from a paper button through books_ to paperPicked,
 * which fills the boxes and keeps the key of a cheque in cekKimlik_. That key goes with the next
 * new payment. It is reset in prepareNew, at the start of a correction and after a successful
 * save.
 */
#include "suppliers/windows/Tfrmtdodemeekle.h"

#include "cash/book/CashMovement.h"
#include "core/ui/AmountBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kv {

namespace {
const QString paymentMode = QStringLiteral("Ödeme");
}

Tfrmtdodemeekle::Tfrmtdodemeekle(AppContext& app, SupplierLedger& ledger, QWidget* parent)
        : LedgerEntryWindow(app, ledger, parent)
{
    setObjectName(QStringLiteral("Tfrmtdodemeekle"));
    setWindowTitle(QStringLiteral("Ödeme Ekle"));
    aciklama_ = lineBox("edt_aciklama", LedgerEntries::aciklamaLimit);
    firstBox_ = aciklama_;
    aciklama_->setMinimumWidth(300);
    miktar_ = amountBox("mnyedt_odeme");
    paraTipi_ = new QComboBox(this);
    paraTipi_->setObjectName(QStringLiteral("cmbox_paratipi"));
    paraTipi_->addItems(CashMovement::moneyTypes());
    cekEkle_ = new QPushButton(QStringLiteral("Çek Ekle"), this);
    cekEkle_->setObjectName(QStringLiteral("spbtn_cekekle"));
    senetEkle_ = new QPushButton(QStringLiteral("Senet Ekle"), this);
    senetEkle_->setObjectName(QStringLiteral("spbtn_senetekle"));
    // Neither button takes the focus or becomes the default for Enter, so a click leaves the
    // cursor in the box being edited.
    for (QPushButton* b : {cekEkle_, senetEkle_}) {
        b->setFlat(true);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(cekEkle_, &QPushButton::clicked, this, [this] {
        if (books_) books_->pickCheque(paymentMode, *this);
    });
    connect(senetEkle_, &QPushButton::clicked, this, [this] {
        if (books_) books_->pickNote(paymentMode, *this);
    });
    // Must come after both buttons exist, because it sets their enabled state.
    setPaperBooks(nullptr);

    auto* papers = new QHBoxLayout;
    papers->addWidget(cekEkle_);
    papers->addWidget(senetEkle_);
    papers->addStretch(1);
    auto* when = new QHBoxLayout;
    when->addWidget(tarih_);
    when->addWidget(saat_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tarih"), when);
    form->addRow(QStringLiteral("Açıklama"), aciklama_);
    form->addRow(QStringLiteral("Ödeme Miktarı"), miktar_);
    form->addRow(QStringLiteral("Para Tipi"), paraTipi_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(papers);
    layout->addLayout(form);
    layout->addWidget(buttonRow());

    // Each call places the second widget right after the first, so a new box has to be linked into
    // this chain at its place.
    setTabOrder(tarih_, saat_);
    setTabOrder(saat_, aciklama_);
    setTabOrder(aciklama_, miktar_);
    setTabOrder(miktar_, paraTipi_);
    setTabOrder(paraTipi_, ekle_);
    setTabOrder(ekle_, vazgec_);
}

void Tfrmtdodemeekle::setPaperBooks(PaperBooks* books)
{
    // The pointer is borrowed and not deleted here. The books must outlive this window or be
    // replaced with null first.
    books_ = books;
    cekEkle_->setEnabled(books_ != nullptr);
    senetEkle_->setEnabled(books_ != nullptr);
}

void Tfrmtdodemeekle::prepareNew()
{
    cekKimlik_ = 0;
}

int Tfrmtdodemeekle::openCorrection(const SupplierEntry& entry)
{
    cekKimlik_ = 0;
    return LedgerEntryWindow::openCorrection(entry, entry.odeme);
}

void Tfrmtdodemeekle::paperPicked(const PickedPaper& paper)
{
    aciklama_->setText(paper.aciklama);
    miktar_->setAmount(paper.tutar);
    paraTipi_->setCurrentText(paper.paraTipi);
    // A cheque with key 12 stores 12, while a note with key 12 stores 0. A note picked after a
    // cheque therefore also drops that cheque.
    cekKimlik_ = paper.kind == PickedPaper::Kind::Cheque ? paper.kimlik : 0;
}

void Tfrmtdodemeekle::save()
{
    // A correction sends 0 as the cheque key, even if a cheque was picked while it was open.
    const PaymentInput in {tarih_->date(),
                           saat_->time(),
                           aciklama_->text(),
                           miktar_->amount(),
                           paraTipi_->currentText(),
                           correcting() ? 0 : cekKimlik_,
                           miktar_->tooLarge(QStringLiteral("Ödeme Miktarı"))};
    const qint64 kimlik = entries_.savePayment(in);
    // A result of 0 keeps the picked cheque, so a second attempt still carries it.
    if (kimlik != 0) cekKimlik_ = 0;
    saved(kimlik);
}

} // namespace kv
