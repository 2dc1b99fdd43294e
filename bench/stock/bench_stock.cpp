// The product correction window's search, as one keystroke runs it: the search statement,
// the found products taken from the list in its order and the grid's model reset; each
// beside the raw SQL of the same statement. Also the read of every product in order that
// showing the window (and each save) costs.
//
//   karvola_bench_stock <folder made by karvola_bench_data>
#include "BenchTiming.h"
#include "base/db/Database.h"
#include "base/install/InstallSettings.h"
#include "stock/products/ProductList.h"
#include "stock/products/ProductOrder.h"
#include "stock/products/ProductsModel.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <sqlite3.h>

using namespace kv;

namespace {

constexpr int runs = 20;

// The statement through the C API, every row stepped.
int rawSearch(sqlite3* h, const QString& sql, const QString& text)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray utf8 = db::Query::bindable(sql).toUtf8();
    if (sqlite3_prepare_v2(h, utf8.constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
        std::exit(1);
    }
    const QByteArray typed = text.toUtf8();
    if (sqlite3_bind_parameter_count(st) > 0) sqlite3_bind_text(st, 1, typed.constData(), -1, SQLITE_TRANSIENT);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(st); ++i) sqlite3_column_text(st, i);
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: karvola_bench_stock <folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    try {
        auto d = db::Database::open(dir.filePath(QStringLiteral("Veri.mdb")),
                                    InstallSettings::load(dir.path()).databasePassword());
        const int products = d->scalar(QStringLiteral("SELECT count(*) FROM tblstok")).toInt();
        std::printf("products: %d\n", products);

        ProductList list(*d);
        ProductsModel model(list);
        const QString order = ProductOrder::sortSpec(ProductOrder::byName());
        // Once per showing and after each save: every product read and put in order.
        const bench::Timing opened = bench::measure(5, [&] {
            list.open(order);
            model.reload();
        });
        bench::report(QStringLiteral("showing: %1 products read and ordered by name").arg(products), opened);

        struct Case {
            const char* name;
            ProductList::Search by;
            QString text;
        };
        // Generated products: barcodes "869" + ten digits, names "ÜRÜN n", OEM numbers "OEMn".
        const std::vector<Case> cases {
                {"barcode \"8\" (every product)", ProductList::Search::Barkodu, QStringLiteral("8")},
                {"barcode \"0000012345\" (one)", ProductList::Search::Barkodu, QStringLiteral("0000012345")},
                {"name \"Ü\" (every product)", ProductList::Search::Adi, QStringLiteral("Ü")},
                {"name \"ÜRÜN 1\" (a half)", ProductList::Search::Adi, QStringLiteral("ÜRÜN 1")},
                {"name \"ÜRÜN 12345\" (one)", ProductList::Search::Adi, QStringLiteral("ÜRÜN 12345")},
                {"OEM emptied (every product)", ProductList::Search::OemNo, QString()},
                {"OEM \"OEM1\" (a half)", ProductList::Search::OemNo, QStringLiteral("OEM1")},
        };
        for (const Case& c : cases) {
            const bench::Timing program = bench::measure(runs, [&] {
                list.search(c.by, c.text);
                model.reload();
            });
            const QString sql = ProductList::statement(c.by, c.text);
            if (!sql.contains(QLatin1String("WHERE"))) {
                // The program runs no statement here: the list read at showing is shown whole.
                bench::report(QStringLiteral("%1, %2 rows, no statement (the list in memory)")
                                      .arg(QString::fromUtf8(c.name))
                                      .arg(model.rowCount()),
                              program);
                continue;
            }
            int rows = 0;
            const bench::Timing raw = bench::measure(runs, [&] { rows = rawSearch(d->handle(), sql, c.text); });
            if (rows != model.rowCount()) {
                std::fprintf(stderr, "%s: %d rows raw, %d shown\n", c.name, rows, model.rowCount());
                return 1;
            }
            bench::report(QStringLiteral("%1, %2 rows").arg(QString::fromUtf8(c.name)).arg(rows), program, raw);
        }
        // A click on a column title or a menu order: the products in memory sorted again.
        list.search(ProductList::Search::All, QString());
        bool byBarcode = false;
        const bench::Timing reordered = bench::measure(runs, [&] {
            byBarcode = !byBarcode;
            list.setOrder(byBarcode ? QStringLiteral("Barkodu ASC") : order);
            model.reload();
        });
        bench::report(QStringLiteral("ordering %1 products again (title click)").arg(products), reordered);
        std::printf("peak memory: %.0f MiB\n", bench::peakMemoryMiB());
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
