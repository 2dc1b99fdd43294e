/*
 * Collects one cheque from its boxes and stores it, either as a new record or over an existing
 * one. openNew and openCorrection fill the boxes and set editing_, then enter the modal loop; save
 * checks the boxes, reads them through entered and updates or adds depending on editing_. A
 * correction closes the window after a successful update, while a new cheque clears the boxes for
 * the next. Changing between received and issued refills both party boxes and the offered states,
 * so code that fills the boxes must set the kind first.
 */
#include "cheques/windows/Tfrmcekekle.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "base/report/DataFeed.h"
#include "cheques/windows/EntryBoxes.h"
#include "core/ui/AmountBox.h"
#include "core/ui/Controls.h"
#include "core/ui/TypingFilters.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kv {

Tfrmcekekle::Tfrmcekekle(AppContext& app, QWidget* parent)
        : PaperEntryWindow(app, "Tfrmcekekle", QStringLiteral("Çek Ekle"), parent)
{
    build();
    // build has already checked the received button, before this connection exists, so kindChosen
    // doesn't run and the company isn't read from the database during construction. Only the
    // received button is watched, since the two are exclusive and each change of kind toggles it
    // once.
    connect(alinan_, &QRadioButton::toggled, this, [this](bool on) { kindChosen(on); });
    connect(kaydet_, &QPushButton::clicked, this, [this] { save(); });
    connect(iptal_, &QPushButton::clicked, this, &QDialog::reject);
    finish();
}

Tfrmcekekle::~Tfrmcekekle() = default;

void Tfrmcekekle::build()
{
    auto* kind = new QGroupBox(QStringLiteral("Çek Türü"), this);
    alinan_ = new QRadioButton(QStringLiteral("Alınan Çek"), kind);
    alinan_->setObjectName(QStringLiteral("rdbtn_alinan"));
    verilen_ = new QRadioButton(QStringLiteral("Verilen Çek"), kind);
    verilen_->setObjectName(QStringLiteral("rdbtn_verilen"));
    alinan_->setChecked(true);
    auto* kindRow = new QHBoxLayout(kind);
    kindRow->addWidget(alinan_);
    kindRow->addWidget(verilen_);

    alacakli_ = entryBox(this, "edt_alacakli", 150);
    hesapSahibi_ = entryBox(this, "edt_hesapsahibi", 150);
    banka_ = entryBox(this, "edt_bankaadi", 100);
    sube_ = entryBox(this, "edt_subesi", 100);
    hesapNo_ = entryBox(this, "edt_hesapno", 50);
    iban_ = entryBox(this, "mskedt_iban", 50);
    setUpIbanBox(iban_);
    tutar_ = new AmountBox(this);
    tutar_->setObjectName(QStringLiteral("mnyedt_tutar"));
    vade_ = datePicker(this, "dtpvadetarihi");
    cekNo_ = entryBox(this, "edt_cekno", 50);
    durumu_ = new QComboBox(this);
    durumu_->setObjectName(QStringLiteral("cmbox_durumu"));
    durumu_->setEditable(true);
    // Matches the received button checked above; kindChosen replaces the offer when the kind
    // changes.
    offerStates(durumu_, Cheque::statesFor(true));
    aciklama_ = entryBox(this, "edt_aciklama", 255);
    // The IBAN box has its own set-up and the state box offers ready texts, so neither gets the
    // upper-case filter.
    auto* upper = new TurkishUpperFilter(this);
    for (QWidget* box : {static_cast<QWidget*>(alacakli_), static_cast<QWidget*>(hesapSahibi_),
                         static_cast<QWidget*>(banka_), static_cast<QWidget*>(sube_), static_cast<QWidget*>(hesapNo_),
                         static_cast<QWidget*>(cekNo_), static_cast<QWidget*>(aciklama_)})
        upper->installOn(box);

    kaydet_ = new QPushButton(QStringLiteral("Kaydet"), this);
    kaydet_->setObjectName(QStringLiteral("btn_kaydet"));
    iptal_ = new QPushButton(QStringLiteral("İptal"), this);
    iptal_->setObjectName(QStringLiteral("btn_iptal"));
    // Push buttons in a QDialog are auto-default, so Enter in a box would otherwise click one of
    // them and could save or close the window.
    for (QPushButton* b : {kaydet_, iptal_}) b->setAutoDefault(false);
    kasa_ = new QCheckBox(QStringLiteral("Kasa defterine de gelir olarak kaydetsin"), this);
    kasa_->setObjectName(QStringLiteral("chkbox_kasa"));

    auto* form = new QFormLayout;
    form->addRow(kind);
    form->addRow(QStringLiteral("Alacaklı"), alacakli_);
    form->addRow(QStringLiteral("Hesap Sahibi"), hesapSahibi_);
    auto* bank = new QHBoxLayout;
    bank->addWidget(banka_);
    bank->addWidget(sube_);
    form->addRow(QStringLiteral("Banka Adı / Şubesi"), bank);
    auto* account = new QHBoxLayout;
    account->addWidget(hesapNo_);
    account->addWidget(iban_, 2);
    form->addRow(QStringLiteral("Hesap No / İban No"), account);
    form->addRow(QStringLiteral("Tutar"), tutar_);
    form->addRow(QStringLiteral("Vade Tarihi"), vade_);
    form->addRow(QStringLiteral("Çek No"), cekNo_);
    form->addRow(QStringLiteral("Durumu"), durumu_);
    form->addRow(QStringLiteral("Açıklama"), aciklama_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(kaydet_);
    buttons->addWidget(iptal_);
    form->addRow(buttons);
    form->addRow(kasa_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    addStatusBar(layout);

    QWidget* order[] = {alinan_, verilen_, alacakli_, hesapSahibi_, banka_,    sube_,   hesapNo_, iban_,
                        tutar_,  vade_,    cekNo_,    durumu_,      aciklama_, kaydet_, iptal_,   kasa_};
    // Links neighbours pairwise, 15 calls for the 16 controls; a new control needs its place in
    // the array.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// The workshop's own company is the creditor of a received cheque and the account holder of an
// issued one. The opposite box is emptied, so whatever was typed in either party box is lost when
// the kind changes.
void Tfrmcekekle::kindChosen(bool received)
{
    const QString company = companyName();
    alacakli_->setText(received ? company : QString());
    hesapSahibi_->setText(received ? QString() : company);
    offerStates(durumu_, Cheque::statesFor(received));
}

void Tfrmcekekle::clear()
{
    // Choosing the kind again has its effects only when it changes.
    alinan_->setChecked(true);
    // Needed even though kindChosen sets the same text: when received was already chosen, no
    // toggled signal comes and the box would keep the previous creditor.
    alacakli_->setText(companyName());
    for (QLineEdit* box : {hesapSahibi_, banka_, sube_, hesapNo_, cekNo_, aciklama_}) box->clear();
    setIbanStored(iban_, QString());
    tutar_->setAmount(Money());
    vade_->setDate(app_.platform().clock.today());
}

int Tfrmcekekle::openNew()
{
    editing_ = 0;
    clear();
    return showModal();
}

int Tfrmcekekle::openCorrection(const Cheque& c)
{
    // A cheque with key 0 isn't stored, and editing_ set to 0 would make save add a new record
    // instead of changing one.
    if (c.kimlik == 0) return QDialog::Rejected;
    editing_ = c.kimlik;
    (c.isReceived() ? alinan_ : verilen_)->setChecked(true);
    // The boxes are filled after the kind because its toggle puts the company name into one party
    // box, empties the other and offers new states. In the reverse order the cheque's own values
    // would be overwritten.
    alacakli_->setText(c.alacakli);
    hesapSahibi_->setText(c.hesapSahibi);
    banka_->setText(c.bankaAdi);
    sube_->setText(c.bankaSubesi);
    hesapNo_->setText(c.hesapNo);
    setIbanStored(iban_, c.ibanNo);
    tutar_->setAmount(c.tutar);
    durumu_->setCurrentText(c.durumu);
    // A cheque without a valid date shows today, and saving the correction then stores that date.
    vade_->setDate(c.kesideTarihi.isValid() ? c.kesideTarihi : app_.platform().clock.today());
    cekNo_->setText(c.cekNo);
    aciklama_->setText(c.aciklama);
    return showModal();
}

void Tfrmcekekle::showEvent(QShowEvent* event)
{
    PaperEntryWindow::showEvent(event);
    // The window object is reused between openings, so the focus would otherwise stay where the
    // last one left it.
    alacakli_->setFocus();
}

Cheque Tfrmcekekle::entered() const
{
    // The key isn't filled in; save passes it to update separately.
    Cheque c;
    c.cekTuru = alinan_->isChecked() ? QStringLiteral("Alınan") : QStringLiteral("Verilen");
    c.alacakli = alacakli_->text();
    c.hesapSahibi = hesapSahibi_->text();
    c.bankaAdi = banka_->text();
    c.bankaSubesi = sube_->text();
    c.hesapNo = hesapNo_->text();
    c.ibanNo = ibanStored(iban_);
    c.cekNo = cekNo_->text();
    c.durumu = durumu_->currentText();
    c.aciklama = aciklama_->text();
    // An unreadable amount becomes zero here. save doesn't store that zero, because check has
    // already refused such a box.
    c.tutar = tutar_->amount().value_or(Money());
    c.kesideTarihi = vade_->date();
    return c;
}

bool Tfrmcekekle::check()
{
    // The || chain stops at the first failing box, so the user gets one message at a time, in the
    // order creditor, account holder, amount.
    if (!filled(alacakli_, QStringLiteral("Alacaklı adı boş geçilemez. Lütfen doldurunuz.")) ||
        !filled(hesapSahibi_, QStringLiteral("Hesap Sahibi boş geçilemez. Lütfen doldurunuz.")) || !amountValid(tutar_))
        return false;
    if (durumu_->currentText().trimmed().isEmpty()) {
        entryWarning(app_.platform().messages, QStringLiteral("Çekin Durumu bölümü boş geçilemez. Lütfen doldurunuz."),
                     durumu_);
        return false;
    }
    return true;
}

void Tfrmcekekle::save()
{
    if (!check()) return;
    const Cheque c = entered();
    if (editing_ != 0) {
        // Copied because editing_ is cleared before the key is reported. If the update fails, save
        // returns with editing_ still set and the window open, so the next F5 tries the same
        // cheque again.
        const qint64 kimlik = editing_;
        if (!guarded(app_.platform().messages, [&] { ChequeStore(app_.db()).update(kimlik, c); })) return;
        editing_ = 0;
        saved(kimlik);
        accept();
        return;
    }
    qint64 kimlik = 0;
    // Read only on this path: a correction doesn't touch the cash book, whatever the box shows.
    const bool withCash = kasa_->isChecked();
    if (!guarded(app_.platform().messages,
                 [&] { kimlik = ChequeStore(app_.db()).add(c, withCash, app_.platform().clock.now()); }))
        return;
    // The book refreshes and selects the new row while this window is still open. Clearing comes
    // only after a successful add, so a failed one leaves the typed values in place.
    saved(kimlik);
    clear();
    alacakli_->setFocus();
}

} // namespace kv
