// One keystroke in the customer finder: the search and the grid's refresh (the list reset
// and the rows a grid shows at once) over the generated 50,000 customers, beside the raw
// SQL time of the same statements.
//
//   karvola_bench_finder <folder made by karvola_bench_data>
#include "BenchTiming.h"
#include "app/InstallSettings.h"
#include "db/Database.h"
#include "finder/CustomerListModel.h"
#include "finder/CustomerSearch.h"
#include "db/TurkishCollation.h"
#include "format/TurkishText.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

using namespace kv;

namespace {

constexpr int shownRows = 30;

// Steps a prepared statement to its end, reading every column of every row.
int stepAll(sqlite3_stmt* st, std::vector<qint64>* keys = nullptr)
{
    int n = 0;
    const int cols = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < cols; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT) sqlite3_column_text(st, c);
            else sqlite3_column_int64(st, c);
        }
        if (keys) keys->push_back(sqlite3_column_int64(st, 0));
        ++n;
    }
    sqlite3_finalize(st);
    return n;
}

// The same two statements straight through the C API: the keys in order, then the
// first block of shown rows.
void rawKeystroke(sqlite3* h, const QString& where, const QString& pattern)
{
    const QByteArray keysSql = (QStringLiteral("Select Sirano From tblmusteri")
                                + (where.isEmpty() ? QString() : QStringLiteral(" Where ") + where)
                                + QStringLiteral(" Order By Adi Collate ") + turkishCollation + QStringLiteral(", Sirano"))
                                   .toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, keysSql.constData(), -1, &st, nullptr);
    const QByteArray value = pattern.toUtf8();
    if (!where.isEmpty()) sqlite3_bind_text(st, 1, value.constData(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    std::vector<qint64> keys;
    stepAll(st, &keys);

    const int block = std::min<int>(100, static_cast<int>(keys.size()));
    if (block == 0) return;
    QString in = QStringLiteral("?");
    for (int i = 1; i < block; ++i) in += QStringLiteral(",?");
    const QByteArray rowsSql =
        QStringLiteral("Select Sirano, Adi, Soyadi, Cep, TcNo, SasiNo From tblmusteri Where Sirano In (%1)").arg(in).toUtf8();
    sqlite3_prepare_v2(h, rowsSql.constData(), -1, &st, nullptr);
    for (int i = 0; i < block; ++i) sqlite3_bind_int64(st, i + 1, keys[static_cast<size_t>(i)]);
    stepAll(st);
}

struct Case {
    QString name;
    std::function<void(CustomerSearch&)> search;
    QString where;     // empty: every customer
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
        CustomerListModel model(search);
        const QString like = QStringLiteral(" Like ?1 Escape '\\'");
        const QString chassis = QStringLiteral("(SasiNo || Lakabi || Telefon)");
        const QList<Case> cases{
            {QStringLiteral("name \"AHM\""), [](CustomerSearch& s) { s.byName(QStringLiteral("AHM"), QString()); },
             QStringLiteral("Adi") + like, QStringLiteral("%AHM%")},
            {QStringLiteral("name \"A\" (first letter)"), [](CustomerSearch& s) { s.byName(QStringLiteral("A"), QString()); },
             QStringLiteral("Adi") + like, QStringLiteral("%A%")},
            {QStringLiteral("mobile \"5321\""), [](CustomerSearch& s) { s.byMobile(QStringLiteral("5321")); },
             QStringLiteral("Cep") + like, QLatin1Char('%') + mobilePattern(QStringLiteral("5321")) + QLatin1Char('%')},
            {QStringLiteral("mobile \"5\" (first digit)"), [](CustomerSearch& s) { s.byMobile(QStringLiteral("5")); },
             QStringLiteral("Cep") + like, QLatin1Char('%') + mobilePattern(QStringLiteral("5")) + QLatin1Char('%')},
            {QStringLiteral("chassis \"00001234\""), [](CustomerSearch& s) { s.byChassis(QStringLiteral("00001234")); },
             chassis + like, QStringLiteral("%00001234%")},
            {QStringLiteral("chassis \"RENAULT\""), [](CustomerSearch& s) { s.byChassis(QStringLiteral("RENAULT")); },
             chassis + like, QStringLiteral("%RENAULT%")},
            {QStringLiteral("every customer (box emptied)"), [](CustomerSearch& s) { s.all(); }, QString(), QString()},
        };
        for (const Case& c : cases) {
            const auto program = bench::measure(20, [&] {
                c.search(search);
                model.reload();
                for (int r = 0; r < std::min(shownRows, model.rowCount()); ++r)
                    for (int col = 0; col < CustomerListModel::ColumnCount; ++col) model.index(r, col).data();
            });
            const auto raw = bench::measure(20, [&] { rawKeystroke(d->handle(), c.where, c.pattern); });
            bench::report(QStringLiteral("%1, %2 rows").arg(c.name).arg(model.rowCount()), program, raw);
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
