/*
 * Turns the current row of a dataset into a Product and derives a suggested expiry date from a
 * purchase date.
 */
#include "stock/products/Product.h"

#include "base/db/Dataset.h"
#include "base/format/RunFormats.h"

namespace kv {

namespace {
constexpr int shelfLifeMonths = 24;
}

// Fields are found by name, so the column order is free, but the dataset must stand on a row and
// hold all twelve columns.
Product Product::fromCurrentRow(const db::Dataset& rows)
{
    Product p;
    p.kimlik = rows.field(QStringLiteral("Kimlik")).asInteger();
    p.barkodu = rows.field(QStringLiteral("Barkodu")).asString();
    p.oemNo = rows.field(QStringLiteral("OemNo")).asString();
    p.adi = rows.field(QStringLiteral("Adi")).asString();
    p.adet = rows.field(QStringLiteral("Adet")).asFloat();
    p.birim = rows.field(QStringLiteral("Birim")).asString();
    p.alisFiyati = rows.field(QStringLiteral("AlisFiyati")).asMoney();
    p.satisFiyati = rows.field(QStringLiteral("SatisFiyati")).asMoney();
    p.alisTarihi = rows.field(QStringLiteral("AlisTarihi")).asDate();
    p.sonKullanmaTarihi = rows.field(QStringLiteral("SonKullanmaTarihi")).asDate();
    p.alinanYer = rows.field(QStringLiteral("AlinanYer")).asString();
    p.adres = rows.field(QStringLiteral("Adres")).asString();
    return p;
}

QDate defaultExpiry(const QDate& purchase)
{
    // Calendar months keep the day where it exists: 29 February of a leap year gives 28 February
    // two years later.
    return addCalendarMonths(purchase, shelfLifeMonths);
}

} // namespace kv
