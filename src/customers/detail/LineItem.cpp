/*
 * Turns the typed contents of the entry fields into a line item, or into the reason why they do
 * not make one. Figures are parsed here and not in the fields, and each refusal shows exactly one
 * message.
 */
#include "customers/detail/LineItem.h"

#include "base/format/Numbers.h"
#include "base/platform/MessageService.h"

namespace kv {

// Quantity "2,5" at price 10 gives 25.
std::optional<Money> lineAmount(const QString& quantity, Money price)
{
    const std::optional<double> q = parseNumber(quantity);
    if (!q) return std::nullopt;
    return price.times(*q); // nothing also when the product is more than an amount holds
}

namespace {

const QString warningTitle = QStringLiteral("Uyarı");

} // namespace

void refuseFigure(const QString& what, MessageService& messages)
{
    messages.error(what + QStringLiteral(" geçerli bir sayı değil. Lütfen düzeltiniz...!"), warningTitle);
}

std::variant<LineItem, LineInputFault> readLineInput(const LineItemInput& input, FirstFigure first,
                                                     MessageService& messages)
{
    if (input.adi.isEmpty()) {
        messages.error(QStringLiteral("Ürün Adı Boş Geçilemez. Lütfen Doldurunuz...!"), warningTitle);
        return LineInputFault::NameMissing;
    }
    // A price, or quantity times price, more than an amount holds: said as such, not as a
    // figure that is no number.
    if (input.tooLarge) {
        messages.error(*input.tooLarge, warningTitle);
        // When the price box holds a proper amount, the excess lies in the amount or the product,
        // so that is the figure blamed; otherwise it is the price.
        return input.fiyat ? LineInputFault::AmountInvalid : LineInputFault::PriceInvalid;
    }
    const auto refuse = [&](const QString& what, LineInputFault fault) {
        refuseFigure(what, messages);
        return fault;
    };
    const std::optional<double> miktar = parseNumber(input.miktar);
    // With price and quantity both wrong, FirstFigure::Price reports the price here.
    // FirstFigure::Quantity passes this line, reports the quantity next, and gets to the price
    // only when the quantity is good.
    if (first == FirstFigure::Price && !input.fiyat)
        return refuse(QStringLiteral("Fiyat"), LineInputFault::PriceInvalid);
    if (!miktar) return refuse(QStringLiteral("Miktar"), LineInputFault::QuantityInvalid);
    if (!input.fiyat) return refuse(QStringLiteral("Fiyat"), LineInputFault::PriceInvalid);
    if (!input.tutar) return refuse(QStringLiteral("Tutar"), LineInputFault::AmountInvalid);

    // The amount is taken as entered, not compared with quantity times price. Both keys stay 0;
    // the store is given them separately.
    LineItem item;
    item.barkodu = input.barkodu;
    item.adi = input.adi;
    item.fiyat = input.fiyat;
    item.miktar = miktar;
    item.tutar = input.tutar;
    item.aciklama = input.aciklama;
    return item;
}

} // namespace kv
