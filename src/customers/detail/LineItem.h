#pragma once

#include "base/format/Money.h"

#include <QString>
#include <optional>
#include <variant>

namespace kv {

class MessageService;

// One line item of a debt row (tblislemdetay): a spare part or a piece of work. Empty
// amounts stay empty so that they show empty.
struct LineItem {
    qint64 kimlik = 0;
    qint64 islemKimlik = 0;
    QString barkodu;
    QString adi;
    std::optional<Money> fiyat;
    std::optional<double> miktar;
    std::optional<Money> tutar;
    QString aciklama;

    double miktarOrZero() const { return miktar.value_or(0.0); }
};

// The columns of an item a user may change, in the order the grid shows them.
enum class ItemField { Barkodu, Adi, Fiyat, Miktar, Tutar, Aciklama };

// What the entry fields hold when "Ekle" or "Güncelle" is pressed. The quantity is kept as
// typed: it is read only when the item is written.
struct LineItemInput {
    QString barkodu;
    QString adi;
    std::optional<Money> fiyat; // nothing when the box does not hold an amount
    QString miktar;
    std::optional<Money> tutar;
    QString aciklama;
    std::optional<QString> tooLarge; // the message when a money box holds more than an amount holds
};

// Quantity times price, rounded to the data file's four decimals; nothing when the
// quantity is not a number ("" or a lone ",").
std::optional<Money> lineAmount(const QString& quantity, Money price);

// Which figure is checked first when several are wrong: the account row's items tell the
// price first, the work order's lines the quantity.
enum class FirstFigure { Price, Quantity };

// Tells that the figure named what ("Fiyat", "Miktar", "Tutar") is no number.
void refuseFigure(const QString& what, MessageService& messages);

// Why an input does not make an item.
enum class LineInputFault { NameMissing, PriceInvalid, QuantityInvalid, AmountInvalid };

// The item an "Ekle" or "Güncelle" input describes, or why not after its message under
// "Uyarı": the name first, then a figure more than an amount holds, then the figures that
// are no number.
std::variant<LineItem, LineInputFault> readLineInput(const LineItemInput& input, FirstFigure first,
                                                     MessageService& messages);

} // namespace kv
