// Work orders on the generated data file, each figure beside the raw SQL of the same work:
//   - the list window opened (newest first, passive hidden) and its grid painted: first
//     use after every order and customer was read behind the main window, and warm; also
//     opened at once after the start and without a read behind the window;
//   - a keystroke in the name box and in the mobile box, grid painted;
//   - posting a 40-line order with its stock changes to the customer with 10,000 rows;
//   - the printed form of that order, from "Yazdır" to the preview's first page painted.
//
//   karvola_bench_workorders <folder made by karvola_bench_data>
#include "BenchServices.h"
#include "BenchTiming.h"
#include "RawSql.h"
#include "base/db/Database.h"
#include "base/format/TurkishText.h"
#include "base/install/AppContext.h"
#include "core/platform/RealPlatform.h"
#include "core/report/PageView.h"
#include "core/report/PreviewWindow.h"
#include "workorders/orders/WorkOrderIndex.h"
#include "workorders/orders/WorkOrderList.h"
#include "workorders/orders/WorkOrderStore.h"
#include "workorders/posting/WorkOrderPosting.h"
#include "workorders/windows/Tfrmisemirleri.h"
#include "workorders/windows/Tfrmisemirleridetay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QThread>
#include <cstdio>
#include <cstdlib>

using namespace kv;

namespace {

constexpr qint64 customer = 1;
constexpr int lineCount = 40;

// Posting asks for a Yes before it writes; the benchmark gives it, and fails on anything else.
class YesToPosting final : public MessageService {
public:
    using MessageService::show;
    MsgAnswer show(const QString& text, const QString&, MsgIcon, MsgButtons, MsgAnswer) override
    {
        if (text == WorkOrderPosting::confirmText()) return MsgAnswer::Yes;
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        std::exit(1);
    }
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override { std::exit(1); }
};

struct Raw : bench::RawSql {
    // Steps a statement to its end, reading every column of every row as the program does.
    static int readAll(sqlite3_stmt* st)
    {
        const int columns = sqlite3_column_count(st);
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; i < columns; ++i) sqlite3_column_text(st, i);
        }
        sqlite3_reset(st);
        return rows;
    }
    int readAll(const char* sql, const QByteArray& param = QByteArray()) const
    {
        sqlite3_stmt* st = prepare(sql);
        if (!param.isNull()) sqlite3_bind_text(st, 1, param.constData(), -1, SQLITE_TRANSIENT);
        const int rows = readAll(st);
        sqlite3_finalize(st);
        return rows;
    }
    void step(sqlite3_stmt* st) const
    {
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        if (sqlite3_reset(st) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
            std::exit(1);
        }
    }
};

// The fixed statement of the list, with the columns its rows hold.
const char* listSql = "SELECT o.Kimlik, o.Musid, o.EmirNo, o.Km, o.Sikayet, o.Tarih, o.teslimtarihi, o.Pasif, "
                      "o.ilgiliPersonel, m.Adi, m.Soyadi, m.Cep, m.TcNo FROM tblmusteri m INNER JOIN tblisemirleri o "
                      "ON m.Sirano = o.Musid ";

// The orders this benchmark adds and their postings; also what a run that failed left.
void removeBenchOrders(db::Database& d)
{
    d.exec(QStringLiteral("DELETE FROM tblislemdetay WHERE IslemKimlik IN (SELECT Sirano FROM tblislem "
                          "WHERE Yapilan LIKE 'BENCH-%')"));
    d.exec(QStringLiteral("DELETE FROM tblislem WHERE Yapilan LIKE 'BENCH-%'"));
    d.exec(QStringLiteral("DELETE FROM tblisemirleridetay WHERE Emirid IN (SELECT Kimlik FROM tblisemirleri "
                          "WHERE EmirNo LIKE 'BENCH-%')"));
    d.exec(QStringLiteral("DELETE FROM tblisemirleri WHERE EmirNo LIKE 'BENCH-%'"));
}

// The posting's statements straight through the C API, prepared once, in the program's order:
// the earlier-posting check, the lines, the stock question's quantities, the total, then in
// one transaction the debt, each line's stock change (with the quantity read back) and line
// item, and the append step of the running balance.
void rawPosting(const Raw& raw, qint64 emirid, const QByteArray& mark, const QByteArray& tarih)
{
    static sqlite3_stmt* check = raw.prepare(WorkOrderPosting::markLookup().toUtf8().constData());
    static sqlite3_stmt* lines = raw.prepare("SELECT Kimlik, UrunKodu, UrunAdi, Fiyat, Miktar, Tutar, Aciklama "
                                             "FROM tblisemirleridetay WHERE Emirid = ?1 ORDER BY Kimlik");
    static sqlite3_stmt* quantity = raw.prepare("SELECT round(coalesce(Adet, 0) + ?2, 6) FROM tblstok WHERE Kimlik = "
                                                "(SELECT Kimlik FROM tblstok WHERE Adi = ?1 ORDER BY Kimlik LIMIT 1)");
    static sqlite3_stmt* total = raw.prepare("SELECT SUM(Tutar) FROM tblisemirleridetay WHERE Emirid = ?1");
    static sqlite3_stmt* debt = raw.prepare(
            "INSERT INTO tblislem (Islemid, Sikayet, Km, Yapilan, Fiyat, Adet, Borc, Tahsilat, Tarih, Saat) "
            "VALUES (?1, 'BENCH', '125.000', ?2, ?3, 1, ?3, 0, ?4, '23:59:59')");
    static sqlite3_stmt* stock =
            raw.prepare("UPDATE tblstok SET Adet = round(coalesce(Adet, 0) + ?2, 6) WHERE Kimlik = "
                        "(SELECT Kimlik FROM tblstok WHERE Adi = ?1 ORDER BY Kimlik LIMIT 1)");
    static sqlite3_stmt* item =
            raw.prepare("INSERT INTO tblislemdetay (IslemKimlik, Barkodu, Adi, Fiyat, Miktar, Tutar, Aciklama) "
                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    static sqlite3_stmt* trusted = raw.prepare("SELECT YuruyenBakiyeHesapla FROM tblmusteri WHERE Sirano = ?1");
    static sqlite3_stmt* last =
            raw.prepare("SELECT Sirano FROM tblislem WHERE Islemid = ?1 ORDER BY Tarih DESC, Sirano DESC LIMIT 1");
    static sqlite3_stmt* before = raw.prepare("SELECT YuruyenBakiye FROM tblislem WHERE Islemid = ?1 AND Sirano <> ?2 "
                                              "ORDER BY Tarih DESC, Sirano DESC LIMIT 1");
    static sqlite3_stmt* row =
            raw.prepare("SELECT Sirano, Sikayet, Yapilan, Km, Fiyat, Adet, Tarih, Saat, Borc, Tahsilat, YuruyenBakiye, "
                        "OdemeSozuTarihi, Aciklama FROM tblislem WHERE Sirano = ?1");
    static sqlite3_stmt* balance = raw.prepare("UPDATE tblislem SET YuruyenBakiye = ?1 WHERE Sirano = ?2");

    sqlite3_bind_text(check, 1, mark.constData(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(check) == SQLITE_ROW) std::exit(1);
    sqlite3_reset(check);

    struct Line {
        QByteArray kodu, adi, aciklama;
        qint64 fiyat, tutar;
        double miktar;
    };
    std::vector<Line> read;
    sqlite3_bind_int64(lines, 1, emirid);
    while (sqlite3_step(lines) == SQLITE_ROW) {
        const auto text = [&](int c) {
            return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(lines, c)));
        };
        read.push_back({text(1), text(2), text(6), sqlite3_column_int64(lines, 3), sqlite3_column_int64(lines, 5),
                        sqlite3_column_double(lines, 4)});
    }
    sqlite3_reset(lines);
    for (const Line& l : read) {
        sqlite3_bind_text(quantity, 1, l.adi.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(quantity, 2, 0);
        Raw::readAll(quantity);
    }
    sqlite3_bind_int64(total, 1, emirid);
    sqlite3_step(total);
    const qint64 sum = sqlite3_column_int64(total, 0);
    sqlite3_reset(total);

    raw.exec("BEGIN");
    sqlite3_bind_int64(debt, 1, customer);
    sqlite3_bind_text(debt, 2, mark.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(debt, 3, sum);
    sqlite3_bind_text(debt, 4, tarih.constData(), -1, SQLITE_TRANSIENT);
    raw.step(debt);
    const qint64 sirano = sqlite3_last_insert_rowid(raw.h);
    for (const Line& l : read) {
        sqlite3_bind_text(stock, 1, l.adi.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(stock, 2, -l.miktar);
        raw.step(stock);
        sqlite3_bind_text(quantity, 1, l.adi.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(quantity, 2, 0);
        Raw::readAll(quantity);
        sqlite3_bind_int64(item, 1, sirano);
        sqlite3_bind_text(item, 2, l.kodu.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(item, 3, l.adi.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(item, 4, l.fiyat);
        sqlite3_bind_double(item, 5, l.miktar);
        sqlite3_bind_int64(item, 6, l.tutar);
        sqlite3_bind_text(item, 7, l.aciklama.constData(), -1, SQLITE_TRANSIENT);
        raw.step(item);
    }
    sqlite3_bind_int64(trusted, 1, customer);
    Raw::readAll(trusted);
    sqlite3_bind_int64(last, 1, customer);
    Raw::readAll(last);
    sqlite3_bind_int64(before, 1, customer);
    sqlite3_bind_int64(before, 2, sirano);
    sqlite3_step(before);
    const qint64 previous = sqlite3_column_int64(before, 0);
    sqlite3_reset(before);
    sqlite3_bind_int64(row, 1, sirano);
    Raw::readAll(row);
    sqlite3_bind_int64(balance, 1, previous + sum);
    sqlite3_bind_int64(balance, 2, sirano);
    raw.step(balance);
    raw.exec("COMMIT");
}

// 40-line orders on the customer's latest day, every line a product with enough in stock
// that no question is asked; one order per run, as an order posts once.
std::vector<WorkOrder> benchOrders(db::Database& d, WorkOrderStore& store, const QString& day, int count)
{
    std::vector<WorkOrder> out;
    db::Transaction tx(d);
    QStringList names;
    db::Statement st(d, QStringLiteral("SELECT Adi FROM tblstok ORDER BY Kimlik LIMIT 40"));
    while (st.step()) names << st.value(0).toString();
    const int first =
            d.scalar(QStringLiteral("SELECT count(*) FROM tblisemirleri WHERE EmirNo LIKE 'BENCH-%'")).toInt();
    for (int r = first; r < first + count; ++r) {
        d.exec(QStringLiteral("INSERT INTO tblisemirleri (Musid, EmirNo, Km, Sikayet, Tarih, Pasif) VALUES "
                              "(:c, :n, '125.000', 'BENCH', :t, 0)"),
               {{QStringLiteral("c"), customer},
                {QStringLiteral("n"), QStringLiteral("BENCH-%1").arg(r)},
                {QStringLiteral("t"), day + QStringLiteral(" 23:59:59")}});
        const qint64 kimlik = d.lastInsertId();
        for (int i = 0; i < lineCount; ++i) {
            LineItem l;
            l.adi = names.value(i % names.size());
            l.fiyat = Money::fromUnits(10 + i);
            l.miktar = 1;
            l.tutar = l.fiyat;
            store.appendLine(kimlik, l);
        }
        out.push_back(*store.read(kimlik));
    }
    tx.commit();
    return out;
}

} // namespace

int main(int argc, char* argv[])
{
    // The windows' figures need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        auto d = bench::openBenchFolder(argc, argv);
        if (!d) return 2;
        const Raw raw {d->handle()};
        removeBenchOrders(*d);
        WorkOrderStore store(*d);
        const int orders = d->scalar(QStringLiteral("SELECT count(*) FROM tblisemirleri")).toInt();
        const int lines = d->scalar(QStringLiteral("SELECT count(*) FROM tblisemirleridetay")).toInt();
        std::printf("%d work orders, %d lines\n", orders, lines);

        YesToPosting yes;
        RealPlatform real;
        Platform& r = real.platform();
        Platform platform {yes, r.dialogs, r.printers, r.clock, r.launcher, r.sound, r.clipboard, r.modal};
        AppContext context(QFileInfo(d->path()).absolutePath(), *d, platform);
        const auto open = bench::benchFolderOpener(argv);
        const auto elapsedMs = [](const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; };
        const QByteArray listed = QByteArray(listSql) + "WHERE o.Pasif = 0 ORDER BY o.Tarih DESC, o.Kimlik DESC";
        std::printf("before the list: peak %.0f MiB\n", bench::peakMemoryMiB());

        // The program's start reads every order and customer behind the main window, on a
        // connection of its own; the user opens the list once that has ended.
        QElapsedTimer filling;
        filling.start();
        auto index = WorkOrderIndex::of(*d);
        index->fillBehind(open);
        while (!index->fillEnded()) QThread::msleep(1);
        std::printf("orders and customers read behind the main window: %.1f ms\n", elapsedMs(filling));
        auto owned = std::make_unique<Tfrmisemirleri>(context);
        Tfrmisemirleri& window = *owned;
        auto* grid = window.findChild<QTableView*>(QStringLiteral("DBAdvGrid1"));
        const auto first = bench::once([&] {
            window.show();
            grid->viewport()->grab();
        });
        std::printf("list first opening after that fill: peak %.0f MiB\n", bench::peakMemoryMiB());
        // Every later opening reads only what was written since; the raw side is the list's
        // fixed statement, which a list without the rows in memory would run, first on a
        // connection of its own.
        const auto warm = bench::measureWithSetup(
                10, [&] { window.hide(); },
                [&] {
                    window.show();
                    grid->viewport()->grab();
                });
        {
            const auto fresh = open();
            const Raw freshRaw {fresh->handle()};
            const auto rawFirst = bench::once([&] { freshRaw.readAll(listed.constData()); });
            const auto rawWarm = bench::measure(10, [&] { freshRaw.readAll(listed.constData()); });
            bench::reportFirstAndWarm(QStringLiteral("list window opened, passive hidden, grid painted"), first, warm,
                                      rawFirst, rawWarm);
        }
        std::printf("  %d orders listed\n", window.list().count());

        // A keystroke in a box: the filter over the rows in memory, the grid painted. The
        // six boxes filter without reading the file, so there is no raw side.
        auto* adi = window.findChild<QLineEdit*>(QStringLiteral("edt_adiara"));
        const QString typed[] = {QStringLiteral("A"), QStringLiteral("AH"), QStringLiteral("AHM")};
        int key = 0;
        bench::report(QStringLiteral("filter keystroke in the name box, grid painted"),
                      bench::measureWithSetup(
                              30,
                              [&] {
                                  const QSignalBlocker quiet(adi);
                                  adi->clear();
                              },
                              [&] {
                                  adi->setText(typed[key++ % 3]);
                                  grid->viewport()->grab();
                              }));
        adi->clear();

        auto* cep = window.findChild<QLineEdit*>(QStringLiteral("edt_cepara"));
        for (const QString& digits : {QStringLiteral("5321"), QStringLiteral("5")}) {
            const auto program = bench::measureWithSetup(
                    20,
                    [&] {
                        const QSignalBlocker quiet(cep);
                        cep->clear();
                    },
                    [&] {
                        cep->setText(digits);
                        grid->viewport()->grab();
                    });
            const QByteArray pattern = ('%' + mobilePattern(digits) + '%').toUtf8();
            const auto rawTime = bench::measure(20, [&] {
                raw.readAll(
                        (QByteArray(listSql) + "WHERE m.Cep LIKE ?1 ESCAPE '\\' ORDER BY o.Tarih DESC, o.Kimlik DESC")
                                .constData(),
                        pattern);
            });
            bench::report(QStringLiteral("mobile search \"%1\", grid painted").arg(digits), program, rawTime);
            std::printf("  %d orders found\n", window.list().count());
        }
        cep->clear();
        window.hide();

        const int runs = 20;
        const QString latest = d->scalar(QStringLiteral("SELECT max(Tarih) FROM tblislem WHERE Islemid = :c"),
                                         {{QStringLiteral("c"), customer}})
                                       .toString();
        const int rows = d->scalar(QStringLiteral("SELECT count(*) FROM tblislem WHERE Islemid = :c"),
                                   {{QStringLiteral("c"), customer}})
                                 .toInt();
        std::vector<std::pair<qint64, QVariant>> stockBefore;
        {
            db::Statement st(*d, QStringLiteral("SELECT Kimlik, Adet FROM tblstok ORDER BY Kimlik LIMIT 40"));
            while (st.step()) stockBefore.emplace_back(st.value(0).toLongLong(), st.value(1));
        }
        d->exec(QStringLiteral("UPDATE tblstok SET Adet = 1000000 WHERE Kimlik IN (SELECT Kimlik FROM tblstok "
                               "ORDER BY Kimlik LIMIT 40)"));
        const std::vector<WorkOrder> toPost = benchOrders(*d, store, latest, runs + 1);
        const std::vector<WorkOrder> rawPost = benchOrders(*d, store, latest, runs + 1);
        WorkOrderPosting posting(*d, yes);
        size_t next = 0, nextRaw = 0;
        bench::report(
                QStringLiteral("posting a %1-line order, customer %2 (%3 rows)").arg(lineCount).arg(customer).arg(rows),
                bench::measure(runs,
                               [&] {
                                   if (posting.post(toPost[next++]) != WorkOrderPosting::Outcome::Posted) std::exit(1);
                               }),
                bench::measure(runs, [&] {
                    const WorkOrder& o = rawPost[nextRaw++];
                    rawPosting(raw, o.kimlik, WorkOrderPosting::mark(o.emirNo).toUtf8(), latest.toUtf8());
                }));

        // "Yazdır" in the detail window: company, customer, footer text and lines read, the
        // form laid out and the preview's first page painted. The raw side reads the same.
        Tfrmisemirleridetay detail(context);
        if (!detail.load(toPost.front().kimlik)) return 1;
        const QByteArray emirid = QByteArray::number(toPost.front().kimlik);
        bench::report(QStringLiteral("printed form of a %1-line order to the first preview page").arg(lineCount),
                      bench::measure(10,
                                     [&] {
                                         detail.print();
                                         detail.preview().findChild<report::PageView*>()->grab();
                                     }),
                      bench::measure(10, [&] {
                          raw.readAll("SELECT * FROM tblfirma");
                          raw.readAll("SELECT * FROM tblmusteri WHERE Sirano = 1");
                          raw.readAll("SELECT * FROM tblayar");
                          raw.readAll(("SELECT Kimlik, UrunKodu, UrunAdi, Fiyat, Miktar, Tutar, Aciklama FROM "
                                       "tblisemirleridetay WHERE Emirid = " +
                                       emirid + " ORDER BY Kimlik")
                                              .constData());
                      }));
        detail.preview().close();

        // Leave the file as the generator made it.
        db::Transaction tx(*d);
        removeBenchOrders(*d);
        for (const auto& [kimlik, adet] : stockBefore)
            d->exec(QStringLiteral("UPDATE tblstok SET Adet = :a WHERE Kimlik = :k"),
                    {{QStringLiteral("a"), adet}, {QStringLiteral("k"), kimlik}});
        tx.commit();
        std::printf("peak memory %.1f MiB\n", bench::peakMemoryMiB());

        // The worse cases: the list opened at once after the start, while the fill runs (it
        // waits for the rest of it), and without a fill behind the window at all (every
        // order and customer read at the first opening, as before).
        owned.reset();
        index.reset();
        {
            QElapsedTimer t;
            t.start();
            WorkOrderIndex::of(*d)->fillBehind(open);
            Tfrmisemirleri early(context);
            early.show();
            early.findChild<QTableView*>(QStringLiteral("DBAdvGrid1"))->viewport()->grab();
            std::printf("list opened at once after the fill began (waits for it): %.1f ms\n", elapsedMs(t));
        }
        {
            QElapsedTimer t;
            t.start();
            Tfrmisemirleri plain(context);
            plain.show();
            plain.findChild<QTableView*>(QStringLiteral("DBAdvGrid1"))->viewport()->grab();
            std::printf("list first opening without a fill behind the window: %.1f ms\n", elapsedMs(t));
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
