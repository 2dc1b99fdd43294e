/*
 * Copies a whole set of books between two connections and checks the copy by figures before it
 * commits. run() takes the row counts and sums of the source inside a read snapshot, then builds
 * the layout, fills the tables through copyTable() and makes the indexes and kept sums, all inside
 * one transaction on the target. figures() is then asked again, this time of the target, and a
 * table that differs raises an error ahead of the commit. The list of tables comes from
 * layoutTables(), so a table not named there is neither copied nor compared.
 */
#include "base/schema/BooksCopy.h"

#include "base/db/Database.h"
#include "base/schema/Schema.h"
#include "base/schema/Upgrade.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace kv::schema {

namespace {

// Columns whose sums tell a copy from its original: keys, links and amounts.
const QSet<QString>& summedColumns()
{
    // The names are in lower case, so a caller has to lower a column name before looking it up.
    static const QSet<QString> names = [] {
        QSet<QString> s;
        for (const char* n :
             {"borc", "tahsilat", "fiyat", "tutar", "giren", "cikan", "odeme", "yuruyenbakiye", "alisfiyati",
              "satisfiyati", "islemid", "tedarikcikimlik", "musid", "emirid", "islemkimlik", "sirano", "kimlik"})
            s.insert(QLatin1String(n));
        return s;
    }();
    return names;
}

// Quantities are reals: compared to the thousandth.
bool isQuantity(const QString& column)
{
    return column.compare(QLatin1String("Adet"), Qt::CaseInsensitive) == 0 ||
           column.compare(QLatin1String("Miktar"), Qt::CaseInsensitive) == 0;
}

// The names come back in the target's spelling and order, matched without regard to case. A column
// that only one side has is left out, so one that is new in the target takes its default.
QStringList sharedColumns(db::Database& from, db::Database& to, const QString& table)
{
    QStringList source = from.columnNames(table);
    for (QString& c : source) c = c.toLower();
    QStringList shared;
    for (const QString& c : to.columnNames(table))
        if (source.contains(c.toLower())) shared << c;
    return shared;
}

// Three columns give "(?, ?, ?)".
QString rowOfMarks(int columns)
{
    return QLatin1Char('(') + QStringList(columns, QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

bool BooksCopy::holdsNoBooks(db::Database& db)
{
    for (const QString& table : layoutTables())
        if (db.tableExists(table)) return false;
    return true;
}

std::vector<TableFigures> BooksCopy::figures(db::Database& db)
{
    std::vector<TableFigures> out;
    for (const QString& table : layoutTables()) {
        if (!db.tableExists(table)) continue;
        // The count comes first, so the sum for names[i] is read from result column i + 1.
        QStringList parts {QStringLiteral("count(*)")};
        QStringList names;
        for (const QString& c : db.columnNames(table)) {
            if (summedColumns().contains(c.toLower())) {
                parts << QStringLiteral("coalesce(sum(%1), 0)").arg(c);
                names << c.toLower();
            } else if (isQuantity(c)) {
                // Adding reals in another order can change the last digits, so the total is
                // rounded: 2.5 and 0.125 give 2625 in both places.
                parts << QStringLiteral("round(total(%1) * 1000)").arg(c);
                names << c.toLower();
            }
        }
        db::Statement st(db, QStringLiteral("SELECT %1 FROM %2").arg(parts.join(QStringLiteral(", ")), table));
        st.step();
        TableFigures f;
        f.table = table;
        f.rows = st.value(0).toLongLong();
        for (int i = 0; i < names.size(); ++i) {
            const QVariant v = st.value(i + 1);
            // An engine may return a sum as an integer or as a real; both are written without
            // decimals so that the texts can be compared.
            const QString figure = v.typeId() == QMetaType::LongLong ? QString::number(v.toLongLong())
                                                                     : QString::number(v.toDouble(), 'f', 0);
            f.sums << names[i] + QLatin1Char('=') + figure;
        }
        out.push_back(f);
    }
    return out;
}

void BooksCopy::copyTable(const QString& table, qint64& done, qint64 total, const Progress& progress)
{
    const QStringList columns = sharedColumns(from_, to_, table);
    if (columns.isEmpty()) return;
    const QString key = to_.keyColumn(table);
    const int width = static_cast<int>(columns.size());
    // The file engine takes at most 999 values in one statement.
    const int batch = std::max(1, std::min(500, 999 / width));
    const QString insertHead =
            QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QStringLiteral(", ")));
    const auto insertFor = [&](int rows) {
        return insertHead + QStringList(rows, rowOfMarks(width)).join(QStringLiteral(", "));
    };
    db::Statement full(to_, insertFor(batch));

    QString select = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table);
    // The key has to be among the copied columns, because the next page starts from its value in
    // the last row read. Otherwise the table is read in one pass.
    const int keyAt = key.isEmpty() ? -1 : static_cast<int>(columns.indexOf(key));
    const bool paged = keyAt >= 0;
    constexpr int page = 5000;
    if (paged) select += QStringLiteral(" WHERE %1 > :son ORDER BY %1 LIMIT %2").arg(key).arg(page);
    db::Statement read(from_, select);

    std::vector<QVariant> pending;
    pending.reserve(static_cast<size_t>(batch * width));
    qint64 lastKey = std::numeric_limits<qint64>::min();
    qint64 highest = 0;
    // Writes the waiting values and counts their rows as done. A full batch reuses the prepared
    // statement; the remainder needs one of its own with fewer marks.
    const auto flush = [&](bool partial) {
        const int rows = static_cast<int>(pending.size()) / width;
        if (rows == 0) return;
        if (rows == batch && !partial) {
            full.reset();
            for (int i = 0; i < static_cast<int>(pending.size()); ++i)
                full.bind(i + 1, pending[static_cast<size_t>(i)]);
            while (full.step()) {
            }
        } else {
            db::Statement rest(to_, insertFor(rows));
            for (int i = 0; i < static_cast<int>(pending.size()); ++i)
                rest.bind(i + 1, pending[static_cast<size_t>(i)]);
            while (rest.step()) {
            }
        }
        done += rows;
        if (progress) progress(done, total);
        pending.clear();
    };
    for (;;) {
        read.reset();
        if (paged) read.bind(QStringLiteral(":son"), lastKey);
        int got = 0;
        while (read.step()) {
            ++got;
            for (int c = 0; c < width; ++c) pending.push_back(read.value(c));
            if (paged) {
                lastKey = read.value(keyAt).toLongLong();
                highest = std::max(highest, lastKey);
            }
            // Batches run on across pages: with 76 rows a batch, a page of 5000 fills 65 and
            // leaves 60 rows waiting for the next page.
            if (static_cast<int>(pending.size()) == batch * width) flush(false);
        }
        // A short page is the last one. A table of exactly 5000 rows takes one more read, which
        // finds nothing.
        if (!paged || got < page) break;
    }
    flush(true);
    // The counter can be ahead of the highest key when the last rows were deleted: with key 40 and
    // counter 57, the copy goes on from 57.
    if (!key.isEmpty()) to_.setKeyCounter(table, std::max(highest, from_.keyCounter(table)));
}

std::vector<TableFigures> BooksCopy::run(const Progress& progress)
{
    // Opened before the figures are taken, so that they and the rows copied later belong to the
    // same moment.
    db::ReadSnapshot snapshot(from_);
    const std::vector<TableFigures> source = figures(from_);
    qint64 total = 0;
    for (const TableFigures& f : source) total += f.rows;

    db::Transaction tx(to_);
    createBaseLayout(to_);
    const UpgradeResult upgraded = SchemaUpgrade(to_).run();
    if (upgraded.failed) throw db::DbError(upgraded.error);
    // The single rows come from the source like every other.
    for (const char* table : {"tbluser", "tblayar", "tblfirma"})
        to_.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    // The indexes are built once after the rows, not kept up row by row.
    dropIndexes(to_);
    qint64 done = 0;
    for (const TableFigures& f : source) copyTable(f.table, done, total, progress);
    ensureIndexes(to_);
    ensureCashTypeSums(to_);
    ensureCustomerSums(to_);
    ensureSupplierSums(to_);

    // Read inside the transaction that is still open, so a difference can undo everything.
    const std::vector<TableFigures> copied = figures(to_);
    for (const TableFigures& f : source) {
        const auto it =
                std::find_if(copied.begin(), copied.end(), [&f](const TableFigures& c) { return c.table == f.table; });
        // Only the source's sums are looked for, so a summed column that the upgrade added to the
        // target does not count as a difference.
        const bool same =
                it != copied.end() && it->rows == f.rows &&
                std::all_of(f.sums.begin(), f.sums.end(), [&it](const QString& s) { return it->sums.contains(s); });
        if (!same)
            throw db::DbError(
                    QStringLiteral("Kopya, kaynağıyla aynı değil (%1): hiçbir şey değiştirilmedi.").arg(f.table));
    }
    tx.commit();
    return source;
}

} // namespace kv::schema
