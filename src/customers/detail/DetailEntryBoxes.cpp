/*
 * Builds the entry fields for one line item and keeps them in step while the user types. A barcode
 * or OEM number fills in the name and price, a name fills in the price, and a change of price or
 * quantity works out the amount. These steps chain through the boxes' own change signals, so one
 * keystroke in the barcode box can run through to the amount. Code that loads or resets the boxes
 * as a whole wraps its changes in quietly(), which makes the handlers return at once. input() then
 * takes a snapshot for the save and leaves the judging of names and figures to its reader.
 */
#include "detail/DetailEntryBoxes.h"

#include "detail/DetailControls.h"
#include "format/Numbers.h"
#include "ui/BoxHints.h"
#include "ui/Guarded.h"
#include "ui/TypingFilters.h"
#include "windows/AmountBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

using detail::button;
using detail::named;

// The widgets are children of the group box, which is a child of the window, so Qt's parent
// ownership deletes them and the pointers kept here own nothing. The signals are connected only
// after every box exists, because a handler started by one box writes into others.
DetailEntryBoxes::DetailEntryBoxes(QWidget* window, DetailProducts& products, MessageService& messages,
                                   TurkishUpperFilter& upper)
    : QObject(window), products_(products), messages_(messages)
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
    tutar_ = named(new AmountBox(group_), "moneyedt_tutar");
    aciklama_ = named(new QPlainTextEdit(group_), "mm_aciklama");
    aciklama_->setTabChangesFocus(true);
    aciklama_->setFixedHeight(48);
    ekle_ = button(group_, "btn_ekle", QStringLiteral("Ekle"));
    sil_ = button(group_, "btn_sil", QStringLiteral("Sil"));
    // The two money boxes are left out; the filter goes on the boxes that take free text and on
    // the quantity.
    for (QWidget* box : std::initializer_list<QWidget*>{barkodu_, oemNo_, adi_, adet_, aciklama_})
        upper.installOn(box);

    auto* grid = new QGridLayout(group_);
    // The order here is the left-to-right order on screen, one grid column for each field.
    const std::pair<const char*, QWidget*> fields[] = {{"Barkodu", barkodu_}, {"Oem No", oemNo_}, {"Adı", adi_},
                                                       {"Fiyat", fiyat_},     {"Miktar", adet_},  {"Tutar", tutar_}};
    int column = 0;
    for (const auto& [caption, box] : fields) {
        auto* label = new QLabel(QString::fromUtf8(caption), group_);
        label->setBuddy(box);
        grid->addWidget(label, 0, column);
        grid->addWidget(box, 1, column);
        ++column;
    }
    // Column 2 is the name, which takes the larger share of any spare width.
    grid->setColumnStretch(2, 2);
    auto* note = new QLabel(QStringLiteral("Açıklama"), group_);
    note->setBuddy(aciklama_);
    grid->addWidget(note, 2, 0);
    // After six fields column is 6, so the note spans the five columns 0 to 4 and the buttons go
    // into column 5, under the amount. A field added to the list above moves both along.
    grid->addWidget(aciklama_, 3, 0, 1, column - 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ekle_);
    buttons->addWidget(sil_);
    grid->addLayout(buttons, 3, column - 1);
    // Qt sets the tab order in pairs, so each widget is chained to the one before it.
    QWidget* previous = barkodu_;
    for (QWidget* w : std::initializer_list<QWidget*>{oemNo_, adi_, fiyat_, adet_, tutar_, aciklama_, ekle_, sil_}) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }

    connect(barkodu_, &QLineEdit::textChanged, this, &DetailEntryBoxes::barcodeChanged);
    connect(oemNo_, &QLineEdit::textChanged, this, &DetailEntryBoxes::oemChanged);
    // editTextChanged comes both for typing and for a pick from the list, so either way the price
    // is looked up. The amount box has no handler: an amount typed by hand stands until the price
    // or quantity changes.
    connect(adi_, &QComboBox::editTextChanged, this, &DetailEntryBoxes::nameChanged);
    connect(fiyat_, &QLineEdit::textChanged, this, &DetailEntryBoxes::recalculate);
    connect(adet_, &QLineEdit::textChanged, this, &DetailEntryBoxes::recalculate);
    // The handlers are connected by now, but empty() works quietly, so opening the window looks
    // nothing up.
    empty();
}

// Runs change with the handlers switched off. The earlier value of the flag is put back, not plain
// false, so a call nested inside another does not switch the handlers on too early.
template <typename F>
void DetailEntryBoxes::quietly(F&& change)
{
    const bool was = quiet_;
    quiet_ = true;
    change();
    quiet_ = was;
}

// At most one "too large" message is passed on: the price's first, then the amount's, then the one
// for quantity times price.
LineItemInput DetailEntryBoxes::input() const
{
    std::optional<QString> tooLarge = fiyat_->tooLarge(QStringLiteral("Fiyat"));
    if (!tooLarge) tooLarge = tutar_->tooLarge(QStringLiteral("Tutar"));
    // The product counts only while the amount box is empty. Once the user has typed an amount
    // over the emptied box, that amount is taken instead.
    if (!tooLarge && productTooLarge_ && tutar_->text().trimmed().isEmpty())
        tooLarge = Money::tooLargeMessage(QStringLiteral("Tutar"));
    return {barkodu_->text(), adi_->currentText(), fiyat_->amount(), adet_->text(), tutar_->amount(),
            aciklama_->toPlainText(), tooLarge};
}

// Quiet, because the stored values must win: otherwise setting the barcode would replace the name
// and price with today's product data, and setting the price or quantity would replace an amount
// that was entered by hand.
void DetailEntryBoxes::fill(const LineItem& item)
{
    quietly([&] {
        barkodu_->setText(item.barkodu);
        adi_->setEditText(item.adi);
        fiyat_->setAmount(item.fiyat.value_or(Money()));
        adet_->setText(item.miktar ? formatNumber(*item.miktar, 6) : QString());
        tutar_->setAmount(item.tutar.value_or(Money()));
        aciklama_->setPlainText(item.aciklama);
    });
}

// Without quietly() the emptied name would be looked up as a product name and the price box
// changed by the result.
void DetailEntryBoxes::empty()
{
    quietly([&] {
        barkodu_->clear();
        oemNo_->clear();
        adi_->setEditText(QString());
        fiyat_->setAmount(Money());
        adet_->setText(QStringLiteral("1"));
        tutar_->setAmount(Money());
        aciklama_->clear();
    });
}

void DetailEntryBoxes::setNames(const QStringList& names)
{
    // The typed name stays; only the list under it changes.
    quietly([&] {
        const QString typed = adi_->currentText();
        // Clearing an editable combo box also clears its text, and the first item added to an
        // empty one becomes current. The typed text is therefore saved before and put back after;
        // being quiet, none of this touches the price.
        adi_->clear();
        adi_->addItems(names);
        adi_->setEditText(typed);
    });
}

void DetailEntryBoxes::focusBarcode() { barkodu_->setFocus(); }
void DetailEntryBoxes::focusName() { adi_->setFocus(); }
void DetailEntryBoxes::focusPrice() { fiyat_->setFocus(); }
void DetailEntryBoxes::focusQuantity() { adet_->setFocus(); }
void DetailEntryBoxes::focusAmount() { tutar_->setFocus(); }

// Shows the result of a barcode or OEM search; no match empties the name and sets the price to 0.
// This is not done quietly, so that the new price reaches recalculate().
void DetailEntryBoxes::showFound(const std::optional<DetailProducts::Found>& found)
{
    // The name must go in before the price. Changing it runs nameChanged(), which sets the price
    // of the oldest product with that name. If the barcode belongs to a product at 120 and an
    // older one of the same name costs 100, the box gets 100 here and 120 from the next line.
    adi_->setEditText(found ? found->adi : QString());
    fiyat_->setAmount(found ? found->satisFiyati : Money());
}

// Runs at each change of the text, so a half-typed barcode that matches nothing blanks the name
// and price until the full one is found. An emptied box returns early and leaves both as they are.
void DetailEntryBoxes::barcodeChanged(const QString& text)
{
    if (quiet_ || text.isEmpty()) return;
    std::optional<DetailProducts::Found> found;
    // A look-up that fails is not the same as one that finds nothing: showFound() is skipped and
    // the boxes keep their contents.
    if (guarded(messages_, [&] { found = products_.byBarcode(text); })) showFound(found);
}

void DetailEntryBoxes::oemChanged(const QString& text)
{
    if (quiet_ || text.isEmpty()) return;
    std::optional<DetailProducts::Found> found;
    if (guarded(messages_, [&] { found = products_.byOemNo(text); })) showFound(found);
}

// Unlike the barcode, an empty name is looked up too. A name that is no product's clears the price
// box instead of setting it to 0, so the price of the product named before does not stay behind.
void DetailEntryBoxes::nameChanged(const QString& text)
{
    if (quiet_) return;
    std::optional<DetailProducts::Found> found;
    if (!guarded(messages_, [&] { found = products_.byName(text); })) return;
    if (found)
        fiyat_->setAmount(found->satisFiyati);
    else
        fiyat_->clear();
}

// Price 10 and quantity 2,5 give the amount 25. Writing the amount starts no further handler here.
void DetailEntryBoxes::recalculate()
{
    if (quiet_) return;
    // A price or quantity that is not (yet) a number leaves the amount as it stands; the
    // save tells the user.
    const std::optional<Money> price = fiyat_->amount();
    const bool quantity = parseNumber(adet_->text()).has_value();
    // A price or a product more than an amount holds empties the amount rather than leaving a
    // stale figure; the save tells why.
    const std::optional<Money> amount = price ? lineAmount(adet_->text(), *price) : std::nullopt;
    // True in two cases: both figures are numbers but their product does not fit an amount, or the
    // price alone is too large. The empty caption is enough because only the presence of a message
    // matters here. A quantity that is no number, such as a lone ",", leaves it false when the
    // price fits, and the amount is kept.
    productTooLarge_ = !amount && ((price && quantity) || fiyat_->tooLarge(QString()));
    if (amount) tutar_->setAmount(*amount);
    else if (productTooLarge_) tutar_->clear();
}

} // namespace kv
