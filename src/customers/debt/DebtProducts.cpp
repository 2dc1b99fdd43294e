/*
 * Reads product names and sale prices from tblstok, and reads and writes two decimal counts in
 * tblayar. Nothing is cached here, so each call queries again.
 */
#include "customers/debt/DebtProducts.h"

#include "base/db/Database.h"
#include "base/db/TurkishCollation.h"
#include "base/settings/SingleRow.h"

namespace kv {

namespace {

QString column(DebtDecimals::Box box)
{
    return box == DebtDecimals::Box::Fiyat ? QStringLiteral("FiyatKurusHane") : QStringLiteral("BorcKurusHane");
}

} // namespace

QStringList DebtProducts::names() const
{
    db::Statement st(db_, QStringLiteral("SELECT Adi FROM tblstok WHERE Adi IS NOT NULL ORDER BY Adi COLLATE %1")
                                  .arg(turkishCollation));
    QStringList out;
    while (st.step()) out << st.value(0).toString();
    return out;
}

std::optional<Money> DebtProducts::salePrice(const QString& name) const
{
    // The oldest of two products of the same name, as the stock change takes.
    db::Statement st(db_, QStringLiteral("SELECT SatisFiyati FROM tblstok WHERE Adi = :prmurunadi "
                                         "ORDER BY Kimlik LIMIT 1"));
    st.bind(QStringLiteral("prmurunadi"), name);
    if (!st.step()) return std::nullopt;
    const QVariant price = st.value(0);
    // An empty price gives zero, unlike an unknown product, which gave nothing above. A filled one
    // is taken as Money's raw integer.
    return price.isNull() ? Money() : Money::fromRaw(price.toLongLong());
}

int DebtDecimals::read(Box box) const
{
    bool ok = false;
    const int n = SingleRow(db_, QStringLiteral("tblayar")).value(column(box)).toString().trimmed().toInt(&ok);
    // Text that is no whole number leaves ok false, and numbers outside 2 to 4 are dropped too:
    // "3" gives 3, while "5" and "x" give 2.
    return ok && n >= fewest && n <= most ? n : fewest;
}

// Does not check the range: a 5 is written as it is, but read gives 2 for it.
void DebtDecimals::store(Box box, int decimals)
{
    SingleRow(db_, QStringLiteral("tblayar")).write({{column(box), QString::number(decimals)}});
}

} // namespace kv
