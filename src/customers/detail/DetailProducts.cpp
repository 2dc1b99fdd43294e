/*
 * Answers the product look-ups from tblstok. The three searches differ only in the column they
 * compare and share one query, which returns the first match by key or nothing. Names for the list
 * are read separately, sorted with the Turkish collation.
 */
#include "customers/detail/DetailProducts.h"

#include "base/db/Query.h"
#include "base/db/TurkishCollation.h"

namespace kv {

// The column is put into the SQL text because a column name cannot be bound as a value; the
// searched text is bound. Without a row the result is nothing, so callers can tell "no such
// product" from one with empty fields.
std::optional<DetailProducts::Found> DetailProducts::find(const QString& column, const QString& value) const
{
    db::Query q(db_);
    // column is one of the three fixed names below.
    q.add(QStringLiteral(
                  "Select Adi, SatisFiyati, Barkodu, OemNo from tblstok where %1=prm_deger Order By Kimlik Limit 1")
                  .arg(column));
    q.setParam(QStringLiteral("prm_deger"), value);
    q.open();
    if (q.isEmpty()) return std::nullopt;
    q.first();
    return Found {q.field(QStringLiteral("Adi")).asString(), q.field(QStringLiteral("SatisFiyati")).asMoney(),
                  q.field(QStringLiteral("Barkodu")).asString(), q.field(QStringLiteral("OemNo")).asString()};
}

std::optional<DetailProducts::Found> DetailProducts::byBarcode(const QString& barkodu) const
{
    return find(QStringLiteral("Barkodu"), barkodu);
}

std::optional<DetailProducts::Found> DetailProducts::byOemNo(const QString& oemNo) const
{
    return find(QStringLiteral("OemNo"), oemNo);
}

std::optional<DetailProducts::Found> DetailProducts::byName(const QString& adi) const
{
    return find(QStringLiteral("Adi"), adi);
}

DetailProducts::DetailProducts(db::Database& db) : db_(db) { }

// Products that share a name appear once each, as the query does not merge them.
QStringList DetailProducts::names() const
{
    db::Statement st(db_, QStringLiteral("Select Adi From tblstok Where Adi Is Not Null Order By Adi Collate %1")
                                  .arg(turkishCollation));
    QStringList out;
    while (st.step()) out << st.value(0).toString();
    return out;
}

} // namespace kv
