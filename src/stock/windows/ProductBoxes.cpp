/*
 * Creates the input widgets for a product, fills them from a Product and reads them back as a
 * ProductInput. Texts travel unconverted: input hands over what the boxes show and leaves the
 * checks to the caller. An empty date is held as the picker's lowest date, put in by
 * setDateQuietly and taken out by dateOf. A purchase date changed by the user sets the expiry
 * through suggestExpiry, while dates set by the code block that signal.
 */
#include "stock/windows/ProductBoxes.h"

#include "core/ui/AmountBox.h"
#include "core/ui/Controls.h"
#include "core/ui/TypeOver.h"
#include "core/ui/TypingFilters.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace kv {

namespace {

// The picker's lowest date stands for "no date": it shows empty.
const QDate noDate(1900, 1, 1);

const QString defaultUnit = QStringLiteral("ADET");

// Turns the lowest date back into an invalid QDate, so 1 January 1900 cannot be entered as a real
// date.
QDate dateOf(const QDateEdit* box)
{
    return box->date() == noDate ? QDate() : box->date();
}

} // namespace

// window becomes the QObject parent and nothing more: the caller has to install layout() on a
// widget. The boxes are created without a parent and get one at that point.
ProductBoxes::ProductBoxes(QWidget* window, TurkishUpperFilter& upper, Style style) : QObject(window), style_(style)
{
    left_ = new QFormLayout;
    right_ = new QFormLayout;
    auto* columns = new QHBoxLayout;
    columns->addLayout(left_);
    columns->addLayout(right_);
    layout_ = columns;

    // Created in tab order.
    barkodu_ = textBox("edt_barkodu", 100);
    left_->addRow(QStringLiteral("Barkodu"), barkodu_);
    oemNo_ = textBox("edt_oemno", 50);
    left_->addRow(QStringLiteral("Oem No"), oemNo_);
    adi_ = textBox("edt_adi", 100);
    left_->addRow(QStringLiteral("Adı"), adi_);
    adet_ = textBox("edt_adet", 20);
    adet_->setAlignment(Qt::AlignRight);
    TypeOver::on(adet_);
    left_->addRow(QStringLiteral("Miktar"), adet_);
    birim_ = new QComboBox;
    birim_->setObjectName(QStringLiteral("cmbox_birim"));
    // Must come before lineEdit() is used, which is null while a combo box is not editable.
    // NoInsert below keeps a typed unit out of the list.
    birim_->setEditable(true);
    birim_->setInsertPolicy(QComboBox::NoInsert);
    birim_->lineEdit()->setMaxLength(15);
    if (style.unitList)
        birim_->addItems({QStringLiteral("ADET"), QStringLiteral("KUTU"), QStringLiteral("GR"), QStringLiteral("KG"),
                          QStringLiteral("TON"), QStringLiteral("METRE"), QStringLiteral("LİTRE"),
                          QStringLiteral("ÇUVAL"), QStringLiteral("TAKIM")});
    left_->addRow(QStringLiteral("Birim"), birim_);
    alisFiyati_ = amountBox("moneyedt_alis");
    left_->addRow(QStringLiteral("Alış Fiyatı"), alisFiyati_);
    satisFiyati_ = amountBox("moneyedt_satis");
    right_->addRow(QStringLiteral("Satış Fiyatı"), satisFiyati_);
    alisTarihi_ = dateBox("dt_alistarihi");
    right_->addRow(QStringLiteral("Alış Tarihi"), alisTarihi_);
    sonKullanmaTarihi_ = dateBox("dt_sonkullanmatarihi");
    right_->addRow(QStringLiteral("Son Kullanma"), sonKullanmaTarihi_);
    alinanYer_ = textBox("edt_alinanyer", 255);
    right_->addRow(QStringLiteral("Alındığı Yer"), alinanYer_);
    adres_ = textBox("edt_adres", 100);
    right_->addRow(QStringLiteral("Ürün Adresi"), adres_);

    // The unit appears twice because the combo box and the line edit inside it are separate
    // widgets. The casts give the list one element type.
    for (QWidget* box :
         {static_cast<QWidget*>(barkodu_), static_cast<QWidget*>(oemNo_), static_cast<QWidget*>(adi_),
          static_cast<QWidget*>(adet_), static_cast<QWidget*>(birim_), static_cast<QWidget*>(birim_->lineEdit()),
          static_cast<QWidget*>(alisFiyati_), static_cast<QWidget*>(satisFiyati_), static_cast<QWidget*>(alinanYer_),
          static_cast<QWidget*>(adres_)})
        upper.installOn(box);

    // Only the user's change moves the expiry: showing a product or resetting the boxes
    // sets the dates quietly.
    connect(alisTarihi_, &QDateEdit::dateChanged, this, [this] { suggestExpiry(); });
}

QLineEdit* ProductBoxes::textBox(const char* name, int maxLength)
{
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(maxLength);
    return box;
}

QLineEdit* ProductBoxes::amountBox(const char* name)
{
    QLineEdit* box = textBox(name, 30);
    box->setAlignment(Qt::AlignRight);
    TypeOver::on(box);
    // A typed "1.234,5" is shown back in the box's own format once the user moves on.
    connect(box, &QLineEdit::editingFinished, this, [this, box] {
        // Text that does not parse stays as typed, so the user can correct it. setText does not
        // emit editingFinished, so the handler does not trigger itself.
        if (const std::optional<Money> m = Money::parse(box->text())) box->setText(moneyBoxText(*m, style_.decimals));
    });
    return box;
}

QDateEdit* ProductBoxes::dateBox(const char* name)
{
    QDateEdit* box = datePicker(nullptr, name);
    box->setMinimumDate(noDate);
    // Qt shows this text in place of the minimum date, which is why the minimum has to equal
    // noDate. It is a space because an empty text would switch the feature off and show the date
    // itself.
    box->setSpecialValueText(QStringLiteral(" "));
    return box;
}

void ProductBoxes::setDateQuietly(QDateEdit* box, const QDate& date)
{
    // Blocks the box's signals until the method returns, so dateChanged does not reach
    // suggestExpiry. An invalid date is swapped for noDate because QDateEdit ignores invalid dates
    // and would keep showing the old one.
    const QSignalBlocker quiet(box);
    box->setDate(date.isValid() ? date : noDate);
}

std::optional<ProductProblem> ProductBoxes::priceTooLarge() const
{
    struct Price {
        QLineEdit* box;
        ProductBox which;
        QString label;
    };
    const Price prices[] = {{alisFiyati_, ProductBox::AlisFiyati, QStringLiteral("Alış Fiyatı")},
                            {satisFiyati_, ProductBox::SatisFiyati, QStringLiteral("Satış Fiyatı")}};
    // The purchase price is tested first, so when both are too large that one is reported. The
    // problem carries its box, which focus can take.
    for (const Price& p : prices) {
        if (AmountBox::isTooLarge(p.box->text()))
            return ProductProblem {AmountBox::tooLargeMessage(p.label), QStringLiteral("Uyarı"), MsgIcon::Error,
                                   p.which};
    }
    return std::nullopt;
}

ProductInput ProductBoxes::input() const
{
    ProductInput in;
    in.barkodu = barkodu_->text();
    in.oemNo = oemNo_->text();
    in.adi = adi_->text();
    in.adet = adet_->text();
    in.birim = birim_->currentText();
    in.alisFiyati = alisFiyati_->text();
    in.satisFiyati = satisFiyati_->text();
    in.alisTarihi = dateOf(alisTarihi_);
    in.sonKullanmaTarihi = dateOf(sonKullanmaTarihi_);
    in.alinanYer = alinanYer_->text();
    in.adres = adres_->text();
    return in;
}

void ProductBoxes::show(const Product& p)
{
    barkodu_->setText(p.barkodu);
    oemNo_->setText(p.oemNo);
    adi_->setText(p.adi);
    adet_->setText(quantityBoxText(p.adet, style_.decimals));
    birim_->setEditText(p.birim);
    alisFiyati_->setText(moneyBoxText(p.alisFiyati, style_.decimals));
    satisFiyati_->setText(moneyBoxText(p.satisFiyati, style_.decimals));
    setDateQuietly(alisTarihi_, p.alisTarihi);
    setDateQuietly(sonKullanmaTarihi_, p.sonKullanmaTarihi);
    alinanYer_->setText(p.alinanYer);
    adres_->setText(p.adres);
}

void ProductBoxes::resetForNext(const QDate& today)
{
    barkodu_->clear();
    oemNo_->clear();
    adi_->clear();
    adet_->setText(QStringLiteral("1"));
    birim_->setEditText(defaultUnit);
    alisFiyati_->setText(moneyBoxText(Money(), style_.decimals));
    satisFiyati_->setText(moneyBoxText(Money(), style_.decimals));
    // A change with signals on would run suggestExpiry and overwrite the expiry date, which this
    // method leaves alone.
    setDateQuietly(alisTarihi_, today);
    alinanYer_->clear();
    adres_->clear();
}

void ProductBoxes::clearAll()
{
    // Quantity and prices become empty here, not 1 and 0 as in resetForNext.
    for (QLineEdit* box : {barkodu_, oemNo_, adi_, adet_, alisFiyati_, satisFiyati_, alinanYer_, adres_}) box->clear();
    birim_->setEditText(QString());
    setDateQuietly(alisTarihi_, QDate());
    setDateQuietly(sonKullanmaTarihi_, QDate());
}

void ProductBoxes::suggestExpiry()
{
    // An empty purchase date leaves the expiry as it is. A purchase on 5 March 2024 gives an
    // expiry of 5 March 2026.
    const QDate bought = dateOf(alisTarihi_);
    if (bought.isValid()) setDateQuietly(sonKullanmaTarihi_, defaultExpiry(bought));
}

void ProductBoxes::focus(ProductBox box)
{
    QWidget* target = nullptr;
    switch (box) {
    case ProductBox::Barkodu:
        target = barkodu_;
        break;
    case ProductBox::Adi:
        target = adi_;
        break;
    case ProductBox::Adet:
        target = adet_;
        break;
    case ProductBox::AlisFiyati:
        target = alisFiyati_;
        break;
    case ProductBox::SatisFiyati:
        target = satisFiyati_;
        break;
    case ProductBox::None:
        // Returns before target is used, which is still null here. A new ProductBox value needs
        // its own case for the same reason.
        return;
    }
    target->setFocus();
}

} // namespace kv
