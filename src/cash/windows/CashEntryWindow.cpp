/*
 * Takes one income or expense movement from the keyboard and passes it to the cash book. The exec
 * methods fill the boxes and end in execIn, which sets the mode, stamps date and time unless a row
 * is corrected, and runs the dialog modally. From there F5 or the add button leads to save, which
 * checks the boxes, builds a movement and adds or corrects it. Kind, given by the two subclasses
 * at the end, decides the direction and the object names; the rest is shared.
 */
#include "cash/windows/CashEntryWindow.h"
#include "core/ui/Controls.h"
#include "core/ui/DialogBorder.h"

#include "base/format/RunFormats.h"
#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "cash/book/CashBook.h"
#include "cash/book/CashMovements.h"
#include "core/ui/AmountBox.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/TypingFilters.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kv {

QString entryModeText(EntryMode mode)
{
    switch (mode) {
    case EntryMode::Yeni:
        return QStringLiteral("Yeni");
    case EntryMode::Edit:
        return QStringLiteral("Edit");
    case EntryMode::Kullan:
        return QStringLiteral("Kullan");
    case EntryMode::Ok:
        return QStringLiteral("Ok");
    }
    // Reached by a value outside the enum. With no default in the switch, a compiler can warn when
    // a mode is added without its text.
    return QString();
}

CashEntryWindow::CashEntryWindow(AppContext& app, CashBook& book, const Kind& kind, QWidget* parent)
        : QDialog(parent), app_(app), book_(book), kind_(kind)
{
    setObjectName(QLatin1String(kind.window));
    setWindowTitle(direction());

    tarih_ = datePicker(this, "dtptarih");
    saat_ = new QTimeEdit(this);
    saat_->setObjectName(QStringLiteral("dtpsaat"));
    saat_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    paraTipi_ = new QComboBox(this);
    paraTipi_->setObjectName(QStringLiteral("cmbox_paratipi"));
    paraTipi_->setEditable(true);
    paraTipi_->setInsertPolicy(QComboBox::NoInsert);
    paraTipi_->addItems(CashMovement::moneyTypes());
    // lineEdit() is null until setEditable(true) has run, so the length limit has to come after
    // it.
    paraTipi_->lineEdit()->setMaxLength(CashMovements::moneyTypeLimit);
    aciklama_ = new QLineEdit(this);
    aciklama_->setObjectName(QStringLiteral("edt_aciklama"));
    aciklama_->setMaxLength(CashMovements::descriptionLimit);
    (new TurkishUpperFilter(this))->installOn(aciklama_);
    miktar_ = new AmountBox(this);
    miktar_->setObjectName(QLatin1String(kind.amountBox));
    vazgec_ = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgec_->setObjectName(QLatin1String(kind.cancelButton));
    ekle_ = new QPushButton(QStringLiteral("Ekle"), this);
    ekle_->setObjectName(QLatin1String(kind.addButton));
    // In a QDialog, Enter presses an auto-default button; with this off, Enter in a box does not
    // store a half-filled entry.
    for (QPushButton* b : {vazgec_, ekle_}) b->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tarih"), tarih_);
    form->addRow(QStringLiteral("Saat"), saat_);
    form->addRow(QStringLiteral("Para Tipi"), paraTipi_);
    form->addRow(QStringLiteral("Açıklama"), aciklama_);
    form->addRow(direction() + QStringLiteral(" Miktar"), miktar_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(vazgec_);
    buttons->addWidget(ekle_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    aciklama_->setMinimumWidth(360);

    connect(vazgec_, &QPushButton::clicked, this, &QDialog::reject);
    connect(ekle_, &QPushButton::clicked, this, [this] { save(); });
    (new EntryKeys(this))
            ->on(
                    Qt::Key_F5, [this] { save(); }, ekle_)
            .on(Qt::Key_Escape, [this] { reject(); });
    useDialogBorder(*this);
}

QString CashEntryWindow::direction() const
{
    return kind_.out ? CashMovement::out() : CashMovement::in();
}

int CashEntryWindow::execNew()
{
    aciklama_->clear();
    miktar_->setAmount(Money());
    return execIn(EntryMode::Yeni);
}

// Date and time are set here and survive because execIn leaves them alone in mode Edit. The key
// goes to editing_, which save needs to find the row again.
int CashEntryWindow::execCorrection(const CashMovement& row)
{
    editing_ = row.kimlik;
    tarih_->setDate(row.tarih);
    saat_->setTime(row.saat);
    fill(row.aciklama, row.amount(), row.tip);
    return execIn(EntryMode::Edit);
}

// setText cuts a description longer than descriptionLimit. The money type may be one that is not
// in the list, as the combo box is editable and takes the text itself.
void CashEntryWindow::fill(const QString& aciklama, Money amount, const QString& tip)
{
    aciklama_->setText(aciklama);
    miktar_->setAmount(amount);
    paraTipi_->setCurrentText(tip);
}

int CashEntryWindow::execIn(EntryMode mode)
{
    mode_ = mode;
    // The clock is read at each showing, not at construction, since the window is kept and reused
    // for later entries.
    if (mode != EntryMode::Edit) {
        const QDateTime now = app_.platform().clock.now();
        tarih_->setDate(now.date());
        saat_->setTime(now.time());
    }
    ekle_->setText(mode == EntryMode::Edit ? QStringLiteral("Kaydet") : QStringLiteral("Ekle"));
    return app_.platform().modal.exec(*this);
}

void CashEntryWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus is set after the base class has handled the showing. An expense being corrected starts
    // on the save button, other uses in the description.
    if (mode_ == EntryMode::Edit && kind_.out)
        ekle_->setFocus();
    else
        aciklama_->setFocus();
}

// Kind alone picks income or expense, so a correction keeps the direction of the window it was
// opened in.
CashMovement CashEntryWindow::movement(Money amount) const
{
    // A money type typed away counts as cash, as the cash book reads empty types.
    QString tip = paraTipi_->currentText().trimmed();
    if (tip.isEmpty()) tip = CashMovement::cash();
    const QString text = aciklama_->text();
    return kind_.out ? CashMovement::expense(tarih_->date(), saat_->time(), text, amount, tip)
                     : CashMovement::income(tarih_->date(), saat_->time(), text, amount, tip);
}

void CashEntryWindow::save()
{
    MessageService& messages = app_.platform().messages;
    const std::optional<Money> amount = miktar_->amount();
    // Blank description and zero amount share one message; an empty amount box reads 0, so "KİRA"
    // with "0,00" stops here. Text that is no number has no amount, passes the second test and is
    // told apart below.
    if (aciklama_->text().trimmed().isEmpty() || (amount && amount->isZero())) {
        messages.error(QStringLiteral("Açıklama veya %1 Miktar Kısmı Boş Geçilemez  !").arg(direction()),
                       QStringLiteral("Lütfen Boş Bırakmayınız"));
        aciklama_->setFocus();
        return;
    }
    if (!amount) {
        // A number too large also fails to parse, so its own message goes first and the "not a
        // number" text is the fallback.
        messages.error(miktar_->tooLarge(direction() + QStringLiteral(" Miktar"))
                               .value_or(QStringLiteral("%1 Miktar bir sayı değil. Örnek: 1.234,56").arg(direction())),
                       QStringLiteral("Hata"));
        miktar_->setFocus();
        return;
    }
    const bool saved = guarded(messages, [&] {
        if (mode_ == EntryMode::Edit) {
            book_.correct(editing_, movement(*amount));
            // Set after correct() has returned: if that throws, the mode stays Edit and another
            // try corrects the same row instead of adding one.
            mode_ = EntryMode::Ok;
        } else {
            book_.add(movement(*amount));
        }
    });
    // When storing failed the window stays open with the boxes as typed.
    if (saved) accept();
}

// The leading false is Kind's out flag: title, labels and movement() follow it to the income side.
Tfrmgiren::Tfrmgiren(AppContext& app, CashBook& book, QWidget* parent)
        : CashEntryWindow(app, book, {false, "Tfrmgiren", "edt_giren", "btnvazgec", "btnekle"}, parent)
{ }

Tfrmcikan::Tfrmcikan(AppContext& app, CashBook& book, QWidget* parent)
        : CashEntryWindow(app, book, {true, "Tfrmcikan", "edt_cikan", "btn_vazgec", "btn_ekle"}, parent)
{ }

QString Tfrmcikan::chequeUseText(const QString& hesapSahibi, const QDate& kesideTarihi)
{
    return hesapSahibi + QStringLiteral(" AİT ") + formatDate(kesideTarihi) + QStringLiteral(" TARİHLİ KULLANILAN ÇEK");
}

// Goes through fill rather than execNew, which would empty the boxes again. In mode Kullan save
// adds a new movement, as it does for Yeni.
int Tfrmcikan::execChequeUse(const QString& hesapSahibi, const QDate& kesideTarihi, Money tutar)
{
    fill(chequeUseText(hesapSahibi, kesideTarihi), tutar, QStringLiteral("Çek"));
    return execIn(EntryMode::Kullan);
}

} // namespace kv
