/*
 * Lays out the entry boxes of one line item in a group and fills name and price from product
 * look-ups. A typed barcode or OEM number brings both the name and the price, while a typed name
 * brings the price alone. The resulting price change then drives the amount through the rules of
 * the base class. Changes made by the program run under the base's quiet flag, which these
 * look-ups respect.
 */
#include "customers/windows/DetailEntryBoxes.h"

#include "base/platform/Guarded.h"
#include "core/ui/AmountBox.h"
#include "core/ui/BoxHints.h"
#include "core/ui/Controls.h"
#include "core/ui/TypeOver.h"
#include "core/ui/TypingFilters.h"
#include "customers/windows/DetailControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

using detail::named;

DetailEntryBoxes::DetailEntryBoxes(QWidget* window, DetailProducts& products, MessageService& messages,
                                   TurkishUpperFilter& upper)
        : LineItemBoxes(window, products, messages)
{
    group_ = named(new QGroupBox(QStringLiteral("Yedek Parça ve İşçilik Bilgileri"), window), "grp_yedekparca");
    barkodu_ = named(new QLineEdit(group_), "edt_barkodu");
    setHint(barkodu_, QStringLiteral("Barkoduna göre ara"));
    oemNo_ = named(new QLineEdit(group_), "edt_oemno");
    setHint(oemNo_, QStringLiteral("Oem No'suna göre ara"));
    adi_ = named(new QComboBox(group_), "cbbox_adi");
    adi_->setEditable(true);
    adi_->setInsertPolicy(QComboBox::NoInsert);
    // A completed name could quietly become another product's: the text stays as typed.
    adi_->setCompleter(nullptr);
    adi_->setMinimumWidth(260);
    fiyat_ = named(new AmountBox(group_), "moneyedt_fiyat");
    adet_ = named(new QLineEdit(group_), "edt_adet");
    TypeOver::on(adet_);
    tutar_ = named(new AmountBox(group_), "moneyedt_tutar");
    aciklama_ = named(new QPlainTextEdit(group_), "mm_aciklama");
    aciklama_->setTabChangesFocus(true);
    aciklama_->setFixedHeight(48);
    ekle_ = button(group_, "btn_ekle", QStringLiteral("Ekle"));
    sil_ = button(group_, "btn_sil", QStringLiteral("Sil"));
    // The price and amount boxes are left out, since they take no letters to turn into capitals.
    for (QWidget* box : std::initializer_list<QWidget*> {barkodu_, oemNo_, adi_, adet_, aciklama_})
        upper.installOn(box);

    auto* grid = new QGridLayout(group_);
    const std::pair<const char*, QWidget*> fields[] = {{"Barkodu", barkodu_}, {"Oem No", oemNo_}, {"Adı", adi_},
                                                       {"Fiyat", fiyat_},     {"Miktar", adet_},  {"Tutar", tutar_}};
    int column = 0;
    // Captions go in row 0 and boxes in row 1, one column each. After the six fields column is 6,
    // so the note below spans columns 0 to 4 and the buttons take column 5.
    for (const auto& [caption, box] : fields) {
        auto* label = new QLabel(QString::fromUtf8(caption), group_);
        label->setBuddy(box);
        grid->addWidget(label, 0, column);
        grid->addWidget(box, 1, column);
        ++column;
    }
    // Column 2 is the name box, which takes the spare width.
    grid->setColumnStretch(2, 2);
    auto* note = new QLabel(QStringLiteral("Açıklama"), group_);
    note->setBuddy(aciklama_);
    grid->addWidget(note, 2, 0);
    grid->addWidget(aciklama_, 3, 0, 1, column - 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ekle_);
    buttons->addWidget(sil_);
    grid->addLayout(buttons, 3, column - 1);
    QWidget* previous = barkodu_;
    for (QWidget* w : std::initializer_list<QWidget*> {oemNo_, adi_, fiyat_, adet_, tutar_, aciklama_, ekle_, sil_}) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }

    connect(barkodu_, &QLineEdit::textChanged, this, &DetailEntryBoxes::barcodeChanged);
    connect(oemNo_, &QLineEdit::textChanged, this, &DetailEntryBoxes::oemChanged);
    connect(adi_, &QComboBox::editTextChanged, this, &DetailEntryBoxes::nameChanged);
    // The base class starts with null box pointers, so this call and empty() must wait until the
    // boxes exist. empty() then sets the starting values without triggering a look-up.
    followAmounts();
    empty();
}

QString DetailEntryBoxes::note() const
{
    return aciklama_->toPlainText();
}

void DetailEntryBoxes::setNote(const QString& text)
{
    aciklama_->setPlainText(text);
}

// A code that matches nothing empties the name and sets the price to zero, so no earlier product
// stays on show.
void DetailEntryBoxes::showFound(const std::optional<DetailProducts::Found>& found)
{
    adi_->setEditText(found ? found->adi : QString());
    // The price goes last: changing the name runs nameChanged, which puts in the price found by
    // name, and this line replaces it with that of the product found by its code.
    fiyat_->setAmount(found ? found->satisFiyati : Money());
}

void DetailEntryBoxes::barcodeChanged(const QString& text)
{
    // Emptying the code box looks nothing up, so the name and price already there stay.
    if (quiet_ || text.isEmpty()) return;
    std::optional<DetailProducts::Found> found;
    // When the guarded look-up does not succeed, the boxes keep what they hold; showFound runs
    // only on a real answer, found or not.
    if (guarded(messages_, [&] { found = products_.byBarcode(text); })) showFound(found);
}

void DetailEntryBoxes::oemChanged(const QString& text)
{
    if (quiet_ || text.isEmpty()) return;
    std::optional<DetailProducts::Found> found;
    if (guarded(messages_, [&] { found = products_.byOemNo(text); })) showFound(found);
}

void DetailEntryBoxes::nameChanged(const QString& text)
{
    if (quiet_) return;
    std::optional<DetailProducts::Found> found;
    if (!guarded(messages_, [&] { found = products_.byName(text); })) return;
    // An unknown name is normal for work that is not a stock product: the name stays and the price
    // box is left blank for the user to fill.
    if (found)
        fiyat_->setAmount(found->satisFiyati);
    else
        fiyat_->clear();
}

} // namespace kv
