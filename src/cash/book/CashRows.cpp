/*
 * Reads tblkasa rows into movements, for the whole list under a filter or for a dataset's current
 * row. The condition's text goes into the query before its values are bound, and each row then
 * passes through cashMovementAt, which copes with older forms of the time and the money type.
 */
#include "cash/book/CashRows.h"

#include "base/db/Query.h"
#include "cash/book/CashFilter.h"

namespace kv {

// The ISO parsers are the fast ones: a month's list reads hundreds of rows on every
// keystroke in the description box.
QTime timeOfDay(const QString& stored)
{
    const QString text = stored.trimmed();
    // A stored date with time has 14:30:00 at positions 11 to 18, while a bare 14:30:00 is only 8
    // long and is parsed whole. Unreadable text gives an invalid QTime.
    return QTime::fromString(text.size() > 10 ? text.mid(11, 8) : text, Qt::ISODate);
}

CashMovement cashMovementAt(const db::Dataset& rows)
{
    CashMovement m;
    m.kimlik = rows.field(QStringLiteral("Kimlik")).asInteger();
    m.tarih = QDate::fromString(rows.field(QStringLiteral("Tarih")).asString().left(10), Qt::ISODate);
    m.saat = timeOfDay(rows.field(QStringLiteral("Saat")).asString());
    m.tur = rows.field(QStringLiteral("Tur")).asString();
    m.aciklama = rows.field(QStringLiteral("Aciklama")).asString();
    m.giren = rows.field(QStringLiteral("Giren")).asMoney();
    m.cikan = rows.field(QStringLiteral("Cikan")).asMoney();
    // A table without the column leaves the type empty.
    if (rows.hasField(QStringLiteral("Tip"))) m.tip = rows.field(QStringLiteral("Tip")).asString();
    return m;
}

std::vector<CashMovement> readCashRows(db::Database& db, const CashFilter& filter)
{
    const SqlCondition condition = listCondition(filter);
    db::Query q(db);
    q.add(QStringLiteral("SELECT * FROM tblkasa") + condition.where);
    // The key settles equal times, so the order is the same at each read.
    q.add(QStringLiteral("ORDER BY Tarih, Saat, Kimlik"));
    condition.bind(q);
    q.open();
    std::vector<CashMovement> rows;
    rows.reserve(static_cast<size_t>(q.recordCount()));
    for (q.first(); !q.eof(); q.next()) rows.push_back(cashMovementAt(q));
    return rows;
}

} // namespace kv
