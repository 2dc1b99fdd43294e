// One keystroke in the customer finder: the search and the grid's refresh over the
// generated 50,000 customers, beside the raw SQL time of the same statement.
//
//   karvola_bench_finder <folder made by karvola_bench_data>
#include "BenchTiming.h"
#include "app/InstallSettings.h"
#include "finder/CustomerListModel.h"
#include "finder/CustomerSearch.h"
#include "format/TurkishText.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

using namespace kv;

namespace {

// The statement straight through the C API, every row stepped and every column read,
// ordered by the database itself.
int rawRows(sqlite3* h, const QString& sql, const QString& pattern)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_prepare_v2(h, text.constData(), -1, &st, nullptr);
    const QByteArray value = pattern.toUtf8();
    if (!pattern.isNull()) sqlite3_bind_text(st, 1, value.constData(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    int n = 0;
    const int cols = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < cols; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT) sqlite3_column_text(st, c);
            else sqlite3_column_int64(st, c);
        }
        ++n;
    }
    sqlite3_finalize(st);
    return n;
}

struct Case {
    QString name;
    std::function<void(CustomerSearch&)> search;
    QString rawWhere;     // empty: every customer
    QString pattern;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: karvola_bench_finder <folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    try {
        auto d = db::Database::open(dir.filePath(QStringLiteral("Veri.mdb")),
                                    InstallSettings::load(dir.path()).databasePassword());
        CustomerSearch search(*d);
        CustomerListModel model(search.list());
        const QString like = QStringLiteral(" Like ?1 Escape '\\'");
        const QList<Case> cases{
            {QStringLiteral("name \"AHM\""), [](CustomerSearch& s) { s.byName(QStringLiteral("AHM"), QString()); },
             QStringLiteral("Adi") + like, QStringLiteral("%AHM%")},
            {QStringLiteral("name \"A\" (wide)"), [](CustomerSearch& s) { s.byName(QStringLiteral("A"), QString()); },
             QStringLiteral("Adi") + like, QStringLiteral("%A%")},
            {QStringLiteral("mobile \"5321\""), [](CustomerSearch& s) { s.byMobile(QStringLiteral("5321")); },
             QStringLiteral("Cep") + like, QLatin1Char('%') + mobilePattern(QStringLiteral("5321")) + QLatin1Char('%')},
            {QStringLiteral("chassis \"00001234\""),
             [](CustomerSearch& s) { s.byChassis(QStringLiteral("00001234")); },
             QStringLiteral("(SasiNo || Lakabi || Telefon)") + like, QStringLiteral("%00001234%")},
            {QStringLiteral("chassis \"RENAULT\" (wide)"), [](CustomerSearch& s) { s.byChassis(QStringLiteral("RENAULT")); },
             QStringLiteral("(SasiNo || Lakabi || Telefon)") + like, QStringLiteral("%RENAULT%")},
            {QStringLiteral("every customer (emptied box)"), [](CustomerSearch& s) { s.all(); }, QString(), QString()},
        };
        for (const Case& c : cases) {
            int rows = 0;
            const auto program = bench::measure(20, [&] {
                c.search(search);
                model.reload();
                rows = model.rowCount();
            });
            const QString sql = QStringLiteral("Select Sirano, Adi, Soyadi, Cep, TcNo, SasiNo From tblmusteri")
                                + (c.rawWhere.isEmpty() ? QString() : QStringLiteral(" Where ") + c.rawWhere)
                                + QStringLiteral(" Order By Adi");
            const auto raw = bench::measure(20, [&] { rawRows(d->handle(), sql, c.pattern); });
            bench::report(QStringLiteral("%1, %2 rows").arg(c.name).arg(rows), program, raw);
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
