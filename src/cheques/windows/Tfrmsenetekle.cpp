/*
 * Lets the user enter a promissory note and hands it to the store as one new note, as a series, or
 * as a change to an existing one. The constructor builds the boxes and then connects the signals;
 * openNew() or openCorrection() fills the boxes and runs the window modally, and save() checks
 * them, gathers them through entered() and passes the result to NoteStore. editing_ ties these
 * steps together: 0 means a new note, any other value is the key of the note being changed. The
 * finders are functions set from outside, whose choice comes back through fillDebtor() or
 * fillCreditor().
 */
#include "cheques/windows/Tfrmsenetekle.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "base/report/DataFeed.h"
#include "cheques/windows/EntryBoxes.h"
#include "core/ui/AmountBox.h"
#include "core/ui/Controls.h"
#include "core/ui/TypingFilters.h"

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
#include <QSpinBox>
#include <QVBoxLayout>

namespace kv {

namespace {

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

} // namespace

Tfrmsenetekle::Tfrmsenetekle(AppContext& app, QWidget* parent)
        : PaperEntryWindow(app, "Tfrmsenetekle", QStringLiteral("Senet Ekle"), parent)
{
    // The widgets must exist before they are connected. The setChecked() calls inside build() also
    // run before any slot is attached, so they trigger neither kindChosen() nor personChosen().
    build();
    // Watching one button of the pair is enough: radio buttons with the same parent exclude each
    // other, so choosing verilen_ switches alinan_ off and calls kindChosen(false). The same holds
    // for sahis_ and firma_ below.
    connect(alinan_, &QRadioButton::toggled, this, [this](bool on) { kindChosen(on); });
    connect(sahis_, &QRadioButton::toggled, this, [this](bool on) { personChosen(on); });
    connect(coklu_, &QCheckBox::toggled, adet_, &QWidget::setEnabled);
    // The finders are looked up at the click, so one set after construction is used too. The test
    // matters because calling an empty std::function throws.
    connect(listedenBul_, &QPushButton::clicked, this, [this] {
        if (alinan_->isChecked() && debtorFinder_) debtorFinder_();
        if (verilen_->isChecked() && creditorFinder_) creditorFinder_();
    });
    connect(kaydet_, &QPushButton::clicked, this, [this] { save(); });
    connect(iptal_, &QPushButton::clicked, this, &QDialog::reject);
    finish();
}

Tfrmsenetekle::~Tfrmsenetekle() = default;

void Tfrmsenetekle::build()
{
    auto* kind = new QGroupBox(QStringLiteral("Senet Türü"), this);
    alinan_ = radio(kind, "rdbtn_alinan", QStringLiteral("Alınan Senet"));
    verilen_ = radio(kind, "rdbtn_verilen", QStringLiteral("Verilen Senet"));
    alinan_->setChecked(true);
    listedenBul_ = new QPushButton(QStringLiteral("Listeden Bul"), kind);
    listedenBul_->setObjectName(QStringLiteral("btn_listedenbul"));
    listedenBul_->setFlat(true);
    listedenBul_->setAutoDefault(false);
    auto* kindRow = new QHBoxLayout(kind);
    kindRow->addWidget(alinan_);
    kindRow->addWidget(verilen_);
    kindRow->addWidget(listedenBul_);

    alacakli_ = entryBox(this, "edt_alacakli", 150);

    auto* debtor = new QGroupBox(QStringLiteral("Borçlu"), this);
    firma_ = radio(debtor, "rdbtn_firma", QStringLiteral("Firma"));
    sahis_ = radio(debtor, "rdbtn_sahis", QStringLiteral("Şahıs"));
    sahis_->setChecked(true);
    borclu_ = entryBox(debtor, "edt_borcluadi", 150);
    adres_ = entryBox(debtor, "edt_adres", 255);
    tc_ = entryBox(debtor, "edt_tcno", 15);
    vergiD_ = entryBox(debtor, "edt_vergid", 100);
    vergiN_ = entryBox(debtor, "edt_vergin", 50);
    // Disabled by hand to match the person chosen above, since personChosen() is not connected
    // yet.
    vergiD_->setEnabled(false);
    vergiN_->setEnabled(false);
    auto* debtorForm = new QFormLayout(debtor);
    auto* person = new QHBoxLayout;
    person->addWidget(firma_);
    person->addWidget(sahis_);
    person->addStretch();
    debtorForm->addRow(person);
    debtorForm->addRow(QStringLiteral("Adı"), borclu_);
    debtorForm->addRow(QStringLiteral("Adres"), adres_);
    debtorForm->addRow(QStringLiteral("T.C. No"), tc_);
    debtorForm->addRow(QStringLiteral("Vergi D."), vergiD_);
    debtorForm->addRow(QStringLiteral("Vergi N."), vergiN_);

    tutar_ = new AmountBox(this);
    tutar_->setObjectName(QStringLiteral("mnyedt_tutar"));
    durumu_ = new QComboBox(this);
    durumu_->setObjectName(QStringLiteral("cmbox_durumu"));
    durumu_->setEditable(true);
    // The box is editable, so a state outside this list can be typed as well; check() only insists
    // that it is not blank.
    offerStates(durumu_, Note::states());
    cep_ = entryBox(this, "edt_cep", 15);
    odemeGunu_ = datePicker(this, "dtpodemegunu");
    duzenleme_ = datePicker(this, "dtpduzenlemetarihi");
    senetNo_ = entryBox(this, "edt_senetno", 20);
    mahkeme_ = entryBox(this, "edt_mahkeme", 100);
    kefil_ = entryBox(this, "edt_kefil", 150);
    kefilTc_ = entryBox(this, "edt_kefiltc", 15);
    coklu_ = new QCheckBox(QStringLiteral("Çoklu Senet"), this);
    coklu_->setObjectName(QStringLiteral("chkbox_coklusenet"));
    adet_ = new QSpinBox(this);
    adet_->setObjectName(QStringLiteral("spnedt_adet"));
    // A series has from 2 to 100 notes; the box opens only while coklu_ is checked.
    adet_->setRange(2, 100);
    adet_->setValue(2);
    adet_->setEnabled(false);
    auto* upper = new TurkishUpperFilter(this);
    // cep_ and senetNo_ are not in this list, so the filter is not installed on them.
    for (QLineEdit* box : {alacakli_, borclu_, adres_, tc_, vergiD_, vergiN_, mahkeme_, kefil_, kefilTc_})
        upper->installOn(box);

    kaydet_ = new QPushButton(QStringLiteral("Kaydet"), this);
    kaydet_->setObjectName(QStringLiteral("btn_kaydet"));
    iptal_ = new QPushButton(QStringLiteral("İptal"), this);
    iptal_->setObjectName(QStringLiteral("btn_iptal"));
    // Push buttons in a QDialog are auto-default, so Enter pressed in a box could otherwise save
    // or close the window.
    for (QPushButton* b : {kaydet_, iptal_}) b->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(kind);
    form->addRow(QStringLiteral("Alacaklı"), alacakli_);
    form->addRow(debtor);
    form->addRow(QStringLiteral("Tutar"), tutar_);
    form->addRow(QStringLiteral("Durumu"), durumu_);
    form->addRow(QStringLiteral("Cep"), cep_);
    form->addRow(QStringLiteral("Ödeme Günü"), odemeGunu_);
    form->addRow(QStringLiteral("Düzenleme Tarihi"), duzenleme_);
    form->addRow(QStringLiteral("Senet No"), senetNo_);
    form->addRow(QStringLiteral("Mahkeme"), mahkeme_);
    form->addRow(QStringLiteral("Kefil"), kefil_);
    form->addRow(QStringLiteral("Kefil T.C. No"), kefilTc_);
    auto* series = new QHBoxLayout;
    series->addWidget(coklu_);
    series->addWidget(adet_);
    series->addStretch();
    form->addRow(series);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(kaydet_);
    buttons->addWidget(iptal_);
    form->addRow(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    addStatusBar(layout);

    QWidget* order[] = {alinan_,  verilen_, listedenBul_, alacakli_, firma_,  sahis_, borclu_,    adres_,
                        tc_,      vergiD_,  vergiN_,      tutar_,    durumu_, cep_,   odemeGunu_, duzenleme_,
                        senetNo_, mahkeme_, kefil_,       kefilTc_,  coklu_,  adet_,  kaydet_,    iptal_};
    // Each call links one pair, so the whole chain follows the array. A new input has to be added
    // there to take its place in the tab order.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    updateFinderButton();
}

void Tfrmsenetekle::setDebtorFinder(std::function<void()> finder)
{
    debtorFinder_ = std::move(finder);
    updateFinderButton();
}

void Tfrmsenetekle::setCreditorFinder(std::function<void()> finder)
{
    creditorFinder_ = std::move(finder);
    updateFinderButton();
}

// Received notes take their debtor from the customers, issued ones their creditor from the
// suppliers.
void Tfrmsenetekle::updateFinderButton()
{
    // Only the finder of the chosen kind counts, so this has to run again after a change of kind
    // and after either finder is set.
    listedenBul_->setEnabled(alinan_->isChecked() ? debtorFinder_ != nullptr : creditorFinder_ != nullptr);
}

void Tfrmsenetekle::fillCreditor(const QString& name)
{
    // Keeps the start of a name that is longer than the box allows.
    alacakli_->setText(name.left(alacakli_->maxLength()));
    firma_->setFocus();
}

// Fills only what NoteParty carries: the identity and tax numbers and the choice between person
// and firm stay as they are. The focus then moves on to the amount, the next thing to enter.
void Tfrmsenetekle::fillDebtor(const NoteParty& debtor)
{
    borclu_->setText(debtor.adi.left(borclu_->maxLength()));
    adres_->setText(debtor.adres.left(adres_->maxLength()));
    cep_->setText(debtor.cep.left(cep_->maxLength()));
    tutar_->setFocus();
}

// Puts the company on its side of the note and empties the other: a received note gets it as
// creditor with a person as debtor, an issued one gets it as debtor and firm. Names typed before
// the switch are lost, so code that fills in names must choose the kind first.
void Tfrmsenetekle::kindChosen(bool received)
{
    const QString company = companyName();
    (received ? sahis_ : firma_)->setChecked(true);
    alacakli_->setText(received ? company : QString());
    borclu_->setText(received ? QString() : company);
    (received ? borclu_ : alacakli_)->setFocus();
    updateFinderButton();
}

// Opens the boxes that fit the debtor and clears those it closes, so that a number typed for the
// other sort of debtor is not saved along with the note.
void Tfrmsenetekle::personChosen(bool person)
{
    tc_->setEnabled(person);
    vergiD_->setEnabled(!person);
    vergiN_->setEnabled(!person);
    if (person) {
        vergiD_->clear();
        vergiN_->clear();
    } else {
        tc_->clear();
    }
}

// Empties the entries for the next note. The kind, the person or firm choice, the state, the
// series check box and its count are left alone, so they carry over.
void Tfrmsenetekle::clear()
{
    // The workshop's side follows the kind: the creditor of a received note, the debtor of
    // an issued one.
    const bool received = alinan_->isChecked();
    const QString company = companyName();
    alacakli_->setText(received ? company : QString());
    borclu_->setText(received ? QString() : company);
    for (QLineEdit* box : {adres_, tc_, vergiD_, vergiN_, cep_, senetNo_, mahkeme_, kefil_, kefilTc_}) box->clear();
    tutar_->setAmount(Money());
    const QDate today = app_.platform().clock.today();
    odemeGunu_->setDate(today);
    duzenleme_->setDate(today);
    (received ? borclu_ : alacakli_)->setFocus();
}

int Tfrmsenetekle::openNew()
{
    // Has to be 0 before the window opens, or save() would update the note with the earlier key
    // instead of adding one.
    editing_ = 0;
    clear();
    return showModalAndClear();
}

int Tfrmsenetekle::openCorrection(const Note& n)
{
    // Key 0 stands for no note here, so the window does not open and the caller gets the same
    // result as after a cancel.
    if (n.kimlik == 0) return QDialog::Rejected;
    editing_ = n.kimlik;
    (n.isReceived() ? alinan_ : verilen_)->setChecked(true);
    // The names come after the kind, because a change of kind runs kindChosen(), which writes both
    // name boxes and would replace the note's own.
    alacakli_->setText(n.alacakli);
    borclu_->setText(n.borcluAdi);
    adres_->setText(n.borcluAdresi);
    tc_->setText(n.borcluTc);
    vergiD_->setText(n.borcluVergiD);
    vergiN_->setText(n.borcluVergiN);
    tutar_->setAmount(n.tutar);
    durumu_->setCurrentText(n.durumu);
    cep_->setText(n.cep);
    const QDate today = app_.platform().clock.today();
    // QDateEdit ignores an invalid date and would go on showing the previous one, so a note
    // without a date gets today.
    odemeGunu_->setDate(n.odemeTarihi.isValid() ? n.odemeTarihi : today);
    duzenleme_->setDate(n.duzenlemeTarihi.isValid() ? n.duzenlemeTarihi : today);
    senetNo_->setText(n.senetNo);
    mahkeme_->setText(n.mahkeme);
    kefil_->setText(n.kefilAdi);
    kefilTc_->setText(n.kefilTc);
    return showModalAndClear();
}

// The window clears itself whenever it closes.
int Tfrmsenetekle::showModalAndClear()
{
    // The result is kept across clear(), so the caller still learns whether the window was
    // accepted or rejected.
    const int result = showModal();
    clear();
    return result;
}

// Takes the boxes as they stand, without checking them. The key is not filled in; save() passes it
// to update() separately.
Note Tfrmsenetekle::entered() const
{
    Note n;
    n.senetTuru = alinan_->isChecked() ? QStringLiteral("Alınan") : QStringLiteral("Verilen");
    n.alacakli = alacakli_->text();
    n.borcluAdi = borclu_->text();
    n.borcluAdresi = adres_->text();
    n.borcluTc = tc_->text();
    n.borcluVergiD = vergiD_->text();
    n.borcluVergiN = vergiN_->text();
    // An amount that cannot be read becomes Money() here; save() gets this far only after
    // amountValid() has passed.
    n.tutar = tutar_->amount().value_or(Money());
    n.odemeTarihi = odemeGunu_->date();
    n.durumu = durumu_->currentText();
    n.duzenlemeTarihi = duzenleme_->date();
    n.senetNo = senetNo_->text();
    n.mahkeme = mahkeme_->text();
    n.kefilAdi = kefil_->text();
    n.kefilTc = kefilTc_->text();
    n.cep = cep_->text();
    return n;
}

// Tests creditor, debtor, amount and state in that order and stops at the first that fails, so the
// later ones are not looked at until it is corrected.
bool Tfrmsenetekle::check()
{
    if (!filled(alacakli_, QStringLiteral("Alacaklı adı boş geçilemez. Lütfen doldurunuz.")) ||
        !filled(borclu_, QStringLiteral("Borçlu adı boş geçilemez. Lütfen doldurunuz.")) || !amountValid(tutar_))
        return false;
    // Trimmed first, so a state made only of spaces counts as blank.
    if (durumu_->currentText().trimmed().isEmpty()) {
        entryWarning(app_.platform().messages, QStringLiteral("Senet Durumu boş geçilemez. Lütfen doldurunuz."),
                     durumu_);
        return false;
    }
    return true;
}

// Takes one of three paths: change, series or single note. On each, a false from guarded() returns
// at once, leaving the window open with its contents so the user can try again.
void Tfrmsenetekle::save()
{
    if (!check()) return;
    const Note n = entered();
    MessageService& m = app_.platform().messages;
    if (editing_ != 0) {
        // Copied because editing_ is reset before saved() needs the key. The reset waits for a
        // successful update, so a second try after a failure still changes the same note.
        const qint64 kimlik = editing_;
        if (!guarded(m, [&] { NoteStore(app_.db()).update(kimlik, n); })) return;
        editing_ = 0;
        saved(kimlik);
        accept();
        return;
    }
    if (coklu_->isChecked()) {
        std::vector<qint64> keys;
        // With 12 in adet_, noteSeries() is asked for 12 notes and addAll() receives them in a
        // single call.
        const int count = adet_->value();
        if (!guarded(m, [&] { keys = NoteStore(app_.db()).addAll(noteSeries(n, count)); })) return;
        // Only the last key of the series is reported, and nothing is if no key came back.
        if (!keys.empty()) saved(keys.back());
        return; // the window keeps its contents for the next series
    }
    qint64 kimlik = 0;
    if (!guarded(m, [&] { kimlik = NoteStore(app_.db()).add(n); })) return;
    saved(kimlik);
    // The window stays open, emptied for the next single note; only a change closes it through
    // accept().
    clear();
}

} // namespace kv
