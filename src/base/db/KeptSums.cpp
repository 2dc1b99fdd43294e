/*
 * Keeps per-group totals of a table, and counts of parties by class, in tables of their own that
 * SQL triggers hold current, so that reading them needs no pass over the rows. ensureKeptSums()
 * fills a sums table once from the rows and installs triggers built by step(). ensureKeptCount()
 * puts a second layer on top, whose triggers watch the sums tables and the party table. Fill and
 * triggers must express the same rule, so on the file both draw on keyValues() and counted(). On a
 * server only plain sums are kept.
 */
#include "base/db/KeptSums.h"

#include "base/db/BusyCalls.h"
#include "base/db/Database.h"
#include "base/db/ServerEngine.h"

namespace kv::db {

namespace {

QString triggerName(const QString& table, const char* what)
{
    return QStringLiteral("trg_%1_%2").arg(table, QLatin1String(what));
}

QString triggerName(const KeptSums& s, const char* what)
{
    return triggerName(s.sumsTable, what);
}

QString indexName(const KeptSums& s)
{
    return QStringLiteral("ix_") + s.sumsTable;
}

QString joined(const QStringList& parts, const char* by = ", ")
{
    return parts.join(QLatin1String(by));
}

// The sums table's key columns: the group, then the further ones.
QStringList keyColumns(const KeptSums& s)
{
    return QStringList {s.group} + s.alsoBy;
}

// The values of the key for one row (NEW, OLD, or the table itself when filling).
QStringList keyValues(const KeptSums& s, const QString& row)
{
    // groupOf, when set, is an SQL expression with %1 where the row's name goes. Otherwise the
    // column itself is read: group G of row NEW gives NEW.G.
    QString group = s.groupOf.isEmpty() ? row + QLatin1Char('.') + s.group : s.groupOf;
    if (group.contains(QLatin1String("%1"))) group = group.arg(row); // a constant group reads no column
    QStringList out {group};
    for (const QString& c : s.alsoBy) out << row + QLatin1Char('.') + c;
    return out;
}

// Whether the row is summed at all.
QString counted(const KeptSums& s, const QString& row)
{
    return s.onlyWhere.isEmpty() ? QStringLiteral("(1 = 1)") : QStringLiteral("(%1)").arg(s.onlyWhere.arg(row));
}

// "k1 IS v1 AND k2 IS v2 ...": the sums row of the row's key.
QString keyMatch(const KeptSums& s, const QString& row)
{
    // IS rather than =, because NULL = NULL is not true in SQL: a row with a null key would never
    // find its sums row.
    const QStringList keys = keyColumns(s), values = keyValues(s, row);
    QStringList out;
    for (int i = 0; i < keys.size(); ++i) out << QStringLiteral("%1 IS %2").arg(keys[i], values[i]);
    return joined(out, " AND ");
}

// The sums table's columns besides the key and Adet.
QStringList sumColumns(const KeptSums& s)
{
    // The INSERTs rely on this order: columns X and Y with countFilled give X, XDolu, Y, YDolu.
    // XDolu holds how many rows of the group have a non-null X.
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
    QString sql;
    // Only adding can need a new group row. It starts with zeros, one per sum column and one for
    // Adet, and the UPDATE below adds the values. Taking away leaves the row in place even at Adet
    // 0, so readers must test Adet > 0.
    if (sign == '+')
        sql += QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE %4 AND NOT EXISTS (SELECT 1 FROM %1 WHERE %5);\n")
                       .arg(s.sumsTable, joined(keyColumns(s) + sumColumns(s) + QStringList {QStringLiteral("Adet")}),
                            joined(keyValues(s, row) + QStringList(sumColumns(s).size() + 1, QStringLiteral("0"))),
                            counted(s, row), keyMatch(s, row));
    // Null adds 0 to the sum and nothing to Dolu. A group with X = 5, null and 3 stands at X 8,
    // XDolu 2, Adet 3; taking out the 5 leaves 3, 1 and 2.
    QStringList sets;
    for (const QString& c : s.columns) {
        sets << QStringLiteral("%1 = %1 %2 coalesce(%3.%1, 0)").arg(c, QChar::fromLatin1(sign), row);
        if (s.countFilled)
            sets << QStringLiteral("%1Dolu = %1Dolu %2 (%3.%1 IS NOT NULL)").arg(c, QChar::fromLatin1(sign), row);
    }
    sets << QStringLiteral("Adet = Adet %1 1").arg(QChar::fromLatin1(sign));
    sql += QStringLiteral("UPDATE %1 SET %2 WHERE %3 AND %4;\n")
                   .arg(s.sumsTable, joined(sets), keyMatch(s, row), counted(s, row));
    return sql;
}

// The update trigger's head: on the columns it reads, or, where the group or the condition is
// worked out, on any change of what they give.
QString updateHead(const KeptSums& s)
{
    if (s.groupOf.isEmpty() && s.onlyWhere.isEmpty())
        return QStringLiteral("AFTER UPDATE OF %1 ON %2").arg(joined(keyColumns(s) + s.columns), s.table);
    // The expressions may read columns not known here, so their results for OLD and NEW are
    // compared instead. IS NOT also notices a change from or to null, which <> would miss.
    const QStringList before = keyValues(s, QStringLiteral("OLD")), after = keyValues(s, QStringLiteral("NEW"));
    QStringList changed;
    for (int i = 0; i < before.size(); ++i) changed << QStringLiteral("(%1) IS NOT (%2)").arg(before[i], after[i]);
    changed << QStringLiteral("%1 IS NOT %2").arg(counted(s, QStringLiteral("OLD")), counted(s, QStringLiteral("NEW")));
    for (const QString& c : s.columns) changed << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(c);
    return QStringLiteral("AFTER UPDATE ON %1 WHEN %2").arg(s.table, joined(changed, " OR "));
}

// Sums by plain columns, which the server keeps too; those by worked-out groups or of some
// rows only are the file's (on the server the questions they answer read the rows).
bool plain(const KeptSums& s)
{
    return s.alsoBy.isEmpty() && s.groupOf.isEmpty() && s.onlyWhere.isEmpty();
}

ServerEngine& serverOf(Database& db)
{
    // The cast is unchecked: call this only once db.onServer() has returned true.
    return static_cast<ServerEngine&>(db.engine());
}

// The names must differ from one another, since a repeated one would match a single row and the
// count would fall short. Only names are compared; a change to a trigger's SQL does not make it
// count as absent.
bool triggersPresent(Database& db, const QStringList& names)
{
    QStringList marks;
    QVariantMap params;
    for (int i = 0; i < names.size(); ++i) {
        marks << QStringLiteral(":t%1").arg(i);
        params.insert(QStringLiteral("t%1").arg(i), names[i]);
    }
    return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN (%1)")
                             .arg(joined(marks)),
                     params)
                   .toInt() == names.size();
}

} // namespace

QString keptSumsIndexName(const KeptSums& s)
{
    return indexName(s);
}

QStringList keptSumColumns(const KeptSums& s)
{
    return sumColumns(s);
}

QString keptSumsTableDdl(const KeptSums& s, const QString& intType)
{
    QStringList defs;
    for (const QString& c : sumColumns(s)) defs << c + QLatin1Char(' ') + intType + QStringLiteral(" NOT NULL");
    return QStringLiteral("CREATE TABLE %1 (%2 %3, %4, Adet %5 NOT NULL)")
            .arg(s.sumsTable, s.group, s.groupType, joined(defs), intType);
}

// Fills the columns of keptSumsTableDdl() and, like it, serves plain sums only. sum() over nulls
// alone is null, which the NOT NULL columns refuse, hence the coalesce; count(X) skips nulls and
// so gives XDolu.
QString keptSumsFill(const KeptSums& s)
{
    QStringList sums;
    for (const QString& c : s.columns) {
        sums << QStringLiteral("coalesce(sum(%1), 0)").arg(c);
        if (s.countFilled) sums << QStringLiteral("count(%1)").arg(c);
    }
    return QStringLiteral("INSERT INTO %1 (%2, %3, Adet) SELECT %2, %4, count(*) FROM %5 GROUP BY %2")
            .arg(s.sumsTable, s.group, joined(sumColumns(s)), joined(sums), s.table);
}

// On the file a partial set counts as absent, and ensureKeptSums() then rebuilds the whole.
bool keptSumsPresent(Database& db, const KeptSums& s)
{
    if (db.onServer()) return plain(s) && serverOf(db).keptSumsPresent(s);
    // Without the index on the group every trigger would read the whole sums table.
    const QVariant index =
            db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = :i"),
                      {{QStringLiteral("i"), indexName(s)}});
    return triggersPresent(db, {triggerName(s, "ekle"), triggerName(s, "sil"), triggerName(s, "degis")}) &&
           index.toInt() == 1 && db.tableExists(s.sumsTable);
}

void ensureKeptSums(Database& db, const KeptSums& s, const std::function<void()>& busy)
{
    if (keptSumsPresent(db, s)) return;
    if (db.onServer()) {
        if (!plain(s)) return;
        Transaction tx(db);
        serverOf(db).createKeptSums(s);
        tx.commit();
        return;
    }
    // One transaction spans fill and triggers: a row committed by another connection between them
    // would be missed by both, and the sums would stay wrong by it.
    Transaction tx(db);
    // These triggers sit on s.table and so outlive a drop of the sums table; left there, they
    // would make the CREATE TRIGGER below fail.
    for (const char* t : {"ekle", "sil", "degis"})
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + triggerName(s, t));
    db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + s.sumsTable);
    QStringList defs {s.group + QLatin1Char(' ') + s.groupType}, sums;
    for (const QString& c : s.alsoBy) defs << c + QStringLiteral(" TEXT");
    // defs and sums must follow the order of sumColumns(), which names the columns of the INSERT
    // below.
    for (const QString& c : s.columns) {
        defs << c + QStringLiteral(" INTEGER NOT NULL");
        sums << QStringLiteral("coalesce(sum(%1), 0)").arg(c);
        if (s.countFilled) {
            defs << c + QStringLiteral("Dolu INTEGER NOT NULL");
            sums << QStringLiteral("count(%1)").arg(c);
        }
    }
    db.exec(QStringLiteral("CREATE TABLE %1 (%2, Adet INTEGER NOT NULL)").arg(s.sumsTable, joined(defs)));
    {
        // Grouped by the position of the key in the list, so that a worked-out group is grouped
        // by its value.
        QStringList positions;
        for (int i = 1; i <= keyColumns(s).size(); ++i) positions << QString::number(i);
        const BusyCalls calls(db, busy);
        // Passing the table's own name as the row lets the trigger expressions read the rows
        // themselves. One further key besides the group gives GROUP BY 1, 2. A table without rows
        // gives no groups, so the sums start empty.
        db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE %5 GROUP BY %6")
                        .arg(s.sumsTable, joined(keyColumns(s) + sumColumns(s) + QStringList {QStringLiteral("Adet")}),
                             joined(keyValues(s, s.table) + sums + QStringList {QStringLiteral("count(*)")}), s.table,
                             counted(s, s.table), joined(positions)));
    }
    // A unique index in SQLite admits several null keys, so for those it is the NOT EXISTS in
    // step() that keeps one row per group.
    db.exec(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)").arg(indexName(s), s.sumsTable, joined(keyColumns(s))));
    db.exec(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN\n%3END")
                    .arg(triggerName(s, "ekle"), s.table, step(s, QStringLiteral("NEW"), '+')));
    db.exec(QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN\n%3END")
                    .arg(triggerName(s, "sil"), s.table, step(s, QStringLiteral("OLD"), '-')));
    // Each half applies its own key and condition, which covers a row that moves to another group
    // or starts or stops being counted.
    db.exec(QStringLiteral("CREATE TRIGGER %1 %2 BEGIN\n%3%4END")
                    .arg(triggerName(s, "degis"), updateHead(s), step(s, QStringLiteral("OLD"), '-'),
                         step(s, QStringLiteral("NEW"), '+')));
    tx.commit();
}

// Returns a bracketed subselect with the key columns and ToplamX for each column X, alike from
// kept sums or from rows. The kept way needs countFilled: without Dolu, a sum of 0 could not be
// told from a group of nulls only, where Sum gives null. It also skips groups at Adet 0, which the
// rows would not show.
QString keptTotals(Database& db, const KeptSums& s)
{
    QStringList kept, summed;
    for (const QString& c : s.columns) {
        kept << QStringLiteral("CASE WHEN %1Dolu > 0 THEN %1 END AS Toplam%1").arg(c);
        summed << QStringLiteral("Sum(%1) AS Toplam%1").arg(c);
    }
    if (s.countFilled && keptSumsPresent(db, s))
        return QStringLiteral("(SELECT %1, %2 FROM %3 WHERE Adet > 0)")
                .arg(joined(keyColumns(s)), joined(kept), s.sumsTable);
    if (s.groupOf.isEmpty() && s.onlyWhere.isEmpty())
        return QStringLiteral("(SELECT %1, %2 FROM %3 GROUP BY %1)")
                .arg(joined(keyColumns(s)), joined(summed), s.table);
    QStringList keys, positions;
    const QStringList values = keyValues(s, s.table);
    for (int i = 0; i < values.size(); ++i) {
        keys << QStringLiteral("%1 AS %2").arg(values[i], keyColumns(s)[i]);
        positions << QString::number(i + 1);
    }
    return QStringLiteral("(SELECT %1, %2 FROM %3 WHERE %4 GROUP BY %5)")
            .arg(joined(keys), joined(summed), s.table, counted(s, s.table), joined(positions));
}

// ---- KeptCount ------------------------------------------------------------------------

namespace {

// The drop and the presence test go by this list, so a trigger created below needs its name here.
// Names starting with "grup" are expected only when c.groups is set.
const char* const countTriggers[] = {"bakiye", "bakiyeekle", "ekle", "sil", "anahtar", "grup", "grupekle"};

QStringList countTriggerNames(const KeptCount& c)
{
    QStringList out;
    for (const char* t : countTriggers)
        if (c.groups || !QLatin1String(t).startsWith(QLatin1String("grup"))) out << triggerName(c.countTable, t);
    return out;
}

// How much a party weighs: itself, or the number of its live groups.
QString weight(const KeptCount& c, const QString& key)
{
    if (!c.groups) return QStringLiteral("1");
    // A party whose groups stand at Adet 4, 1 and 0 weighs 2.
    return QStringLiteral("(SELECT count(*) FROM %1 WHERE %2 = %3 AND Adet > 0)")
            .arg(c.groups->sumsTable, c.groups->group, key);
}

// The class of the party of that key, from its sums row (null when it has none).
QString classOfParty(const KeptCount& c, const QString& key)
{
    // A subselect used as a value gives its first row, so balances must hold one row per party.
    return QStringLiteral("(SELECT %1 FROM %2 b WHERE b.%3 = %4)")
            .arg(c.classOf.arg(QStringLiteral("b")), c.balances.sumsTable, c.balances.group, key);
}

QString partyExists(const KeptCount& c, const QString& key)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 = %3)").arg(c.parties, c.partyKey, key);
}

// Adds amount to the count of a class (nothing when the class is null).
QString add(const KeptCount& c, const QString& sinif, const QString& amount)
{
    // Both statements work out sinif afresh, and neither changes the sums it is read from, so they
    // agree. For a null class the UPDATE matches nothing, as Sinif = NULL is never true.
    return QStringLiteral("INSERT INTO %1 (Sinif, Adet) SELECT %2, 0 WHERE %2 IS NOT NULL AND NOT EXISTS "
                          "(SELECT 1 FROM %1 WHERE Sinif = %2);\n"
                          "UPDATE %1 SET Adet = Adet + (%3) WHERE Sinif = %2;\n")
            .arg(c.countTable, sinif, amount);
}

QString trigger(const KeptCount& c, const char* what, const QString& head, const QString& body)
{
    return QStringLiteral("CREATE TRIGGER %1 %2 BEGIN\n%3END").arg(triggerName(c.countTable, what), head, body);
}

} // namespace

bool keptCountPresent(Database& db, const KeptCount& c)
{
    // The server counts from the rows; the kept counts are the file's.
    if (db.onServer()) return false;
    return keptSumsPresent(db, c.balances) && (!c.groups || keptSumsPresent(db, *c.groups)) &&
           db.tableExists(c.countTable) && triggersPresent(db, countTriggerNames(c));
}

void ensureKeptCount(Database& db, const KeptCount& c, const std::function<void()>& busy)
{
    if (db.onServer()) return;
    // The sums come first: rebuilding a sums table drops it along with the count triggers on it,
    // and keptCountPresent() then finds those missing, so the counts are made anew.
    ensureKeptSums(db, c.balances, busy);
    if (c.groups) ensureKeptSums(db, *c.groups, busy);
    if (keptCountPresent(db, c)) return;
    Transaction tx(db);
    for (const char* t : countTriggers)
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + triggerName(c.countTable, t));
    db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + c.countTable);
    db.exec(QStringLiteral("CREATE TABLE %1 (Sinif INTEGER PRIMARY KEY, Adet INTEGER NOT NULL)").arg(c.countTable));
    {
        const QString weights =
                c.groups ? QStringLiteral("INNER JOIN (SELECT %1 AS Anahtar, count(*) AS n FROM %2 WHERE Adet > 0 "
                                          "GROUP BY %1) g ON g.Anahtar = b.%3")
                                   .arg(c.groups->group, c.groups->sumsTable, c.balances.group)
                         : QString();
        const BusyCalls calls(db, busy);
        // Two parties in class 1 weighing 2 and 3 give the row (1, 5). With groups, the inner join
        // leaves out parties that have no live group, whose weight would be 0. Keys without a
        // party are left out too, as partyExists() does in the triggers.
        db.exec(QStringLiteral("INSERT INTO %1 (Sinif, Adet) SELECT %2, %3 FROM %4 b INNER JOIN %5 p ON p.%6 = b.%7 "
                               "%8 WHERE %2 IS NOT NULL GROUP BY 1")
                        .arg(c.countTable, c.classOf.arg(QStringLiteral("b")),
                             c.groups ? QStringLiteral("sum(g.n)") : QStringLiteral("count(*)"), c.balances.sumsTable,
                             c.parties, c.partyKey, c.balances.group, weights));
    }
    // Each trigger below reads class and weight as they stand when it runs and books only its own
    // change, so a class's count stays the sum of its parties' weights.
    const QString b = c.balances.sumsTable, key = c.balances.group;
    const QString newKey = QStringLiteral("NEW.") + key;
    const QString before = c.classOf.arg(QStringLiteral("OLD")), after = c.classOf.arg(QStringLiteral("NEW"));
    // A party's balance changing class moves its weight from one class to the other.
    db.exec(trigger(c, "bakiye",
                    QStringLiteral("AFTER UPDATE ON %1 WHEN (%2) IS NOT (%3) AND %4")
                            .arg(b, before, after, partyExists(c, newKey)),
                    add(c, before, QStringLiteral("-") + weight(c, newKey)) + add(c, after, weight(c, newKey))));
    // step() first makes a party's sums row with zeros. This trigger books the weight under the
    // class those zeros give, and the UPDATE that follows moves it through "bakiye" if the real
    // values give another class.
    db.exec(trigger(
            c, "bakiyeekle",
            QStringLiteral("AFTER INSERT ON %1 WHEN (%2) IS NOT NULL AND %3").arg(b, after, partyExists(c, newKey)),
            add(c, after, weight(c, newKey))));
    // A party made or removed brings its weight in or takes it out.
    const QString made = QStringLiteral("NEW.") + c.partyKey, gone = QStringLiteral("OLD.") + c.partyKey;
    db.exec(trigger(c, "ekle", QStringLiteral("AFTER INSERT ON %1").arg(c.parties),
                    add(c, classOfParty(c, made), weight(c, made))));
    // Class and weight come from the sums tables, not from the deleted row. Once the party is
    // gone, partyExists() keeps later changes of its sums out of the counts.
    db.exec(trigger(c, "sil", QStringLiteral("AFTER DELETE ON %1").arg(c.parties),
                    add(c, classOfParty(c, gone), QStringLiteral("-") + weight(c, gone))));
    db.exec(trigger(c, "anahtar",
                    QStringLiteral("AFTER UPDATE OF %1 ON %2 WHEN %3 IS NOT %4").arg(c.partyKey, c.parties, gone, made),
                    add(c, classOfParty(c, gone), QStringLiteral("-") + weight(c, gone)) +
                            add(c, classOfParty(c, made), weight(c, made))));
    if (c.groups) {
        // A group coming alive or emptied counts for its party's class.
        const QString g = c.groups->sumsTable, party = QStringLiteral("NEW.") + c.groups->group;
        // Only crossing zero matters: Adet 1 to 0 takes 1 off, 0 to 1 adds 1, 2 to 3 does nothing.
        // An update to the only row of a group goes 1, 0, 1 and cancels out.
        db.exec(trigger(c, "grup",
                        QStringLiteral("AFTER UPDATE OF Adet ON %1 WHEN (OLD.Adet > 0) IS NOT (NEW.Adet > 0) AND %2")
                                .arg(g, partyExists(c, party)),
                        add(c, classOfParty(c, party), QStringLiteral("CASE WHEN NEW.Adet > 0 THEN 1 ELSE -1 END"))));
        // A row made by step() comes in at Adet 0 and is skipped here; the UPDATE after it fires
        // "grup", so a new group is counted once.
        db.exec(trigger(c, "grupekle",
                        QStringLiteral("AFTER INSERT ON %1 WHEN NEW.Adet > 0 AND %2").arg(g, partyExists(c, party)),
                        add(c, classOfParty(c, party), QStringLiteral("1"))));
    }
    tx.commit();
}

// Reads the table without checking that it exists, so keptCountPresent() must hold first. A class
// that has no row gives 0.
qint64 keptCountOf(Database& db, const KeptCount& c, int sinif)
{
    return db
            .scalar(QStringLiteral("SELECT coalesce(sum(Adet), 0) FROM %1 WHERE Sinif = :s").arg(c.countTable),
                    {{QStringLiteral("s"), sinif}})
            .toLongLong();
}

} // namespace kv::db
