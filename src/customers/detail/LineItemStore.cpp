/*
 * Reads and writes the rows of tblislemdetay. Reads go through itemFrom() and full writes through
 * valuesOf(), so those two have to agree on how empty fields are represented. Inserts reuse one
 * prepared statement, while the other writes are run one by one and report through the number of
 * rows they touched.
 */
#include "customers/detail/LineItemStore.h"

#include "base/db/Database.h"
#include "base/db/Query.h"
#include "base/db/Values.h"

namespace kv {

namespace {

// Keeps an empty column apart from a stored 0, which asMoney() alone would not show to the caller.
std::optional<Money> moneyField(const db::Query& q, const QString& name)
{
    const db::Field f = q.field(name);
    if (f.isNull()) return std::nullopt;
    return f.asMoney();
}

// Reads the row the query stands on, so callers must have moved it to a row first.
LineItem itemFrom(const db::Query& q)
{
    LineItem i;
    i.kimlik = q.field(QStringLiteral("Kimlik")).asInteger();
    i.islemKimlik = q.field(QStringLiteral("IslemKimlik")).asInteger();
    i.barkodu = q.field(QStringLiteral("Barkodu")).asString();
    i.adi = q.field(QStringLiteral("Adi")).asString();
    i.fiyat = moneyField(q, QStringLiteral("Fiyat"));
    if (const db::Field m = q.field(QStringLiteral("Miktar")); !m.isNull()) i.miktar = m.asFloat();
    i.tutar = moneyField(q, QStringLiteral("Tutar"));
    i.aciklama = q.field(QStringLiteral("Aciklama")).asString();
    return i;
}

// The names must match the placeholders in both the INSERT and the UPDATE. The key is not
// included: append() adds the account row's and update() the item's.
QVariantMap valuesOf(const LineItem& item)
{
    return {{QStringLiteral("prm_barkodu"), db::textOrNull(item.barkodu)},
            {QStringLiteral("prm_adi"), db::textOrNull(item.adi)},
            {QStringLiteral("prm_fiyat"), storedMoney(item.fiyat)},
            {QStringLiteral("prm_miktar"), item.miktar ? QVariant(*item.miktar) : QVariant()},
            {QStringLiteral("prm_tutar"), storedMoney(item.tutar)},
            {QStringLiteral("prm_aciklama"), db::textOrNull(item.aciklama)}};
}

} // namespace

// An amount of 12,5 is stored as the whole number 125000. No amount gives an empty QVariant, not
// 0.
QVariant storedMoney(const std::optional<Money>& amount)
{
    return amount ? QVariant(amount->raw()) : QVariant();
}

// The results go straight into SQL text in setField(), so they must be exact column names. A new
// ItemField needs its case here, or the statement is built with an empty column name.
QString LineItemStore::column(ItemField field)
{
    switch (field) {
    case ItemField::Barkodu:
        return QStringLiteral("Barkodu");
    case ItemField::Adi:
        return QStringLiteral("Adi");
    case ItemField::Fiyat:
        return QStringLiteral("Fiyat");
    case ItemField::Miktar:
        return QStringLiteral("Miktar");
    case ItemField::Tutar:
        return QStringLiteral("Tutar");
    case ItemField::Aciklama:
        return QStringLiteral("Aciklama");
    }
    return QString();
}

std::vector<LineItem> LineItemStore::items(qint64 islemKimlik) const
{
    db::Query q(db_);
    // Query takes its parameters by bare name, unlike the ":" placeholders used with scalar() and
    // exec().
    q.add(QStringLiteral("Select * from tblislemdetay"))
            .add(QStringLiteral("Where IslemKimlik=prm_islemkimlik"))
            .add(QStringLiteral("Order By Kimlik"));
    q.setParam(QStringLiteral("prm_islemkimlik"), islemKimlik);
    q.open();
    std::vector<LineItem> out;
    out.reserve(static_cast<size_t>(q.recordCount()));
    for (q.first(); !q.eof(); q.next()) out.push_back(itemFrom(q));
    return out;
}

std::optional<LineItem> LineItemStore::item(qint64 kimlik) const
{
    db::Query q(db_);
    q.add(QStringLiteral("Select * from tblislemdetay Where Kimlik=prm_kimlik"));
    q.setParam(QStringLiteral("prm_kimlik"), kimlik);
    q.open();
    if (q.isEmpty()) return std::nullopt;
    q.first();
    return itemFrom(q);
}

int LineItemStore::count(qint64 islemKimlik) const
{
    return db_
            .scalar(QStringLiteral("Select Count(*) From tblislemdetay Where IslemKimlik=:prm_kimlik"),
                    {{QStringLiteral("prm_kimlik"), islemKimlik}})
            .toInt();
}

// Sum without a GROUP BY returns one row even when there are no items, so first() has a row to
// stand on. Items with an empty amount are skipped by Sum.
Money LineItemStore::total(qint64 islemKimlik) const
{
    db::Query q(db_);
    q.add(QStringLiteral("Select Sum(Tutar) as ToplamTutar From tblislemdetay"))
            .add(QStringLiteral("Where IslemKimlik=prm_kimlik"));
    q.setParam(QStringLiteral("prm_kimlik"), islemKimlik);
    q.open();
    q.first();
    return q.field(QStringLiteral("ToplamTutar")).asMoney();
}

// The statement is prepared at the first call and kept for the following ones.
qint64 LineItemStore::append(qint64 islemKimlik, const LineItem& item)
{
    if (!insert_)
        insert_ = std::make_shared<db::Statement>(
                db_,
                QStringLiteral("INSERT INTO tblislemdetay (IslemKimlik, Barkodu, Adi, Fiyat, Miktar, Tutar, Aciklama) "
                               "VALUES (:prm_islemkimlik, :prm_barkodu, :prm_adi, :prm_fiyat, :prm_miktar, "
                               ":prm_tutar, :prm_aciklama)"));
    QVariantMap values = valuesOf(item);
    values.insert(QStringLiteral("prm_islemkimlik"), islemKimlik);
    // A run that threw may have left the statement unfinished, so it is reset before new values
    // are bound.
    insert_->reset();
    // Empty values are bound as well; a placeholder left out would keep the value of the item
    // written before.
    for (auto it = values.begin(); it != values.end(); ++it) insert_->bind(it.key(), it.value());
    // step() is what executes the INSERT; there are no rows to read, so the body is empty.
    while (insert_->step()) {
    }
    // Ends the statement now, so that it does not stay active while the caller commits.
    insert_->reset();
    // Must be read before anything else is inserted on this connection, or it would give the key
    // of that row.
    return db_.lastInsertId();
}

// IslemKimlik is not among the columns set, so an item cannot move to another account row this
// way.
bool LineItemStore::update(qint64 kimlik, const LineItem& item)
{
    QVariantMap values = valuesOf(item);
    values.insert(QStringLiteral("prm_kimlik"), kimlik);
    return db_.exec(QStringLiteral("UPDATE tblislemdetay SET Barkodu=:prm_barkodu, Adi=:prm_adi, Fiyat=:prm_fiyat, "
                                   "Miktar=:prm_miktar, Tutar=:prm_tutar, Aciklama=:prm_aciklama "
                                   "WHERE Kimlik=:prm_kimlik"),
                    values) > 0;
}

// The value is written as it comes. Money has to arrive as ten-thousandths, as storedMoney() gives
// it, and an empty QVariant empties the column.
bool LineItemStore::setField(qint64 kimlik, ItemField field, const QVariant& value)
{
    // The column name comes from the fixed list above, never from the user.
    return db_.exec(
                   QStringLiteral("UPDATE tblislemdetay SET %1=:prm_deger WHERE Kimlik=:prm_kimlik").arg(column(field)),
                   {{QStringLiteral("prm_deger"), value}, {QStringLiteral("prm_kimlik"), kimlik}}) > 0;
}

bool LineItemStore::remove(qint64 kimlik)
{
    return db_.exec(QStringLiteral("Delete From tblislemdetay Where Kimlik=:prm_kimlik"),
                    {{QStringLiteral("prm_kimlik"), kimlik}}) > 0;
}

// A result of 0 means that the row had no items, not that the delete failed.
int LineItemStore::removeAll(qint64 islemKimlik)
{
    return db_.exec(QStringLiteral("Delete From tblislemdetay Where IslemKimlik=:prm_kimlik"),
                    {{QStringLiteral("prm_kimlik"), islemKimlik}});
}

} // namespace kv
