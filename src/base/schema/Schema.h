#pragma once

#include <QStringList>
#include <functional>

namespace kv::db {
class Database;
struct KeptSums;
struct KeptCount;
} // namespace kv::db

namespace kv::schema {

// The layout version this program works with.
constexpr int CurrentVersion = 1925;
// The version written into a file of the base layout, before any upgrade step.
constexpr int BaseVersion = 1900;

// Creates the base layout every upgrade starts from: its tables, the stored queries and
// the single rows of tbluser, tblayar and tblfirma.
void createBaseLayout(db::Database& db);

// The statement that creates one table of the base layout (the cash book window uses
// it for a file that lacks tblkasa).
QString baseTableDdl(const QString& table);

// Creates the indexes of every key the statements join or filter on, for the columns the
// file has. Safe to run again.
void ensureIndexes(db::Database& db);

// Drops the indexes ensureIndexes makes (a whole copy of the books builds them once after its
// rows rather than keeping them up row by row).
void dropIndexes(db::Database& db);

// A file without tblstok.SonKullanmaTarihi gets it (run before the product windows open).
// Returns true when the column had to be added.
bool ensureExpiryColumn(db::Database& db);

// The cash book's sums by money type (tblkasatoplam), kept up by triggers on tblkasa.
const db::KeptSums& cashTypeSums();
// Makes them when the file has the cash book with its type column but not yet the sums:
// a one-off read of every cash row, with busy called meanwhile. True when they were made.
bool ensureCashTypeSums(db::Database& db, const std::function<void()>& busy = {});

// The customers' sums of their account rows by Islemid (tblmusteritoplam), kept up by
// triggers on tblislem.
const db::KeptSums& customerSums();
// Makes them when the file has the account table but not yet the sums: a one-off read of
// the account table's amounts, with busy called meanwhile. True when they were made.
bool ensureCustomerSums(db::Database& db, const std::function<void()>& busy = {});
// A subquery to put in FROM: one row per customer key that has account rows, with Islemid,
// ToplamBorc and ToplamTahsilat as sum() gives them over the rows (null when no row has a
// value). Read from the kept sums when the file has them, otherwise summed from the rows.
QString customerTotals(db::Database& db);
// The same for the suppliers' entries by TedarikciKimlik (tbltedarikcitoplam): the subquery
// has TedarikciKimlik, ToplamBorc and ToplamOdeme.
const db::KeptSums& supplierSums();
bool ensureSupplierSums(db::Database& db, const std::function<void()>& busy = {});
QString supplierTotals(db::Database& db);

// Every table of the current layout, in the order a copy of the books fills them (the
// kept sums are not among them: they are made from the rows).
QStringList layoutTables();

// Makes the books of the current layout on an empty connection: the tables, the stored
// queries, the single rows, indexes and kept sums (a new data file, or an empty server
// database).
void createEmptyBooks(db::Database& db);

// Counts the start-up reminders and the general report read instead of every row: the
// promised-payment days of the customers and suppliers who owe (class 1), the parties who owe
// (1) and are owed (-1), the account rows' sums by month (Ay, yyyy-MM) and the number of
// customers (tblmusterisayi, one row).
const db::KeptCount& customerPromiseCount();
const db::KeptCount& supplierPromiseCount();
const db::KeptCount& customerBalanceCount();
const db::KeptCount& supplierBalanceCount();
const db::KeptSums& customerMonthSums();
const db::KeptSums& supplierMonthSums();
const db::KeptSums& customerCountSums();
// Makes those of them the file lacks (a one-off read of the account tables, with busy called
// meanwhile). True when any was made.
bool ensureKeptCounts(db::Database& db, const std::function<void()>& busy = {});
// True when the file keeps every one of them.
bool keptCountsPresent(db::Database& db);

// Removes the books from a connection: the stored queries, the kept sums and every table of
// the layout. Inside a transaction, so that a copy of other books can take their place in
// the same one (a restore on a server) and a failure brings them back.
void dropBooks(db::Database& db);
// Creates a new empty data file of the current layout at path.
void createEmptyDataFile(const QString& path, const QString& password);

} // namespace kv::schema
