/*
 * Enters a new collection for an account or corrects an existing one, using the same modal window
 * for both. openNew() and openCorrection() set correcting_, fill the boxes and meet in
 * showModal(), which restores the neutral state after closing. save() gathers the boxes into one
 * CollectionInput and gives it to entry_, which accepts or refuses it. The window stays open after
 * a refusal, and after F10 on a new collection so that the next one can be typed.
 */
#include "customers/windows/Tfrmtahsilat.h"
#include "core/ui/Controls.h"
#include "core/ui/DialogBorder.h"

#include "base/format/RunFormats.h"
#include "base/install/AppContext.h"
#include "base/platform/Platform.h"
#include "cash/book/CashMovement.h"
#include "core/ui/AmountBox.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/TypingFilters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kv {

namespace { } // namespace

Tfrmtahsilat::Tfrmtahsilat(AppContext& app, AccountBook& book, QWidget* parent)
        : QDialog(parent), app_(app), book_(book), entry_(app, book), receipt_(app)
{
    setObjectName(QStringLiteral("Tfrmtahsilat"));
    setWindowTitle(QStringLiteral("Tahsilat"));
    build();
    // Each tick writes the present time into the box, so a new collection is saved with the time
    // of saving to within about a second. Only openNew() starts the timer.
    clock_ = app_.platform().clock.createTimer([this] { saat_->setTime(app_.platform().clock.now().time()); });

    // textEdited is sent for the user's typing but not for setText(), so the shortened text that
    // descriptionEdited() puts back does not call it again.
    connect(aciklama_, &QLineEdit::textEdited, this, [this](const QString& text) { descriptionEdited(text); });
    connect(ekle_, &QPushButton::clicked, this, [this] { save(CollectionKey::F10Ekle); });
    connect(kaydet_, &QPushButton::clicked, this, [this] { save(CollectionKey::F5Kaydet); });
    connect(iptal_, &QPushButton::clicked, this, &QDialog::reject);
    // F10 saves a correction too, although its button is disabled then.
    (new EntryKeys(this))
            ->on(Qt::Key_F10, [this] { save(CollectionKey::F10Ekle); })
            .on(Qt::Key_F5, [this] { save(CollectionKey::F5Kaydet); })
            .on(Qt::Key_Escape, [this] { reject(); });
    useDialogBorder(*this);
}

Tfrmtahsilat::~Tfrmtahsilat() = default;

void Tfrmtahsilat::build()
{
    senet_ = button(this, "btn_senetdefterindeekle", QStringLiteral("Senet Ekle"));
    cek_ = button(this, "btn_cekekle", QStringLiteral("Çek Ekle"));
    // Enabled once the program hands over the cheque and note books.
    senet_->setEnabled(false);
    cek_->setEnabled(false);
    connect(senet_, &QPushButton::clicked, this, [this] {
        // This window is passed along as the receiver: the note or cheque picked there comes back
        // through paperPicked().
        if (paperBooks_) paperBooks_->pickNote(QStringLiteral("Tahsilat"), *this);
    });
    connect(cek_, &QPushButton::clicked, this, [this] {
        if (paperBooks_) paperBooks_->pickCheque(QStringLiteral("Tahsilat"), *this);
    });

    aciklama_ = new QLineEdit(this);
    aciklama_->setObjectName(QStringLiteral("edt_aciklama"));
    aciklama_->setMinimumWidth(320);
    tahsilat_ = new AmountBox(this);
    tahsilat_->setObjectName(QStringLiteral("Edit2"));
    tarih_ = datePicker(this, "dtp_tarih");
    saat_ = new QTimeEdit(this);
    saat_->setObjectName(QStringLiteral("dtp_saat"));
    saat_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    paraTipi_ = new QComboBox(this);
    paraTipi_->setObjectName(QStringLiteral("cmbox_paratipi"));
    paraTipi_->addItems(CashMovement::moneyTypes());
    dekont_ = new QCheckBox(QStringLiteral("Dekont Çıktısı"), this);
    dekont_->setObjectName(QStringLiteral("CheckBox1"));
    auto* upper = new TurkishUpperFilter(this);
    for (QWidget* box : std::initializer_list<QWidget*> {aciklama_, tahsilat_}) upper->installOn(box);

    ekle_ = button(this, "SpeedButton1", QStringLiteral("F10-Ekle"));
    kaydet_ = button(this, "SpeedButton2", QStringLiteral("F5-Kaydet"));
    iptal_ = button(this, "SpeedButton3", QStringLiteral("ESC-İptal"));
    // Speed buttons: pressed by mouse or key, never in the tab order.
    for (QPushButton* b : {ekle_, kaydet_, iptal_}) b->setFocusPolicy(Qt::NoFocus);

    auto* top = new QHBoxLayout;
    top->addWidget(senet_);
    top->addWidget(cek_);
    top->addStretch();
    auto* when = new QHBoxLayout;
    when->addWidget(tarih_);
    when->addWidget(saat_);
    when->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Açıklama"), aciklama_);
    form->addRow(QStringLiteral("Tahsilat"), tahsilat_);
    form->addRow(QStringLiteral("İşlem Tarihi"), when);
    form->addRow(QStringLiteral("Para Tipi"), paraTipi_);
    form->addRow(QString(), dekont_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ekle_);
    bottom->addWidget(kaydet_);
    bottom->addWidget(iptal_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(form);
    layout->addLayout(bottom);

    // Each call places its second box directly after its first, so the calls form a chain and have
    // to stay in this order.
    setTabOrder(aciklama_, tahsilat_);
    setTabOrder(tahsilat_, tarih_);
    setTabOrder(tarih_, saat_);
    setTabOrder(saat_, paraTipi_);
    setTabOrder(paraTipi_, dekont_);
}

// The books are not owned here and must stay alive while set. Passing nullptr disables both
// buttons again.
void Tfrmtahsilat::setPaperBooks(PaperBooks* books)
{
    paperBooks_ = books;
    senet_->setEnabled(books != nullptr);
    cek_->setEnabled(books != nullptr);
}

// Fills the boxes from the picked note or cheque but saves nothing; the user can still change the
// values before pressing F5 or F10. A money type that is not in the list leaves the present
// selection as it is, because the combo box is not editable.
void Tfrmtahsilat::paperPicked(const PickedPaper& paper)
{
    aciklama_->setText(paper.aciklama);
    tahsilat_->setAmount(paper.tutar);
    paraTipi_->setCurrentText(paper.paraTipi);
}

// Starts with an empty description, a zero amount and the present date and time. The money type
// and the receipt box are left alone, so they keep the last choice.
int Tfrmtahsilat::openNew()
{
    correcting_ = false;
    ekle_->setEnabled(true);
    aciklama_->clear();
    tahsilat_->setAmount(Money());
    const QDateTime now = app_.platform().clock.now();
    tarih_->setDate(now.date());
    saat_->setTime(now.time());
    clock_->start(1000);
    return showModal();
}

int Tfrmtahsilat::openCorrection(const AccountRow& row)
{
    correcting_ = true;
    ekle_->setEnabled(false);
    aciklama_->setText(row.collectionText());
    tahsilat_->setAmount(row.tahsilatOrZero());
    tarih_->setDate(dateFromDb(row.tarih));
    // The pattern takes hours, minutes and seconds with or without a leading zero: "9:5:0" and
    // "09:05:00" both give 09:05:00.
    if (!row.saat.isEmpty()) saat_->setTime(QTime::fromString(row.saat, QStringLiteral("H:m:s")));
    // A running timer would replace the row's stored time with the present one within a second.
    clock_->stop();
    return showModal();
}

// Both ways of opening end here. exec() returns only when the window has closed, so the lines
// after it run for a save and for a cancel alike, and a correction that was given up does not
// leave the book in its edit state.
int Tfrmtahsilat::showModal()
{
    const int result = app_.platform().modal.exec(*this);
    // However the window closed: the time stops, the book leaves its edit state and
    // "F10-Ekle" is there again for the next new collection.
    clock_->stop();
    book_.finishCorrection();
    correcting_ = false;
    ekle_->setEnabled(true);
    return result;
}

void Tfrmtahsilat::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    aciklama_->setFocus();
}

// Once the description passes the limit, the user is told, the text is cut to what fits and the
// focus moves on to the amount, so further typing does not run into the same message.
void Tfrmtahsilat::descriptionEdited(const QString& text)
{
    if (!CollectionEntry::overLimit(text)) return;
    entry_.tellOverLimit();
    aciklama_->setText(CollectionEntry::cutToLimit(text));
    tahsilat_->setFocus();
}

CollectionInput Tfrmtahsilat::input() const
{
    // The last value is the amount box's own finding on a figure that is too large, sent along so
    // that entry_ gets it together with the amount.
    return {aciklama_->text(), tahsilat_->amount(),      tarih_->date(),
            saat_->time(),     paraTipi_->currentText(), tahsilat_->tooLarge(QStringLiteral("Tahsilat miktarı"))};
}

void Tfrmtahsilat::save(CollectionKey key)
{
    // Taken once at the start, so the receipt shows the very values that were saved, whatever
    // happens to the boxes afterwards.
    const CollectionInput in = input();
    // In a correction both keys write the same change and close the window; F5 differs only in
    // going on to the receipt. A refused correction returns with the window open and the texts
    // untouched.
    if (correcting_) {
        if (!entry_.correct(in)) return;
        correcting_ = false;
        accept();
        // This still runs inside the modal call, so the receipt comes before showModal() has the
        // book finish the correction.
        if (key == CollectionKey::F5Kaydet) printReceipt(in);
        return;
    }
    if (!entry_.add(in, key)) return;
    if (key == CollectionKey::F5Kaydet) {
        accept();
        printReceipt(in);
        return;
    }
    // Reached only by F10 on a new collection. Description and amount are emptied for the next
    // entry, while the date, money type and receipt box keep their values and the timer keeps the
    // time moving.
    aciklama_->clear();
    tahsilat_->setAmount(Money());
    aciklama_->setFocus();
}

// Shown once this window is closed, so that the preview is not left behind the book.
void Tfrmtahsilat::printReceipt(const CollectionInput& in)
{
    // Needs both the tick and a current customer; the pointer is tested before it is dereferenced,
    // so without a customer nothing is printed.
    if (dekont_->isChecked() && book_.customer()) receipt_.print(*book_.customer(), entry_.receipt(in));
}

} // namespace kv
