#include "base/db/KeptSums.h"

#include "base/db/BusyCalls.h"
#include "base/db/Database.h"
#include "base/db/Engine.h"

namespace kv::db {

QString keptSumsIndexName(const KeptSums& s)
{
    return QStringLiteral("ix_") + s.sumsTable;
}

QStringList keptSumColumns(const KeptSums& s)
{
    QStringList out;
    for (const QString& c : s.columns) {
        out << c;
        if (s.countFilled) out << c + QStringLiteral("Dolu");
    }
    return out;
}

QString keptSumsTableDdl(const KeptSums& s, const QString& intType)
{
    QStringList defs;
    for (const QString& c : keptSumColumns(s)) defs << c + QLatin1Char(' ') + intType + QStringLiteral(" NOT NULL");
    return QStringLiteral("CREATE TABLE %1 (%2 %3, %4, Adet %5 NOT NULL)")
            .arg(s.sumsTable, s.group, s.groupType, defs.join(QStringLiteral(", ")), intType);
}

QString keptSumsFill(const KeptSums& s)
{
    QStringList sums;
    for (const QString& c : s.columns) {
        sums << QStringLiteral("coalesce(sum(%1), 0)").arg(c);
        if (s.countFilled) sums << QStringLiteral("count(%1)").arg(c);
    }
    return QStringLiteral("INSERT INTO %1 (%2, %3, Adet) SELECT %2, %4, count(*) FROM %5 GROUP BY %2")
            .arg(s.sumsTable, s.group, keptSumColumns(s).join(QStringLiteral(", ")), sums.join(QStringLiteral(", ")),
                 s.table);
}

bool keptSumsPresent(Database& db, const KeptSums& s)
{
    return db.engine().keptSumsPresent(s);
}

void ensureKeptSums(Database& db, const KeptSums& s, const std::function<void()>& busy)
{
    if (keptSumsPresent(db, s)) return;
    Transaction tx(db);
    {
        const BusyCalls calls(db, busy);
        db.engine().createKeptSums(s);
    }
    tx.commit();
}

QString keptTotals(Database& db, const KeptSums& s)
{
    QStringList kept, summed;
    for (const QString& c : s.columns) {
        kept << QStringLiteral("CASE WHEN %1Dolu > 0 THEN %1 END AS Toplam%1").arg(c);
        summed << QStringLiteral("Sum(%1) AS Toplam%1").arg(c);
    }
    if (s.countFilled && keptSumsPresent(db, s))
        return QStringLiteral("(SELECT %1, %2 FROM %3 WHERE Adet > 0)")
                .arg(s.group, kept.join(QStringLiteral(", ")), s.sumsTable);
    return QStringLiteral("(SELECT %1, %2 FROM %3 GROUP BY %1)")
            .arg(s.group, summed.join(QStringLiteral(", ")), s.table);
}

} // namespace kv::db
