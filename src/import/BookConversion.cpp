/*
 * Turns the old program's Access books into a new data file and puts it in the current one's
 * place. convertBooks drives it: BookConversion::convert builds the file under a temporary name in
 * the program folder, then placeConverted keeps a copy of the current file and renames the new one
 * over it. The order inside convert matters: layout, rows, indexes, running balances, kept sums,
 * then checks against the rows. A throw during the build deletes the unfinished file, and the data
 * file is not touched before placeConverted. The ConversionReport collects tallies and notes on
 * the way.
 */
#include "import/BookConversion.h"

#include "base/db/BusyCalls.h"
#include "base/db/Database.h"
#include "base/files/SafeFiles.h"
#include "base/format/Money.h"
#include "base/schema/Schema.h"
#include "base/schema/Upgrade.h"
#include "import/BookLayout.h"
#include "import/ImportError.h"
#include "import/JetBooks.h"
#include "import/OldValues.h"
#include "import/RowRules.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace kv::import {

namespace {

// SQLite takes a "-journal" file beside a database for an unfinished transaction and may roll it
// back into that database, so the two names are cleared together.
void removeWithJournal(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// The rows of one table of the old file, turned into rows of the new one.
class TableCopy {
public:
    // Compares the old file's columns with the layout's, ignoring case. The INSERT names every
    // layout column, while read_ holds only those the old file has; present_ remembers which is
    // which for spread.
    TableCopy(db::Database& db, const BookTable& book, const QStringList& oldColumns) : db_(db), book_(book)
    {
        QStringList names, marks;
        for (const BookColumn& c : book.columns) {
            names << QLatin1String(c.name);
            marks << QStringLiteral("?");
            bool present = false;
            for (const QString& o : oldColumns)
                present = present || o.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0;
            present_.push_back(present);
            if (present) read_ << QLatin1String(c.name);
        }
        insert_ = std::make_unique<db::Statement>(
                db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(QLatin1String(book.name), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    }
    const QStringList& readColumns() const { return read_; }
    // The old row's values in the book's column order, with what the upgrade gives for columns
    // the old file lacks.
    std::vector<OldValue> spread(const std::vector<OldValue>& read) const
    {
        // read must hold its values in the order of readColumns(). With layout columns A, B, C and
        // an old file without B, read is {a, c}: A takes read[0], B the upgrade value, C read[1].
        std::vector<OldValue> all(book_.columns.size());
        size_t k = 0;
        for (size_t i = 0; i < book_.columns.size(); ++i)
            all[i] = present_[i] ? read[k++] : upgradeValue(book_, book_.columns[i]);
        return all;
    }
    void insert(const std::vector<QVariant>& row)
    {
        // SQLite counts parameters from 1, so row[0] goes to the first mark. The row must be in
        // the layout's column order, as the INSERT is.
        for (size_t i = 0; i < row.size(); ++i) insert_->bind(static_cast<int>(i) + 1, row[i]);
        insert_->step();
        // The statement is prepared once for the table and has to be reset before the next row can
        // be bound.
        insert_->reset();
    }

private:
    db::Database& db_;
    const BookTable& book_;
    std::vector<bool> present_;
    QStringList read_;
    std::unique_ptr<db::Statement> insert_;
};

// The customers' or suppliers' running balances, rebuilt in the account book's order.
struct Ledger {
    // These names are pasted into SQL text, where parameters cannot stand for tables or columns,
    // so they must be constants of the program and never input.
    const char* table;
    const char* key;
    const char* party;
    const char* paid;
    const char* parties;
    const char* partyKey;
};
const Ledger customerLedger {"tblislem", "Sirano", "Islemid", "Tahsilat", "tblmusteri", "Sirano"};
const Ledger supplierLedger {"tbltedarikciislem", "Kimlik", "TedarikciKimlik", "Odeme", "tbltedarikci", "Kimlik"};

// Rebuilds the stored balances in the book's order, each party's rows from zero; the number
// of rows whose old balance was not right. lastBalance gets each party's final balance.
qint64 rebuildBalances(db::Database& db, const Ledger& l, QHash<qint64, qint64>& lastBalance,
                       const std::function<void()>& tick)
{
    db::Transaction tx(db);
    db::Statement write(db, QStringLiteral("UPDATE %1 SET YuruyenBakiye = ? WHERE %2 = ?")
                                    .arg(QLatin1String(l.table), QLatin1String(l.key)));
    // Each party's rows come together, oldest first, and the row key settles equal dates and times
    // so that the result is the same on every run. The update below writes only YuruyenBakiye,
    // which the order does not use.
    db::Statement rows(db, QStringLiteral("SELECT %1, %2, coalesce(Borc, 0), coalesce(%3, 0), YuruyenBakiye FROM %4 "
                                          "ORDER BY %2, Tarih, Saat, %1")
                                   .arg(QLatin1String(l.key), QLatin1String(l.party), QLatin1String(l.paid),
                                        QLatin1String(l.table)));
    qint64 wrong = 0;
    qint64 seen = 0;
    bool first = true;
    qint64 party = 0;
    qint64 balance = 0;
    while (rows.step()) {
        if (++seen % 4096 == 0) tick();
        const qint64 p = rows.value(1).toLongLong();
        // first is needed because a party numbered 0 would otherwise look like the one already
        // under way.
        if (first || p != party) {
            party = p;
            balance = 0;
            first = false;
        }
        // Debt adds and payment takes away: a debt of 1000 gives 1000, and a payment of 300 after
        // it gives 700. The builtin reports a sum that does not fit in 64 bits, and the conversion
        // stops instead of storing a wrapped balance.
        if (__builtin_add_overflow(balance, rows.value(2).toLongLong() - rows.value(3).toLongLong(), &balance))
            throw ImportError(QStringLiteral("Bir hesabın bakiyesi program için çok büyük; aktarılamaz."));
        // Overwritten with each row, so what stays is the balance after the party's last row.
        lastBalance[party] = balance;
        const QVariant old = rows.value(4);
        // An empty old balance counts as wrong even where the right one is 0. Rows that already
        // agree are not written again.
        if (old.isNull() || old.toLongLong() != balance) {
            ++wrong;
            write.bind(1, balance);
            write.bind(2, rows.value(0));
            write.step();
            write.reset();
        }
    }
    db.exec(QStringLiteral("UPDATE %1 SET YuruyenBakiyeHesapla = 1").arg(QLatin1String(l.parties)));
    tx.commit();
    return wrong;
}

// Parties whose last running balance differs from their kept sums.
qint64 balanceMismatches(db::Database& db, const QString& totals, const char* key, const char* paidTotal,
                         const QHash<qint64, qint64>& lastBalance)
{
    qint64 wrong = 0;
    qint64 parties = 0;
    db::Statement st(db, QStringLiteral("SELECT %1, coalesce(ToplamBorc, 0) - coalesce(%2, 0) FROM (%3)")
                                 .arg(QLatin1String(key), QLatin1String(paidTotal), totals));
    while (st.step()) {
        ++parties;
        const auto it = lastBalance.constFind(st.value(0).toLongLong());
        if (it == lastBalance.constEnd() || *it != st.value(1).toLongLong()) ++wrong;
    }
    // The loop finds parties that have sums but no rows or another balance; this finds the
    // reverse. With three parties in lastBalance and only two in the totals, both matching, the
    // result is 0 + 1.
    return wrong + (parties == lastBalance.size() ? 0 : 1);
}

} // namespace

// The old books are held by reference and must outlive this object.
BookConversion::BookConversion(JetBooks& old, QString programDir, QString key)
        : old_(old), programDir_(std::move(programDir)), key_(std::move(key))
{ }

// Throws unless the three tables are there with every column of the first layout (since is 0).
// Later columns may be missing, as TableCopy fills them with upgradeValue.
void BookConversion::checkTheseBooks(JetBooks& old)
{
    for (const char* table : {"tbluser", "tblmusteri", "tblislem"}) {
        const BookTable* book = bookTable(QLatin1String(table));
        const QStringList columns = old.columns(QLatin1String(table));
        bool complete = !columns.isEmpty();
        for (const BookColumn& c : book->columns)
            if (c.since == 0 && !columns.contains(QLatin1String(c.name), Qt::CaseInsensitive)) complete = false;
        if (!complete)
            throw ImportError(QStringLiteral("Seçilen Access dosyası eski programın veritabanı değil: \"%1\" tablosu "
                                             "yok ya da eksik.")
                                      .arg(QLatin1String(table)));
    }
}

// Gives 0 when the column is missing, the table has no rows or the value is not a whole number.
int BookConversion::oldVersion(JetBooks& old)
{
    int version = 0;
    if (!old.columns(QStringLiteral("tbluser")).contains(QStringLiteral("Versiyon"), Qt::CaseInsensitive)) return 0;
    old.walk(QStringLiteral("tbluser"), {QStringLiteral("Versiyon")}, [&](const std::vector<OldValue>& v) {
        version = static_cast<int>(wholeOf(v[0]).value_or(0));
        return false; // the first row, as the program reads it
    });
    return version;
}

QString BookConversion::convert(ConversionReport& report)
{
    if (progress_) progress_({0, 0, QStringLiteral("Hazırlanıyor")});
    checkTheseBooks(old_);
    report.oldVersion = oldVersion(old_);
    // Counted before the copy starts, so that progress.done can be measured against a fixed total.
    qint64 total = 0;
    for (const BookTable& t : bookTables()) total += old_.rowCount(QLatin1String(t.name));

    const QString path = files::reserveTemporary(programDir_);
    if (path.isEmpty())
        throw ImportError(QStringLiteral("Program klasörüne yazılamıyor; yeni veri dosyası oluşturulamadı."));
    // Only the name is wanted here: Database::create has to start without an old file or journal
    // at it.
    removeWithJournal(path);
    // Deletes the unfinished file on every way out but the last. The database is opened inside the
    // try block below and so is already closed when this destructor runs.
    struct Cleanup {
        QString path;
        bool keep = false;
        ~Cleanup()
        {
            if (!keep) removeWithJournal(path);
        }
    } cleanup {path};

    ConversionProgress progress {0, total, QString()};
    QElapsedTimer sinceTold;
    sinceTold.start();
    // Throws when a stop was asked for, whether or not there is a progress call, so it may only be
    // called where an exception can pass. Without now, progress is told at most once in 200 ms.
    const auto tell = [&](bool now) {
        if (stop_ && stop_->load()) throw ImportError(QStringLiteral("Aktarım iptal edildi; hiçbir şey değişmedi."));
        if (progress_ && (now || sinceTold.elapsed() >= 200)) {
            progress_(progress);
            sinceTold.restart();
        }
    };
    // From inside SQLite's own work: tells, never throws (a stop waits for the next row).
    const auto ping = [&] {
        if (progress_ && sinceTold.elapsed() >= 200) {
            progress_(progress);
            sinceTold.restart();
        }
    };

    progress.step = QStringLiteral("Hazırlanıyor");
    tell(true);
    try {
        auto db = db::Database::create(path, key_);
        // A file of its own until it is complete: flushed to the disk once, at the end, before
        // it takes the data file's place; a crash before that leaves only a leftover.
        db->exec(QStringLiteral("PRAGMA synchronous = OFF"));
        // A larger page cache for building the indexes of a big book (64 MB).
        db->exec(QStringLiteral("PRAGMA cache_size = -65536"));
        // Index builds may sort on more than one core.
        db->exec(QStringLiteral("PRAGMA threads = 4"));
        // The new file goes through the base layout and then the program's own upgrade, so the
        // rows are put into the upgraded tables.
        schema::createBaseLayout(*db);
        if (const auto up = schema::SchemaUpgrade(*db).run(); up.failed) throw db::DbError(up.error);
        // The rows go in first and the indexes are made once at the end: much quicker. The
        // account rows keep theirs: sorting a million of them for an index is one step of
        // SQLite's that gives the progress display no news for too long.
        QStringList indexes;
        {
            // Indexes that SQLite makes itself for UNIQUE or PRIMARY KEY have no sql text and
            // cannot be dropped, so they are left out. The names are gathered first because the
            // query must be finished before an index can be dropped.
            db::Statement st(*db,
                             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                            "AND tbl_name <> 'tblislem'"));
            while (st.step()) indexes << st.value(0).toString();
        }
        for (const QString& ix : indexes) db->exec(QStringLiteral("DROP INDEX \"%1\"").arg(ix));

        // Declared outside the transaction block because its added counts and checkSums are needed
        // again in the final check.
        RowRules rules(report);
        {
            // One transaction for all tables: a commit for each row would be far slower, and a
            // failed run is thrown away whole.
            db::Transaction tx(*db);
            for (const BookTable& book : bookTables()) {
                const QString name = QLatin1String(book.name);
                ConversionReport::Table& tally = report.table(name);
                if (!old_.hasTable(name)) continue;
                tally.inOld = old_.rowCount(name);
                progress.step = name;
                tell(true);
                TableCopy copy(*db, book, old_.columns(name));
                // The new layout already has a row in such a table. It makes way when the old file
                // has one to bring and stays otherwise, which the final check allows for.
                if (rules.singleRow(book) && tally.inOld > 0) db->exec(QStringLiteral("DELETE FROM %1").arg(name));
                // done counts rows read, whether brought or skipped, because total counts the old
                // file's rows. Returning true goes on to the next row.
                old_.walk(name, copy.readColumns(), [&](const std::vector<OldValue>& read) {
                    ++progress.done;
                    tell(false);
                    std::vector<QVariant> row;
                    if (rules.take(book, copy.spread(read), row)) {
                        copy.insert(row);
                        ++tally.brought;
                    } else {
                        ++tally.skipped;
                    }
                    return true;
                });
            }
            // Still inside the transaction, so whatever this changes is committed together with
            // the rows.
            rules.finish(*db);
            tx.commit();
        }

        progress.step = QStringLiteral("Dizinler");
        tell(true);
        {
            // Making an index is one long call into SQLite, with no row loop to call tell from, so
            // the progress comes through ping. The inner block ends this before the balances,
            // which report row by row.
            db::BusyCalls busy(*db, ping);
            schema::ensureIndexes(*db);
        }
        progress.step = QStringLiteral("Bakiyeler");
        tell(true);
        QHash<qint64, qint64> customerBalances, supplierBalances;
        // Runs between rows, not inside SQLite, so unlike ping it may throw and a stop takes
        // effect here.
        const auto tick = [&] { tell(false); };
        if (const qint64 wrong = rebuildBalances(*db, customerLedger, customerBalances, tick))
            report.notes << QStringLiteral("%1 müşteri hareketinin eski dosyadaki yürüyen bakiyesi tutmuyordu ya da "
                                           "boştu; bakiyeler satırlardan yeniden hesaplandı.")
                                    .arg(wrong);
        if (const qint64 wrong = rebuildBalances(*db, supplierLedger, supplierBalances, tick))
            report.notes << QStringLiteral("%1 tedarikçi hareketinin eski dosyadaki yürüyen bakiyesi tutmuyordu ya da "
                                           "boştu; bakiyeler satırlardan yeniden hesaplandı.")
                                    .arg(wrong);
        progress.step = QStringLiteral("Toplamlar");
        tell(true);
        schema::ensureCashTypeSums(*db, ping);
        schema::ensureCustomerSums(*db, ping);
        schema::ensureSupplierSums(*db, ping);
        schema::ensureKeptCounts(*db, ping);

        // Checked against the rows: every row written is there, the sums are those of the rows
        // brought over, and every party's last running balance is its kept balance.
        progress.step = QStringLiteral("Denetim");
        tell(true);
        db::BusyCalls busy(*db, ping);
        for (const ConversionReport::Table& t : report.tables) {
            const qint64 rows = db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t.name)).toLongLong();
            // A settings table the old file left empty keeps the new file's row.
            const bool keptDefault = t.inOld == 0 && RowRules::singleRow(*bookTable(t.name));
            // Skipped rows are not expected. With 10 rows in the old table, 9 brought, 1 skipped
            // and 2 added by the rules, the new table must hold 11.
            const qint64 expected = t.brought + rules.added(t.name) + (keptDefault ? 1 : 0);
            if (rows != expected)
                throw ImportError(
                        QStringLiteral("Aktarım denetimi tutmadı: \"%1\" tablosunda %2 satır olmalıydı, %3 var.")
                                .arg(t.name)
                                .arg(expected)
                                .arg(rows));
        }
        rules.checkSums(*db);
        // The balances were added up row by row and the totals come from the schema's own sums, so
        // a mistake in either shows up as a difference.
        if (balanceMismatches(*db, schema::customerTotals(*db), "Islemid", "ToplamTahsilat", customerBalances) != 0 ||
            balanceMismatches(*db, schema::supplierTotals(*db), "TedarikciKimlik", "ToplamOdeme", supplierBalances) !=
                    0)
            throw ImportError(
                    QStringLiteral("Aktarım denetimi tutmadı: yeniden hesaplanan bakiyeler toplamlarla aynı değil."));
    } catch (const db::DbError& e) {
        // Callers thus get database failures as ImportError too, with SQLite's message kept in the
        // text.
        throw ImportError(QStringLiteral("Yeni veri dosyası yazılamadı: %1").arg(e.message()));
    }
    // The database was closed at the end of the try block, so its last writes are in the file.
    // With synchronous off SQLite flushed nothing itself, which makes this the flush that the
    // later rename depends on.
    if (!files::syncFile(path)) throw ImportError(QStringLiteral("Yeni veri dosyası diske yazılamadı."));
    progress.step = QStringLiteral("Bitti");
    progress.done = total;
    if (progress_) progress_(progress);
    // Set last, so that a throw from the final progress call still removes the file. From here on
    // the caller owns it.
    cleanup.keep = true;
    return path;
}

// Returns the name of the kept copy, without its folder, or an empty string when there was no data
// file. staged must lie in the same folder for the rename to work in one step.
QString placeConverted(const QString& staged, const QString& programDir, const QDateTime& now)
{
    const QDir dir(programDir);
    const QString data = dir.filePath(QStringLiteral("Veri.mdb"));
    QString kept;
    if (QFileInfo::exists(data)) {
        kept = now.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("_veri.mdb");
        // A second conversion on the same day must not replace the first copy, so the time is
        // added: at 14:30:05 the name ends in "_14.30.05_veri.mdb".
        if (QFileInfo::exists(dir.filePath(kept)))
            kept = now.toString(QStringLiteral("dd.MM.yyyy_HH.mm.ss")) + QStringLiteral("_veri.mdb");
        const QString temp = files::reserveTemporary(programDir);
        // QFile::copy does not overwrite, so the reserved file has to go before the copy can take
        // its name.
        QFile::remove(temp);
        // The order counts: the copy is complete, owner-only and flushed before it gets its final
        // name. The data file itself stays where it is, so the program folder is not without one
        // at any moment.
        if (temp.isEmpty() || !QFile::copy(data, temp) || !files::makeOwnerOnly(temp) || !files::syncFile(temp) ||
            files::replace(temp, dir.filePath(kept)) == durable::Moved::No) {
            QFile::remove(temp);
            throw ImportError(QStringLiteral("Mevcut veri dosyasının kopyası alınamadı; hiçbir şey değişmedi."));
        }
    }
    // A rename that happened counts as done, flushed to the disk or not: saying that nothing
    // changed would then be untrue.
    if (!files::makeOwnerOnly(staged) || files::replace(staged, data) == durable::Moved::No)
        throw ImportError(QStringLiteral("Yeni veri dosyası yerine konamadı; mevcut veri dosyası değişmedi."));
    // A journal left here belongs to the file just replaced; SQLite could otherwise roll its pages
    // back into the new one.
    QFile::remove(data + QStringLiteral("-journal"));
    return kept;
}

ConversionReport convertBooks(const QString& oldFile, const QString& password, const QString& programDir,
                              const QString& key, const QDateTime& now, const ProgressCall& progress,
                              const std::atomic<bool>* stop)
{
    ConversionReport report;
    auto old = JetBooks::open(oldFile, password);
    BookConversion conversion(*old, programDir, key);
    conversion.onProgress(progress);
    conversion.setStop(stop);
    const QString staged = conversion.convert(report);
    // convert has given up its own cleanup by now, so a failed placement must remove the staged
    // file here. The exception then goes on unchanged to the caller.
    try {
        report.keptCopy = placeConverted(staged, programDir, now);
    } catch (...) {
        removeWithJournal(staged);
        throw;
    }
    return report;
}

} // namespace kv::import
