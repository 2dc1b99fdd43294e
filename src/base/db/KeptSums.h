#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kv::db {

class Database;

// Per-group sums of some columns of a table, kept in a table of their own by the file
// itself (triggers), so that every writer keeps them exact and a figure over the whole
// table reads a handful of rows instead of every row.
//
// The sums table has the group column, one column per summed column (null values count as
// 0) and Adet, the number of rows in the group. Its rows are never deleted; a group whose
// rows are all gone stays with zeros. With countFilled each summed column c also has cDolu,
// the number of rows where c is not null, so that SQL's sum() (null over no value) can be
// told exactly. The group column is indexed; the triggers run only when the group or a
// summed column changes.
struct KeptSums {
    QString table; // e.g. tblkasa
    QString group; // e.g. Tip
    QStringList columns; // e.g. Giren, Cikan
    QString sumsTable; // e.g. tblkasatoplam
    QString groupType = QStringLiteral("TEXT");
    bool countFilled = false;
    // Further group columns (text), for sums by several keys: a customer's promises by day.
    QStringList alsoBy;
    // The group worked out from the row instead of read from the column of that name: an
    // expression with %1 standing for the row, e.g. substr(%1.Tarih, 1, 7) for months.
    QString groupOf;
    // Only the rows this holds for are summed: a condition with %1 standing for the row.
    QString onlyWhere;
};

// True when the sums table, its index and all its triggers are in the file.
bool keptSumsPresent(Database& db, const KeptSums& sums);

// Creates the sums table and its triggers when missing (filled from the table, in one
// transaction). A table dropped and made again loses its triggers, so missing triggers
// always rebuild the sums from the rows. Filling reads every row of the table; busy, when
// given, is called every little while meanwhile, to keep a display alive.
void ensureKeptSums(Database& db, const KeptSums& sums, const std::function<void()>& busy = {});

// A subquery to put in FROM: one row per group that has rows, with the group column and
// Toplam<c> for each summed column c, as sum() over the rows gives it (null when no row has
// a value). Read from the kept sums when the file has them (countFilled needed), otherwise
// summed from the rows.
QString keptTotals(Database& db, const KeptSums& sums);

// For the engines, which make the sums table and its triggers each in their own words.
QString keptSumsIndexName(const KeptSums& sums);
// The sums table's columns besides the group and Adet.
QStringList keptSumColumns(const KeptSums& sums);
// The sums table, its counts in intType.
QString keptSumsTableDdl(const KeptSums& sums, const QString& intType);
// Fills the sums table from the rows.
QString keptSumsFill(const KeptSums& sums);

// How many parties stand in each class of their kept balance (or, with groups, how many live
// groups those parties have: sums rows with Adet > 0 whose group is the party), counting only
// parties that have a row in their own table. Kept in countTable (Sinif, Adet) by triggers on
// the parties' sums, on the parties' table and on the groups' sums, so that a count over
// every party or every promise of the books is one row read.
struct KeptCount {
    QString countTable; // e.g. tblmusterisinif
    KeptSums balances; // the parties' sums, grouped by the party's key
    QString classOf; // the class of a balances row, %1 standing for it; null: not counted
    QString parties; // e.g. tblmusteri
    QString partyKey; // e.g. Sirano
    std::optional<KeptSums> groups; // grouped first by the party's key
};

// True when the count table and all its triggers are in the file, and the sums it follows.
bool keptCountPresent(Database& db, const KeptCount& count);
// Makes the count (and first the sums it follows) when missing, from the sums and the parties.
void ensureKeptCount(Database& db, const KeptCount& count, const std::function<void()>& busy = {});
// The kept count of one class (0 when none); only for a file where the count is present.
qint64 keptCountOf(Database& db, const KeptCount& count, int sinif);

} // namespace kv::db
