// Work orders on the generated data file: the list read newest first with passive orders
// hidden, a filter keystroke over it, the mobile search, posting a 40-line order with its
// stock changes to the customer with 10,000 rows, and the printed form of that order laid
// out for the preview; each beside the raw SQL of the same statements where there is one.
//
//   karvola_bench_workorders <folder made by karvola_bench_data>
#include "BenchServices.h"
#include "BenchTiming.h"
#include "RawSql.h"
#include "db/Database.h"
#include "format/TurkishText.h"
#include "orders/WorkOrderList.h"
#include "orders/WorkOrderStore.h"
#include "posting/WorkOrderPosting.h"
#include "report/Layout.h"
#include "report/WorkOrderReports.h"

#include <QApplication>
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
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override
    {
        std::exit(1);
    }
};

struct Raw : bench::RawSql {
    void readAll(const char* sql, const QByteArray& param = QByteArray()) const
    {
        sqlite3_stmt* st = prepare(sql);
        if (!param.isNull()) sqlite3_bind_text(st, 1, param.constData(), -1, SQLITE_STATIC);
        const int columns = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < columns; ++i) sqlite3_column_text(st, i);
        sqlite3_finalize(st);
    }
};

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

} // namespace

int main(int argc, char* argv[])
{
    // The form's layout measures text with the fonts; it needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        auto d = bench::openBenchFolder(argc, argv);
        if (!d) return 2;
        const Raw raw{d->handle()};
        removeBenchOrders(*d);
        WorkOrderStore store(*d);
        const int orders = d->scalar(QStringLiteral("SELECT count(*) FROM tblisemirleri")).toInt();
        const int lines = d->scalar(QStringLiteral("SELECT count(*) FROM tblisemirleridetay")).toInt();
        std::printf("%d work orders, %d lines\n", orders, lines);

        WorkOrderList list(store);
        bench::report(QStringLiteral("list opened, newest first, passive hidden"),
                      bench::measure(10, [&] { list.load(true); }),
                      bench::measure(10, [&] {
                          raw.readAll((QByteArray(listSql) + "WHERE o.Pasif = 0 ORDER BY o.Tarih DESC, o.Kimlik DESC")
                                          .constData());
                      }));
        std::printf("  %d orders listed\n", list.count());
        const QString typed[] = {QStringLiteral("A"), QStringLiteral("AH"), QStringLiteral("AHM")};
        int key = 0;
        bench::report(QStringLiteral("filter keystroke on the name box"), bench::measure(30, [&] {
                          list.filter(WorkOrderList::Field::Adi, typed[key++ % 3]);
                      }));
        list.filter(WorkOrderList::Field::None, QString());
        bench::report(QStringLiteral("mobile search \"5321\""), bench::measure(20, [&] { list.searchMobile(QStringLiteral("5321")); }),
                      bench::measure(20, [&] {
                          raw.readAll((QByteArray(listSql) + "WHERE m.Cep LIKE ?1 ESCAPE '\\' ORDER BY o.Tarih DESC, "
                                                             "o.Kimlik DESC")
                                          .constData(),
                                      ('%' + mobilePattern(QStringLiteral("5321")) + '%').toUtf8());
                      }));
        std::printf("  %d orders found\n", list.count());

        // 40-line orders on the customer's latest day, every line a product with enough in
        // stock that no question is asked; one order per run, as an order posts once.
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
        std::vector<WorkOrder> toPost;
        {
            db::Transaction tx(*d);
            QStringList names;
            db::Statement st(*d, QStringLiteral("SELECT Adi FROM tblstok ORDER BY Kimlik LIMIT 40"));
            while (st.step()) names << st.value(0).toString();
            for (int r = 0; r < runs + 1; ++r) {
                d->exec(QStringLiteral("INSERT INTO tblisemirleri (Musid, EmirNo, Km, Sikayet, Tarih, Pasif) VALUES "
                                       "(:c, :n, '125.000', 'BENCH', :t, 0)"),
                        {{QStringLiteral("c"), customer},
                         {QStringLiteral("n"), QStringLiteral("BENCH-%1").arg(r)},
                         {QStringLiteral("t"), latest + QStringLiteral(" 23:59:59")}});
                const qint64 kimlik = d->lastInsertId();
                for (int i = 0; i < lineCount; ++i) {
                    LineItem l;
                    l.adi = names.value(i % names.size());
                    l.fiyat = Money::fromUnits(10 + i);
                    l.miktar = 1;
                    l.tutar = l.fiyat;
                    store.appendLine(kimlik, l);
                }
                toPost.push_back(*store.read(kimlik));
            }
            tx.commit();
        }
        YesToPosting yes;
        WorkOrderPosting posting(*d, yes);
        int next = 0;
        bench::report(QStringLiteral("posting a %1-line order, customer %2 (%3 rows)").arg(lineCount).arg(customer).arg(rows),
                      bench::measure(runs, [&] {
                          if (posting.post(toPost[static_cast<size_t>(next++)]) != WorkOrderPosting::Outcome::Posted)
                              std::exit(1);
                      }));

        const WorkOrder& printed = toPost.front();
        WorkOrderPrintout p;
        p.order = printed;
        p.customer = CustomerStore(*d).read(customer).value_or(CustomerRecord{});
        p.footerNote = QStringLiteral("Araç teslim alınırken kontrol edilmiştir.");
        const report::CompanyInfo company;
        const QDateTime at(QDate(2026, 12, 16), QTime(10, 0));
        bench::report(QStringLiteral("printed form of a %1-line order laid out").arg(lineCount), bench::measure(10, [&] {
                          const auto data = workOrderFormRows(store.lines(printed.kimlik));
                          report::layoutReport(workOrderForm(p, company, false), data, at);
                      }));

        // Leave the file as the generator made it.
        db::Transaction tx(*d);
        removeBenchOrders(*d);
        for (const auto& [kimlik, adet] : stockBefore)
            d->exec(QStringLiteral("UPDATE tblstok SET Adet = :a WHERE Kimlik = :k"),
                    {{QStringLiteral("a"), adet}, {QStringLiteral("k"), kimlik}});
        tx.commit();
        std::printf("peak memory %.1f MiB\n", bench::peakMemoryMiB());
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
