#pragma once

#include "base/platform/MessageService.h"
#include "stock/products/Product.h"

#include <QString>
#include <optional>

namespace kv {

// What the boxes of a product window hold, as typed.
struct ProductInput {
    QString barkodu;
    QString oemNo;
    QString adi;
    QString adet;
    QString birim;
    QString alisFiyati;
    QString satisFiyati;
    QDate alisTarihi;
    QDate sonKullanmaTarihi;
    QString alinanYer;
    QString adres;
};

// The box a refused save sends the user back to.
enum class ProductBox { None, Barkodu, Adi, Adet, AlisFiyati, SatisFiyati };

// Why a save was refused, with the message the window shows.
struct ProductProblem {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::Error;
    ProductBox box = ProductBox::None;

    static ProductProblem nameEmpty();
    static ProductProblem barcodeExists();
    static ProductProblem nameExists();
};

// A product read from the boxes, or the first box that does not hold a value.
struct ProductConversion {
    std::optional<Product> product;
    std::optional<ProductProblem> problem;
};

// The quantity as a number ("2,5", "1.000"); prices as money with at most four decimals,
// an empty price box being 0.
ProductConversion convertInput(const ProductInput& input);

// A box's text for an amount: at least minDecimals, more when the value has them, so that
// saving an untouched box never rounds the stored price.
QString moneyBoxText(Money value, int minDecimals);
QString quantityBoxText(double value, int minDecimals);

} // namespace kv
