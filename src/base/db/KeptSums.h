#pragma once

#include <QString>
#include <QStringList>
#include <functional>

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

} // namespace kv::db
