/*
 * Converts the typed texts of a product window into a Product, and stored amounts back into box
 * texts. convertInput() checks the quantity, the purchase price and the sale price in that order
 * and stops at the first that fails, so its result holds either a product or a problem. Names and
 * barcodes are not checked here; ProductProblem only supplies the messages for them.
 */
#include "stock/products/ProductInput.h"

#include "base/format/Numbers.h"

namespace kv {

namespace {

const QString saveTitle = QStringLiteral("Kayıt Onay");
const QString warningTitle = QStringLiteral("Uyarı");

// Only the price checks pass typed, so that an amount too large for Money gets its own message
// instead of being called no number.
ProductProblem badValue(const QString& label, ProductBox box, const QString& typed = QString())
{
    const QString text = Money::isTooLarge(typed)
                                 ? Money::tooLargeMessage(label)
                                 : label + QStringLiteral(" geçerli bir sayı değil. Lütfen düzeltiniz...!");
    return {text, warningTitle, MsgIcon::Error, box};
}

std::optional<Money> priceOf(const QString& text)
{
    // A blank box is a price of zero, while a text that cannot be parsed gives nothing and becomes
    // a problem in convertInput().
    if (text.trimmed().isEmpty()) return Money();
    return Money::parse(text);
}

} // namespace

ProductProblem ProductProblem::nameEmpty()
{
    return {QStringLiteral("Ürün Adı Boş Geçilemez. Lütfen Doldurunuz...!"), warningTitle, MsgIcon::Error,
            ProductBox::Adi};
}

ProductProblem ProductProblem::barcodeExists()
{
    return {QStringLiteral("Girilen barkod numarası daha önce ürünler tablosuna eklenmiş. Yeni kayıt yerine "
                           "güncelleme işlemi yapabilirsiniz."),
            saveTitle, MsgIcon::Information, ProductBox::Barkodu};
}

ProductProblem ProductProblem::nameExists()
{
    return {QStringLiteral("Girilen Ürün daha önce ürünler tablosuna eklenmiş. Yeni kayıt yerine güncelleme "
                           "işlemi yapabilirsiniz."),
            saveTitle, MsgIcon::Information, ProductBox::Adi};
}

ProductConversion convertInput(const ProductInput& in)
{
    const std::optional<double> adet = parseNumber(in.adet);
    if (!adet) return {std::nullopt, badValue(QStringLiteral("Miktar"), ProductBox::Adet)};
    const std::optional<Money> alis = priceOf(in.alisFiyati);
    if (!alis) return {std::nullopt, badValue(QStringLiteral("Alış Fiyatı"), ProductBox::AlisFiyati, in.alisFiyati)};
    const std::optional<Money> satis = priceOf(in.satisFiyati);
    if (!satis)
        return {std::nullopt, badValue(QStringLiteral("Satış Fiyatı"), ProductBox::SatisFiyati, in.satisFiyati)};

    // kimlik keeps its 0 because the input carries no key; updating an existing product needs the
    // key from elsewhere.
    Product p;
    p.barkodu = in.barkodu;
    p.oemNo = in.oemNo;
    p.adi = in.adi;
    p.adet = *adet;
    p.birim = in.birim;
    p.alisFiyati = *alis;
    p.satisFiyati = *satis;
    p.alisTarihi = in.alisTarihi;
    p.sonKullanmaTarihi = in.sonKullanmaTarihi;
    p.alinanYer = in.alinanYer;
    p.adres = in.adres;
    return {p, std::nullopt};
}

QString moneyBoxText(Money value, int minDecimals)
{
    int decimals = minDecimals;
    qint64 step = 1;
    // Keeps step at 10 to the power of (4 - decimals). With minDecimals 2 it starts at 100: raw
    // 12500 leaves no remainder and shows two decimals, while raw 12345 leaves 45, then 5, and
    // ends with four.
    for (int i = decimals; i < 4; ++i) step *= 10;
    while (decimals < 4 && value.raw() % step != 0) {
        ++decimals;
        step /= 10;
    }
    return value.toString(decimals);
}

QString quantityBoxText(double value, int minDecimals)
{
    QString text = formatNumber(value, 6);
    const int comma = text.indexOf(QLatin1Char(','));
    // Counts the digits after the comma. With minDecimals 2, "2,5" has one and becomes "2,50", and
    // "3" becomes "3,00"; longer fractions are left as they are.
    const int decimals = comma < 0 ? 0 : static_cast<int>(text.size()) - comma - 1;
    if (decimals < minDecimals) {
        if (comma < 0) text += QLatin1Char(',');
        text += QString(minDecimals - decimals, QLatin1Char('0'));
    }
    return text;
}

} // namespace kv
