// The supplier subsystem on the generated data file (5,000 suppliers, 100,000 entries). The
// first run adds one supplier with 10,000 entries. Figures beside the raw SQL time of the
// same statements:
//   - a finder keystroke (name beginning with the typed text, by name);
//   - the account book's load with a full recompute of the 10,000-entry supplier;
//   - the append step of a new last entry, and a payment with its cash-book row;
//   - the creditor and due-debt reports laid out to their first preview page.
//
//   karvola_bench_suppliers <folder made by karvola_bench_data>
#include "BenchServices.h"
#include "BenchTiming.h"
#include "RawSql.h"
#include "base/db/Database.h"
#include "base/install/AppContext.h"
#include "base/report/DataFeed.h"
#include "core/platform/RealPlatform.h"
#include "core/report/PreviewWindow.h"
#include "suppliers/book/SupplierLedger.h"
#include "suppliers/entry/LedgerEntries.h"
#include "suppliers/finder/SupplierSearch.h"
#include "suppliers/report/SupplierReportLayouts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <sqlite3.h>
#include <vector>

using namespace kv;

namespace {

// Both the lookup key and the inserted name in bigSupplier. Changing it makes a data file that
// already holds the big supplier gain a second one.
const QString bigName = QStringLiteral("BÜYÜK TEDARİKÇİ A.Ş.");

// The supplier with 10,000 entries, added once.
qint64 bigSupplier(db::Database& d)
{
    // An earlier run's supplier is recognised by name alone; its entries are not counted. That is
    // why the supplier and all its entries are committed in one transaction: a half-filled
    // supplier would be taken as complete by the next run.
    const QVariantMap name {{QStringLiteral("n"), bigName}};
    if (const QVariant k = d.scalar(QStringLiteral("SELECT Kimlik FROM tbltedarikci WHERE Adi = :n"), name);
        k.isValid())
        return k.toLongLong();
    db::Transaction tx(d);
    d.exec(QStringLiteral("INSERT INTO tbltedarikci (Adi, Sektoru, Telefon, YuruyenBakiyeHesapla) "
                          "VALUES (:n, 'YEDEK PARÇA', '(212)555-0000', 0)"),
           name);
    // Read before the entries go in, as each of their inserts would replace the last inserted id.
    const qint64 k = d.lastInsertId();
    db::Statement st(d, QStringLiteral("INSERT INTO tbltedarikciislem (TedarikciKimlik, Aciklama, Tarih, Saat, Borc, "
                                       "Odeme, FaturaNo) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
    for (int i = 0; i < 10000; ++i) {
        // Two debts, then a payment: entries 0 and 1 owe 1000000 and 1000001, entry 2 pays
        // 1500000, leaving 500001. Each group of three raises the balance, so the supplier ends as
        // a creditor and appears in that report too.
        const bool payment = i % 3 == 2;
        // Two days apart, so no two generated entries share a date and the date alone fixes their
        // order. The last one, i = 9999, falls on 2054-10-02, well before the 2099 rows that main
        // adds and deletes.
        const QDate date = QDate(2000, 1, 1).addDays(i * 2);
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        st.reset();
        st.bind(1, k);
        st.bind(2, payment ? QStringLiteral("ÖDEME") : QStringLiteral("FATURA"));
        st.bind(3, date.toString(Qt::ISODate));
        st.bind(4, QStringLiteral("%1:00:00").arg(8 + i % 10, 2, 10, QLatin1Char('0')));
        st.bind(5, payment ? 0 : 1000000 + i);
        st.bind(6, payment ? 1500000 : 0);
        st.bind(7, payment ? QVariant() : QVariant(QStringLiteral("F%1").arg(i)));
        // An insert returns no rows, so the body stays empty; stepping is what runs it.
        while (st.step()) {
        }
    }
    tx.commit();
    return k;
}

// The comparison side of each figure: the SQL stepped directly through the C API on the program's
// own connection, with no program objects built from the rows. prepare, exec and keptSumsCheck
// come from the base. Each method finalizes what it prepares, directly or through rows().
struct Raw : bench::RawSql {
    // The caller supplies the pattern complete with its closing %, as in "T%". Kimlik, column 0,
    // is selected but not read as text.
    void search(const char* prefix) const
    {
        sqlite3_stmt* st = prepare("Select Kimlik, Adi, Sektoru, KisiAdi, KisiSoyadi From tbltedarikci "
                                   "Where Adi Like ?1 Escape '\\' Order By Adi Collate TURKCE, Kimlik");
        sqlite3_bind_text(st, 1, prefix, -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 1; i < 5; ++i) sqlite3_column_text(st, i);
        sqlite3_finalize(st);
    }
    // Supplier, walk and store, flag, entries with every column, totals.
    void load(qint64 s) const
    {
        sqlite3_stmt* c = prepare("Select * From tbltedarikci Where Kimlik = ?1");
        sqlite3_bind_int64(c, 1, s);
        while (sqlite3_step(c) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(c); ++i) sqlite3_column_text(c, i);
        sqlite3_finalize(c);
        // The write lock is taken before the walk, so the balances are computed and stored against
        // the same state, and thousands of updates share one commit.
        exec("BEGIN IMMEDIATE");
        sqlite3_stmt* r = prepare("SELECT Kimlik, Borc, Odeme, YuruyenBakiye FROM tbltedarikciislem WHERE "
                                  "TedarikciKimlik=?1 ORDER BY Tarih, Saat, Kimlik");
        sqlite3_bind_int64(r, 1, s);
        std::vector<std::pair<qint64, qint64>> changed;
        qint64 running = 0;
        while (sqlite3_step(r) == SQLITE_ROW) {
            const qint64 borc = sqlite3_column_int64(r, 1);
            // A nonzero Borc decides alone and Odeme is then ignored; only entries with a zero
            // Borc subtract. From 0: 1000000, then 2000001, then 500001 after a payment of
            // 1500000.
            running = borc != 0 ? running + borc : running - sqlite3_column_int64(r, 2);
            // NULL needs its own test because SQLite reads it as integer 0, which would pass for
            // correct wherever the running balance is 0. Balances already right are not written.
            if (sqlite3_column_type(r, 3) == SQLITE_NULL || sqlite3_column_int64(r, 3) != running)
                changed.emplace_back(sqlite3_column_int64(r, 0), running);
        }
        sqlite3_finalize(r);
        sqlite3_stmt* u = prepare("UPDATE tbltedarikciislem SET YuruyenBakiye=?1 WHERE Kimlik=?2");
        // Written only after the walk is finalized, so no row changes under an open read of the
        // same table.
        for (const auto& [k, b] : changed) {
            sqlite3_bind_int64(u, 1, b);
            sqlite3_bind_int64(u, 2, k);
            sqlite3_step(u);
            sqlite3_reset(u);
        }
        sqlite3_finalize(u);
        sqlite3_stmt* f = prepare("UPDATE tbltedarikci SET YuruyenBakiyeHesapla=1 WHERE Kimlik=?1");
        sqlite3_bind_int64(f, 1, s);
        sqlite3_step(f);
        sqlite3_finalize(f);
        exec("COMMIT");
        sqlite3_stmt* e = prepare("SELECT Kimlik, TedarikciKimlik, FaturaNo, Aciklama, Tarih, Saat, Borc, Odeme, "
                                  "YuruyenBakiye, OdemeSozuTarihi FROM tbltedarikciislem WHERE TedarikciKimlik=?1 "
                                  "ORDER BY Tarih, Saat, Kimlik");
        sqlite3_bind_int64(e, 1, s);
        while (sqlite3_step(e) == SQLITE_ROW)
            for (int i : {2, 3, 4, 5, 9}) sqlite3_column_text(e, i);
        sqlite3_finalize(e);
        // An aggregate without GROUP BY gives exactly one row, hence the single step; coalesce
        // turns the NULL sums of a supplier with no entries into 0.
        sqlite3_stmt* t = prepare("SELECT coalesce(sum(Borc),0), coalesce(sum(Odeme),0) FROM tbltedarikciislem "
                                  "WHERE TedarikciKimlik=?1");
        sqlite3_bind_int64(t, 1, s);
        sqlite3_step(t);
        sqlite3_finalize(t);
    }
    // Every row of a statement read, every column touched.
    void rows(sqlite3_stmt* st) const
    {
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i) sqlite3_column_text(st, i);
        sqlite3_finalize(st);
    }
    // The creditor suppliers as the report reads them: the kept sums (after the program's
    // check that the file keeps them), one row per name, sector and phone, in Turkish order.
    void creditors() const
    {
        // Runs inside the timed call, so the raw figure includes the check as well as the query.
        keptSumsCheck("tbltedarikcitoplam");
        rows(prepare("SELECT t.Adi, t.Sektoru, t.Telefon, Sum(s.Borc) AS ToplamBorc, Sum(s.Odeme) AS ToplamOdeme, "
                     "Sum(s.Borc) - Sum(s.Odeme) AS Bakiye FROM tbltedarikci t INNER JOIN (SELECT TedarikciKimlik, "
                     "coalesce(ToplamBorc, 0) AS Borc, coalesce(ToplamOdeme, 0) AS Odeme FROM " KV_KEPT_SUPPLIER_TOTALS
                     " AS k) s ON t.Kimlik = s.TedarikciKimlik GROUP BY t.Adi, t.Sektoru, t.Telefon "
                     "HAVING Sum(s.Borc) - Sum(s.Odeme) > 0 ORDER BY t.Sektoru Collate TURKCE, t.Adi Collate TURKCE"));
    }
    // The debts falling due in the period, through the stored queries, in the report's order.
    void dues(const char* from, const char* to) const
    {
        sqlite3_stmt* st = prepare(
                "SELECT b.Adi, b.Sektoru, b.Telefon, b.Bakiye, Sum(o.Borc) AS ToplamBorc, o.OdemeSozuTarihi, o.Tarih "
                "FROM borclutdlistesi b INNER JOIN OdemeSozutdListesi o ON b.Kimlik = o.TedarikciKimlik "
                "WHERE o.OdemeSozuTarihi Between ?1 And ?2 "
                "GROUP BY b.Kimlik, b.Adi, b.Sektoru, b.Telefon, b.Bakiye, o.OdemeSozuTarihi, o.Tarih "
                "ORDER BY o.OdemeSozuTarihi, b.Adi Collate TURKCE, o.Tarih");
        // SQLITE_STATIC makes no copy, so the text must live until rows() finalizes the statement;
        // the string literals passed by main do. Between includes both days, and ISO dates compare
        // correctly as text.
        sqlite3_bind_text(st, 1, from, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, to, -1, SQLITE_STATIC);
        rows(st);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    // Must precede QApplication, which picks its platform plugin when constructed. A value already
    // set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    try {
        auto d = bench::openBenchFolder(argc, argv);
        if (!d) return 2;
        // Shares the program's connection: TURKCE is not a collation built into SQLite, so the raw
        // statements work only where it has been registered.
        const Raw raw {d->handle()};
        bench::FailOnMessage messages;
        RealPlatform real;
        Platform& rp = real.platform();
        // Filled by position: everything comes from the real platform except the first member, the
        // message service, which is the benchmark's own.
        Platform platform {messages, rp.dialogs, rp.printers, rp.clock, rp.launcher, rp.sound, rp.clipboard, rp.modal};
        AppContext app(QFileInfo(d->path()).absolutePath(), *d, platform);
        // Done before any measurement, so the one-time insert is in no figure.
        const qint64 big = bigSupplier(*d);

        SupplierSearch search(*d);
        bench::report(QStringLiteral("finder keystroke \"TEDARİKÇİ 12\""),
                      bench::measure(50, [&] { search.byName(QStringLiteral("TEDARİKÇİ 12")); }),
                      bench::measure(50, [&] { raw.search("TEDARİKÇİ 12%"); }));
        bench::report(QStringLiteral("finder keystroke \"T\" (every supplier)"),
                      bench::measure(20, [&] { search.byName(QStringLiteral("T")); }),
                      bench::measure(20, [&] { raw.search("T%"); }));

        SupplierLedger ledger(*d, messages);
        // Clears the flag and every stored balance of the big supplier. Without this, raw.load
        // would find all balances right after its first run and write none.
        const auto distrust = [&] {
            d->exec(QStringLiteral("UPDATE tbltedarikci SET YuruyenBakiyeHesapla = 0 WHERE Kimlik = :k"),
                    {{QStringLiteral("k"), big}});
            d->exec(QStringLiteral("UPDATE tbltedarikciislem SET YuruyenBakiye = NULL WHERE TedarikciKimlik = :k"),
                    {{QStringLiteral("k"), big}});
        };
        // Times by hand because distrust() must run before every repetition yet stay outside the
        // clock. Eleven runs, an odd number, give a true median at index 5; Timing takes median,
        // fastest, slowest and count in that order.
        const auto measureLoad = [&](const std::function<void()>& fn) {
            std::vector<double> ms;
            for (int i = 0; i < 11; ++i) {
                distrust();
                QElapsedTimer t;
                t.start();
                fn();
                ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
            }
            std::sort(ms.begin(), ms.end());
            return bench::Timing {ms[ms.size() / 2], ms.front(), ms.back(), static_cast<int>(ms.size())};
        };
        // C++ leaves the order of the two measurements open. Each run starts from distrust(), so
        // neither profits from the other's stored balances.
        bench::report(QStringLiteral("book load + full recompute, 10,000 entries"),
                      measureLoad([&] { ledger.choose(big); }), measureLoad([&] { raw.load(big); }));
        // The raw measurement may have run last and changed the rows under the ledger, so the
        // supplier is loaded afresh before the writes below.
        ledger.choose(big);

        LedgerStore store(*d);
        SupplierEntry e;
        e.tedarikciKimlik = big;
        // Later than every generated entry, so it sorts last and only the end of the book is
        // affected. Repeated runs share date and time and are ordered by Kimlik.
        e.tarih = QStringLiteral("2099-01-01");
        e.saat = QStringLiteral("10:00:00");
        e.aciklama = QStringLiteral("ÖLÇÜM");
        e.borc = Money::fromUnits(10);
        bench::report(QStringLiteral("append step of a new last entry (write + balance + list)"),
                      bench::measure(20, [&] { ledger.write([&] { return store.insert(e); }, true); }));

        // Switched on for the payment measurement and set back to 0 at the end.
        d->exec(QStringLiteral("UPDATE tblayar SET OtomatikGider = 1"));
        LedgerEntries entries(app, ledger);
        // Dated a day after the appended entries, so payments also land at the end of the book,
        // and within reach of the deletes below.
        const PaymentInput payment {QDate(2099, 1, 2),   QTime(11, 0, 0),         QStringLiteral("NAKİT ÖDEME"),
                                    Money::fromUnits(5), QStringLiteral("Nakit"), 0,
                                    std::nullopt};
        bench::report(QStringLiteral("payment with its cash row (and the book's refresh)"),
                      bench::measure(20, [&] { entries.savePayment(payment); }));

        report::PreviewWindow preview(platform);
        const report::CompanyInfo company = readCompany(*d);
        bench::report(QStringLiteral("creditor suppliers to the first preview page"),
                      bench::measure(5,
                                     [&] {
                                         // The rows are read once per run and serve both the
                                         // totals and the preview, so the figure covers query,
                                         // totals and layout, while the raw side covers the SQL
                                         // alone.
                                         const auto rows = creditorRows(*d, QString(), false, false);
                                         preview.preview(creditorReport(company, creditorTotals(*rows)), rows);
                                     }),
                      bench::measure(5, [&] { raw.creditors(); }));
        // The same inclusive bounds as the text dates given to raw.dues; change both together or
        // the two figures cover different periods.
        const QDate from(2026, 1, 1), to(2026, 12, 31);
        bench::report(QStringLiteral("debts falling due in a year to the first preview page"),
                      bench::measure(5, [&] { preview.preview(duesReport(company), duesRows(*d, from, to)); }),
                      bench::measure(5, [&] { raw.dues("2026-01-01", "2026-12-31"); }));
        // Removes what the append and payment measurements added, by date alone and for every
        // supplier. The big supplier's generated entries end in 2054 and stay for the next run.
        d->exec(QStringLiteral("DELETE FROM tbltedarikciislem WHERE Tarih >= '2099-01-01'"));
        d->exec(QStringLiteral("DELETE FROM tblkasa WHERE Tarih >= '2099-01-01'"));
        d->exec(QStringLiteral("UPDATE tblayar SET OtomatikGider = 0"));
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
