// Debt entry on the generated data file: a sale of a product to the customer with 10,000
// rows (the row, the stock change, the totals and the append step, committed), beside the
// raw SQL time of the same statements; and the window's showing, which fills the product
// list from 20,000 products.
//
//   karvola_bench_debt <folder made by karvola_bench_data>
#include "BenchServices.h"
#include "BenchTiming.h"
#include "RawSql.h"
#include "base/db/Database.h"
#include "base/install/AppContext.h"
#include "base/install/InstallSettings.h"
#include "core/platform/RealPlatform.h"
#include "customers/accountbook/AccountBook.h"
#include "customers/debt/DebtSaving.h"
#include "customers/windows/Tfrmborcekle.h"
#include "stock/StockMovement.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

using namespace kv;

namespace {

constexpr qint64 customer = 1;

// The window shown and closed at once: only the work of its showing is timed.
class ClosingModal final : public ModalPresenter {
public:
    int exec(QDialog& dialog) override
    {
        dialog.show();
        dialog.reject();
        return dialog.result();
    }
};

// ---- The same statements straight through the C API ------------------------------------

struct Raw : bench::RawSql {
    qint64 int64(const char* sql, qint64 a, qint64 b = -1) const
    {
        sqlite3_stmt* st = prepare(sql);
        sqlite3_bind_int64(st, 1, a);
        if (b >= 0) sqlite3_bind_int64(st, 2, b);
        const qint64 v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
        sqlite3_finalize(st);
        return v;
    }

    // The stock question's look-up, the row, the stock change, the totals and the append
    // step, in one transaction; as the program does, the book's rows are not read again.
    void sell(const QByteArray& product, const QByteArray& date) const
    {
        sqlite3_stmt* q = prepare("SELECT round(coalesce(Adet, 0) - 1, 6) FROM tblstok WHERE Kimlik = "
                                  "(SELECT Kimlik FROM tblstok WHERE Adi = ?1 ORDER BY Kimlik LIMIT 1)");
        sqlite3_bind_text(q, 1, product.constData(), -1, SQLITE_STATIC);
        sqlite3_step(q);
        sqlite3_finalize(q);

        exec("BEGIN IMMEDIATE");
        sqlite3_stmt* ins = prepare("INSERT INTO tblislem (Islemid, Sikayet, Km, Yapilan, Fiyat, Adet, Borc, "
                                    "Tahsilat, Tarih, Saat, OdemeSozuTarihi, Aciklama) VALUES (?1, NULL, '125000', "
                                    "?2, 400000, 1, 400000, 0, ?3, '23:59:59', NULL, NULL)");
        sqlite3_bind_int64(ins, 1, customer);
        sqlite3_bind_text(ins, 2, product.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 3, date.constData(), -1, SQLITE_STATIC);
        sqlite3_step(ins);
        sqlite3_finalize(ins);
        const qint64 row = sqlite3_last_insert_rowid(h);

        sqlite3_stmt* out = prepare("UPDATE tblstok SET Adet = round(coalesce(Adet, 0) - 1, 6) WHERE Kimlik = "
                                    "(SELECT Kimlik FROM tblstok WHERE Adi = ?1 ORDER BY Kimlik LIMIT 1)");
        sqlite3_bind_text(out, 1, product.constData(), -1, SQLITE_STATIC);
        sqlite3_step(out);
        sqlite3_finalize(out);

        int64("SELECT coalesce(sum(Borc), 0) - coalesce(sum(Tahsilat), 0) FROM tblislem WHERE Islemid = ?1", customer);
        int64("SELECT YuruyenBakiyeHesapla FROM tblmusteri WHERE Sirano = ?1", customer);
        int64("SELECT Sirano FROM tblislem WHERE Islemid = ?1 ORDER BY Tarih DESC, Sirano DESC LIMIT 1", customer);
        const qint64 before = int64("SELECT YuruyenBakiye FROM tblislem WHERE Islemid = ?1 AND Sirano <> ?2 "
                                    "ORDER BY Tarih DESC, Sirano DESC LIMIT 1",
                                    customer, row);
        sqlite3_stmt* u = prepare("UPDATE tblislem SET YuruyenBakiye = ?1 WHERE Sirano = ?2");
        sqlite3_bind_int64(u, 1, before + 400000);
        sqlite3_bind_int64(u, 2, row);
        sqlite3_step(u);
        sqlite3_finalize(u);
        exec("COMMIT");
    }
};

} // namespace

int main(int argc, char* argv[])
{
    // The window's figure needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        auto d = bench::openBenchFolder(argc, argv);
        if (!d) return 2;
        const Raw raw {d->handle()};
        bench::FailOnMessage messages;
        AccountBook book(*d, messages);
        if (!book.load(customer)) {
            std::fprintf(stderr, "no customer %lld\n", customer);
            return 1;
        }
        const int rows = static_cast<int>(book.rows().size());
        const int productCount = d->scalar(QStringLiteral("SELECT count(*) FROM tblstok")).toInt();
        const qint64 product = d->scalar(QStringLiteral("SELECT min(Kimlik) FROM tblstok")).toLongLong();
        const QString name =
                d->scalar(QStringLiteral("SELECT Adi FROM tblstok WHERE Kimlik = :k"), {{QStringLiteral("k"), product}})
                        .toString();
        const QVariant stockBefore = d->scalar(QStringLiteral("SELECT Adet FROM tblstok WHERE Kimlik = :k"),
                                               {{QStringLiteral("k"), product}});
        // Enough in stock that no sale asks the stock question.
        d->exec(QStringLiteral("UPDATE tblstok SET Adet = 1000000 WHERE Kimlik = :k"),
                {{QStringLiteral("k"), product}});
        // On the customer's latest day: the new row is the last one, so the append step
        // sets only its own balance.
        const QString latest = d->scalar(QStringLiteral("SELECT max(Tarih) FROM tblislem WHERE Islemid = :c"),
                                         {{QStringLiteral("c"), customer}})
                                       .toString();

        DebtEntry sale;
        sale.km = QStringLiteral("125000");
        sale.yapilan = name;
        sale.fiyat = Money::fromUnits(40);
        sale.adet = QStringLiteral("1");
        sale.borc = Money::fromUnits(40);
        sale.tarih = QDate::fromString(latest, Qt::ISODate);
        sale.saat = QTime(23, 59, 59);

        const int runs = 30;
        const QString who = QStringLiteral("customer %1 (%2 rows)").arg(customer).arg(rows);
        bench::report(who + QStringLiteral(": sale with stock + append step"),
                      bench::measure(runs,
                                     [&] {
                                         if (DebtSaving(*d, book, messages).save(sale) != DebtSaving::Outcome::Added)
                                             std::exit(1);
                                     }),
                      bench::measure(runs, [&] { raw.sell(name.toUtf8(), latest.toUtf8()); }));
        // The same steps called one by one, without the entry's checks and messages.
        bench::report(QStringLiteral("  program, the steps alone"), bench::measure(runs, [&] {
                          db::Transaction tx(*d);
                          d->exec(QStringLiteral("INSERT INTO tblislem (Islemid, Km, Yapilan, Fiyat, Adet, Borc, "
                                                 "Tahsilat, Tarih, Saat) VALUES (:c, '125000', :y, 400000, 1, 400000, "
                                                 "0, :t, '23:59:59')"),
                                  {{QStringLiteral("c"), customer},
                                   {QStringLiteral("y"), name},
                                   {QStringLiteral("t"), latest}});
                          const qint64 row = d->lastInsertId();
                          StockMovement(*d).takeOut(name, 1);
                          book.refreshTotals(false);
                          book.appendStep(row);
                          tx.commit();
                      }));

        {
            RealPlatform real;
            ClosingModal modal;
            Platform& p = real.platform();
            Platform platform {p.messages, p.dialogs, p.printers, p.clock, p.launcher, p.sound, p.clipboard, modal};
            AppContext context(QFileInfo(d->path()).absolutePath(), *d, platform);
            Tfrmborcekle window(context, book);
            const auto products = [&] {
                // The program's list: names in the Turkish alphabet's order.
                db::Statement st(*d, QStringLiteral("SELECT Adi FROM tblstok WHERE Adi IS NOT NULL "
                                                    "ORDER BY Adi COLLATE TURKCE"));
                while (st.step()) st.value(0);
            };
            const auto first = bench::once([&] { window.openNew(); });
            const auto warm = bench::measure(10, [&] { window.openNew(); });
            const auto rawFirst = bench::once(products);
            bench::reportFirstAndWarm(QStringLiteral("window shown and closed (%1 products)").arg(productCount), first,
                                      warm, rawFirst, bench::measure(10, products));
        }

        // Leave the file as the generator made it.
        db::Transaction tx(*d);
        d->exec(QStringLiteral("DELETE FROM tblislem WHERE Islemid = :c AND Tarih = :t AND Saat = '23:59:59'"),
                {{QStringLiteral("c"), customer}, {QStringLiteral("t"), latest}});
        d->exec(QStringLiteral("UPDATE tblstok SET Adet = :a WHERE Kimlik = :k"),
                {{QStringLiteral("a"), stockBefore}, {QStringLiteral("k"), product}});
        tx.commit();
        std::printf("peak memory %.1f MiB\n", bench::peakMemoryMiB());
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
