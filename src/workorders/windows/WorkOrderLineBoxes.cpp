/*
 * Lays out the inputs of one work order line and keeps them in step with the products. A change in
 * the barcode, OEM number or name box runs lookUp, which asks DetailProducts and writes the result
 * into the other boxes. Those writes run through quietly, and lookUp returns at once while quiet_
 * is set, so filling one box does not start a search from the next. The price is written openly,
 * because the amount has to follow it.
 */
#include "workorders/windows/WorkOrderLineBoxes.h"

#include "base/platform/Guarded.h"
#include "core/ui/AmountBox.h"
#include "core/ui/TypeOver.h"
#include "core/ui/TypingFilters.h"
#include "customers/windows/DetailControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace kv {

using detail::named;

// Only aciklama_ is declared in this class; the other boxes and the group are pointers of the base
// class that get their widgets here. They all have to exist before the connections,
// followAmounts() and empty() at the end.
WorkOrderLineBoxes::WorkOrderLineBoxes(QWidget* window, DetailProducts& products, MessageService& messages,
                                       TurkishUpperFilter& upper)
        : LineItemBoxes(window, products, messages)
{
    emptyQuantityIsZero_ = true;
    group_ = named(new QGroupBox(QStringLiteral("Ürün/Hizmet Ekleme Alanı"), window), "grp_urunhizmet");
    barkodu_ = named(new QLineEdit(group_), "edt_barkodu");
    barkodu_->setToolTip(QStringLiteral("Barkoduna göre ara"));
    barkodu_->setPlaceholderText(QStringLiteral("Barkoduna göre ara"));
    barkodu_->setMaxLength(100);
    oemNo_ = named(new QLineEdit(group_), "edt_oemno");
    oemNo_->setToolTip(QStringLiteral("Oem No'suna göre ara"));
    oemNo_->setPlaceholderText(QStringLiteral("Oem No'suna göre ara"));
    adi_ = named(new QComboBox(group_), "cbbox_adi");
    adi_->setEditable(true);
    // Pressing Enter in an editable combo box would otherwise add the typed text to its drop-down
    // list.
    adi_->setInsertPolicy(QComboBox::NoInsert);
    // A completed name could quietly become another product's: the text stays as typed.
    adi_->setCompleter(nullptr);
    adi_->setMinimumWidth(240);
    adi_->lineEdit()->setMaxLength(100);
    fiyat_ = named(new AmountBox(group_), "moneyedt_fiyat");
    adet_ = named(new QLineEdit(group_), "edt_adet");
    TypeOver::on(adet_);
    tutar_ = named(new AmountBox(group_), "moneyedt_tutar");
    aciklama_ = named(new QLineEdit(group_), "edt_aciklama");
    aciklama_->setMaxLength(100);
    // The barcode box gets no filter, so byBarcode receives its text just as typed.
    for (QWidget* box : std::initializer_list<QWidget*> {oemNo_, adi_, aciklama_}) upper.installOn(box);

    auto* grid = new QGridLayout(group_);
    // The order of this table decides both the grid column and the tab order: captions go in row
    // 0, boxes in row 1.
    const std::pair<const char*, QWidget*> fields[] = {{"Barkodu", barkodu_},  {"Oem No", oemNo_}, {"Adı", adi_},
                                                       {"Fiyat", fiyat_},      {"Miktar", adet_},  {"Tutar", tutar_},
                                                       {"Açıklama", aciklama_}};
    int column = 0;
    QWidget* previous = nullptr;
    for (const auto& [caption, box] : fields) {
        auto* label = new QLabel(QString::fromUtf8(caption), group_);
        label->setBuddy(box);
        grid->addWidget(label, 0, column);
        grid->addWidget(box, 1, column);
        // There is no previous box on the first pass, so seven boxes make six tab links.
        if (previous) QWidget::setTabOrder(previous, box);
        previous = box;
        ++column;
    }
    // Column 2 is the name and column 6 the note; they share spare width 3 to 2. A field put into
    // the table before them shifts these numbers.
    grid->setColumnStretch(2, 3);
    grid->setColumnStretch(6, 2);

    // textChanged also fires when code sets the text, which is why lookUp needs its quiet_ check.
    // Typing 869 key by key searches for 8, 86 and 869 in turn.
    connect(barkodu_, &QLineEdit::textChanged, this, [this](const QString& t) { lookUp(Source::Barcode, t); });
    connect(oemNo_, &QLineEdit::textChanged, this, [this](const QString& t) { lookUp(Source::Oem, t); });
    connect(adi_, &QComboBox::editTextChanged, this, [this](const QString& t) { lookUp(Source::Name, t); });
    followAmounts();
    empty();
}

QString WorkOrderLineBoxes::note() const
{
    return aciklama_->text();
}

void WorkOrderLineBoxes::setNote(const QString& text)
{
    aciklama_->setText(text);
}

// A miss counts as a result too: it empties the boxes not typed in and resets the price, so no
// values of an earlier product stay beside the new text.
void WorkOrderLineBoxes::lookUp(Source source, const QString& text)
{
    if (quiet_) return;
    // A barcode or OEM box emptied by the user looks nothing up.
    if (text.isEmpty() && source != Source::Name) return;
    std::optional<DetailProducts::Found> found;
    const bool read = guarded(messages_, [&] {
        switch (source) {
        case Source::Barcode:
            found = products_.byBarcode(text);
            break;
        case Source::Oem:
            found = products_.byOemNo(text);
            break;
        case Source::Name:
            found = products_.byName(text);
            break;
        }
    });
    // A failed read leaves the boxes as they are. It must be told apart from a miss, since found
    // is empty in both cases.
    if (!read) return;
    // The product fills the other boxes in one go, which is where the chain of look-ups
    // from box to box would end; the box being typed in is never overwritten.
    const auto set = [](QLineEdit* box, const QString& value) {
        // Setting equal text again would still move the cursor to the end and drop the selection
        // and undo history.
        if (box->text() != value) box->setText(value);
    };
    if (source != Source::Name) {
        const QString name = found ? found->adi : QString();
        if (adi_->currentText() != name) quietly([&] { adi_->setEditText(name); });
    }
    // A search by name writes both boxes here, one by barcode just the OEM number, and one by OEM
    // number just the barcode.
    quietly([&] {
        if (source != Source::Barcode) set(barkodu_, found ? found->barkodu : QString());
        if (source != Source::Oem) set(oemNo_, found ? found->oemNo : QString());
    });
    // The price goes through its own change, so the amount follows.
    fiyat_->setAmount(found ? found->satisFiyati : Money());
}

} // namespace kv
