#include "base/db/KeptSums.h"

#include "base/db/BusyCalls.h"
#include "base/db/Database.h"

namespace kv::db {

namespace {

QString triggerName(const KeptSums& s, const char* what)
{
    return QStringLiteral("trg_%1_%2").arg(s.sumsTable, QLatin1String(what));
}

QString indexName(const KeptSums& s)
{
    return QStringLiteral("ix_") + s.sumsTable;
}

// The sums table's columns besides the group and Adet.
QStringList sumColumns(const KeptSums& s)
{
    QStringList out;
    for (const QString& c : s.columns) {
        out << c;
        if (s.countFilled) out << c + QStringLiteral("Dolu");
    }
    return out;
}

// Adds the row's values to (sign +) or takes them from (sign -) its group, making the
// group's row first when it has none.
QString step(const KeptSums& s, const QString& row, char sign)
{
    const QString group = row + QLatin1Char('.') + s.group;
    QString sql;
    if (sign == '+')
        sql += QStringLiteral("INSERT INTO %1 (%2, %3, Adet) SELECT %4, %5, 0 WHERE NOT EXISTS "
                              "(SELECT 1 FROM %1 WHERE %2 IS %4);\n")
                       .arg(s.sumsTable, s.group, sumColumns(s).join(QStringLiteral(", ")), group,
                            QStringList(sumColumns(s).size(), QStringLiteral("0")).join(QStringLiteral(", ")));
    QStringList sets;
    for (const QString& c : s.columns) {
        sets << QStringLiteral("%1 = %1 %2 coalesce(%3.%1, 0)").arg(c, QChar::fromLatin1(sign), row);
        if (s.countFilled)
            sets << QStringLiteral("%1Dolu = %1Dolu %2 (%3.%1 IS NOT NULL)").arg(c, QChar::fromLatin1(sign), row);
    }
    sets << QStringLiteral("Adet = Adet %1 1").arg(QChar::fromLatin1(sign));
    sql += QStringLiteral("UPDATE %1 SET %2 WHERE %3 IS %4;\n")
                   .arg(s.sumsTable, sets.join(QStringLiteral(", ")), s.group, group);
    return sql;
}

} // namespace

bool keptSumsPresent(Database& db, const KeptSums& s)
{
    const QVariant n = db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN "
                                                "(:a, :b, :c)"),
                                 {{QStringLiteral("a"), triggerName(s, "ekle")},
                                  {QStringLiteral("b"), triggerName(s, "sil")},
                                  {QStringLiteral("c"), triggerName(s, "degis")}});
    // Without the index on the group every trigger would read the whole sums table.
    const QVariant index =
            db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = :i"),
                      {{QStringLiteral("i"), indexName(s)}});
    return n.toInt() == 3 && index.toInt() == 1 && db.tableExists(s.sumsTable);
}

void ensureKeptSums(Database& db, const KeptSums& s, const std::function<void()>& busy)
{
    if (keptSumsPresent(db, s)) return;
    Transaction tx(db);
    for (const char* t : {"ekle", "sil", "degis"})
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + triggerName(s, t));
    db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + s.sumsTable);
    QStringList defs, sums;
    for (const QString& c : s.columns) {
        defs << c + QStringLiteral(" INTEGER NOT NULL");
        sums << QStringLiteral("coalesce(sum(%1), 0)").arg(c);
        if (s.countFilled) {
            defs << c + QStringLiteral("Dolu INTEGER NOT NULL");
            sums << QStringLiteral("count(%1)").arg(c);
        }
    }
    db.exec(QStringLiteral("CREATE TABLE %1 (%2 %3, %4, Adet INTEGER NOT NULL)")
                    .arg(s.sumsTable, s.group, s.groupType, defs.join(QStringLiteral(", "))));
    {
        const BusyCalls calls(db, busy);
        db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, Adet) SELECT %2, %4, count(*) FROM %5 GROUP BY %2")
                        .arg(s.sumsTable, s.group, sumColumns(s).join(QStringLiteral(", ")),
                             sums.join(QStringLiteral(", ")), s.table));
    }
    db.exec(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)").arg(indexName(s), s.sumsTable, s.group));
    db.exec(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN\n%3END")
                    .arg(triggerName(s, "ekle"), s.table, step(s, QStringLiteral("NEW"), '+')));
    db.exec(QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN\n%3END")
                    .arg(triggerName(s, "sil"), s.table, step(s, QStringLiteral("OLD"), '-')));
    db.exec(QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 BEGIN\n%4%5END")
                    .arg(triggerName(s, "degis"), (QStringList {s.group} + s.columns).join(QStringLiteral(", ")),
                         s.table, step(s, QStringLiteral("OLD"), '-'), step(s, QStringLiteral("NEW"), '+')));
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
