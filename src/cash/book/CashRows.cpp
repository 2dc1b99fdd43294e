#include "book/CashRows.h"

#include "book/CashFilter.h"
#include "db/Query.h"
#include "format/RunFormats.h"

namespace kv {

QTime timeOfDay(const QString& stored)
{
    const QString text = stored.trimmed();
    const QDateTime withDate = dateTimeFromDb(text);
    if (withDate.isValid()) return withDate.time();
    for (const char* pattern : {"HH:mm:ss", "H:mm:ss", "HH:mm"}) {
        const QTime t = QTime::fromString(text, QLatin1String(pattern));
        if (t.isValid()) return t;
    }
    return QTime();
}

CashMovement cashMovementAt(const db::Dataset& rows)
{
    CashMovement m;
    m.kimlik = rows.field(QStringLiteral("Kimlik")).asInteger();
    m.tarih = rows.field(QStringLiteral("Tarih")).asDate();
    m.saat = timeOfDay(rows.field(QStringLiteral("Saat")).asString());
    m.tur = rows.field(QStringLiteral("Tur")).asString();
    m.aciklama = rows.field(QStringLiteral("Aciklama")).asString();
    m.giren = rows.field(QStringLiteral("Giren")).asMoney();
    m.cikan = rows.field(QStringLiteral("Cikan")).asMoney();
    if (rows.hasField(QStringLiteral("Tip"))) m.tip = rows.field(QStringLiteral("Tip")).asString();
    return m;
}

std::vector<CashMovement> readCashRows(db::Database& db, const CashFilter& filter)
{
    const SqlCondition condition = listCondition(filter);
    db::Query q(db);
    q.add(QStringLiteral("SELECT * FROM tblkasa") + condition.where);
    q.add(QStringLiteral("ORDER BY Tarih, Saat, Kimlik"));
    condition.bind(q);
    q.open();
    std::vector<CashMovement> rows;
    rows.reserve(static_cast<size_t>(q.recordCount()));
    for (q.first(); !q.eof(); q.next()) rows.push_back(cashMovementAt(q));
    return rows;
}

} // namespace kv
