// One keystroke in the customer finder window: the box's text changes, the finder searches
// and the grid paints its visible rows, over the generated customers; beside the raw SQL
// time of the statements that would give the same list and rows. Also the finder's
// opening: first use after every customer was read behind the main window (as the program's
// start does), warm, at once after the start (waiting for that read) and without it; and
// the peak resident memory with every customer listed.
//
//   karvola_bench_finder <folder made by karvola_bench_data>
#include "BenchServices.h"
#include "BenchTiming.h"
#include "base/db/Database.h"
#include "base/db/TurkishCollation.h"
#include "base/format/TurkishText.h"
#include "base/install/AppContext.h"
#include "core/platform/RealPlatform.h"
#include "customers/finder/CustomerIndex.h"
#include "customers/windows/Tfrmmusteribul.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

using namespace kv;

namespace {

// Steps a prepared statement to its end, reading every column of every row.
int stepAll(sqlite3_stmt* st, std::vector<qint64>* keys = nullptr)
{
    int n = 0;
    const int cols = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < cols; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                sqlite3_column_text(st, c);
            else
                sqlite3_column_int64(st, c);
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
    const QByteArray keysSql =
            (QStringLiteral("Select Sirano From tblmusteri") +
             (where.isEmpty() ? QString() : QStringLiteral(" Where ") + where) +
             QStringLiteral(" Order By Adi Collate ") + turkishCollation + QStringLiteral(", Sirano"))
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
            QStringLiteral("Select Sirano, Adi, Soyadi, Cep, TcNo, SasiNo From tblmusteri Where Sirano In (%1)")
                    .arg(in)
                    .toUtf8();
    sqlite3_prepare_v2(h, rowsSql.constData(), -1, &st, nullptr);
    for (int i = 0; i < block; ++i) sqlite3_bind_int64(st, i + 1, keys[static_cast<size_t>(i)]);
    stepAll(st);
}

struct Case {
    QString name;
    const char* box; // the finder's box the keystroke goes to
    QString text; // what the box holds after it
    QString where; // the statement's condition; empty: every customer
    QString pattern;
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
        const auto open = bench::benchFolderOpener(argv);
        std::printf("before the finder: peak %.0f MiB\n", bench::peakMemoryMiB());
        RealPlatform platform;
        AppContext context(QFileInfo(d->path()).absolutePath(), *d, platform.platform());
        const auto elapsedMs = [](const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; };
        const auto showAndPaint = [](Tfrmmusteribul& f) {
            f.resize(1000, 600);
            f.show(); // the first list: every customer
            f.grab();
        };

        // In the program the main window has met Qt's first-use costs (fonts, style) before
        // any finder opens: a plain window with a grid and a box pays them here.
        {
            QWidget plain;
            auto* layout = new QVBoxLayout(&plain);
            layout->addWidget(new QLineEdit(QStringLiteral("Şasi No"), &plain));
            layout->addWidget(new QTableView(&plain));
            plain.resize(1000, 600);
            plain.show();
            plain.grab();
        }
        // The program's start: every customer read behind the main window, on a connection
        // of its own; the user opens the finder once that has ended.
        QElapsedTimer filling;
        filling.start();
        auto index = CustomerIndex::of(*d);
        index->fillBehind(open);
        while (!index->fillEnded()) QThread::msleep(1);
        std::printf("customer index filled behind the main window: %.1f ms\n", elapsedMs(filling));
        QElapsedTimer opening;
        opening.start();
        auto owned = std::make_unique<Tfrmmusteribul>(context);
        Tfrmmusteribul& finder = *owned;
        showAndPaint(finder);
        const double firstOpening = elapsedMs(opening);
        std::printf("finder first opening after that fill (first list of %zu, grid painted): %.1f ms, peak %.0f MiB\n",
                    index->match({}).size(), firstOpening, bench::peakMemoryMiB());
        // What the first list would cost read from the file: the keys in the finder's order
        // and the first block of rows, first on a connection of its own, then warm.
        {
            const auto fresh = open();
            const auto rawFirst = bench::once([&] { rawKeystroke(fresh->handle(), QString(), QString()); });
            const auto rawWarm = bench::measure(5, [&] { rawKeystroke(fresh->handle(), QString(), QString()); });
            const auto warm = bench::measureWithSetup(
                    5, [&] { finder.hide(); }, [&] { showAndPaint(finder); });
            bench::reportFirstAndWarm(QStringLiteral("finder opened, every customer listed"),
                                      bench::Timing {firstOpening, firstOpening, firstOpening, 1}, warm, rawFirst,
                                      rawWarm);
        }
        auto* grid = finder.findChild<QTableView*>(QStringLiteral("DBGrid1"));

        const QString like = QStringLiteral(" Like ?1 Escape '\\'");
        const QString chassis = QStringLiteral("(SasiNo || Lakabi || Telefon)");
        const QList<Case> cases {
                {QStringLiteral("name \"AHM\""), "edt_adi", QStringLiteral("AHM"), QStringLiteral("Adi") + like,
                 QStringLiteral("%AHM%")},
                {QStringLiteral("name \"A\" (first letter)"), "edt_adi", QStringLiteral("A"),
                 QStringLiteral("Adi") + like, QStringLiteral("%A%")},
                {QStringLiteral("mobile \"5321\""), "edt_cep", QStringLiteral("5321"), QStringLiteral("Cep") + like,
                 QLatin1Char('%') + mobilePattern(QStringLiteral("5321")) + QLatin1Char('%')},
                {QStringLiteral("mobile \"5\" (first digit)"), "edt_cep", QStringLiteral("5"),
                 QStringLiteral("Cep") + like,
                 QLatin1Char('%') + mobilePattern(QStringLiteral("5")) + QLatin1Char('%')},
                {QStringLiteral("chassis \"00001234\""), "edt_sasino", QStringLiteral("00001234"), chassis + like,
                 QStringLiteral("%00001234%")},
                {QStringLiteral("chassis \"RENAULT\""), "edt_sasino", QStringLiteral("RENAULT"), chassis + like,
                 QStringLiteral("%RENAULT%")},
                // The name box emptied: every customer with a name.
                {QStringLiteral("name box emptied"), "edt_adi", QString(), QStringLiteral("Adi") + like,
                 QStringLiteral("%%")},
        };
        for (const Case& c : cases) {
            auto* box = finder.findChild<QLineEdit*>(QLatin1String(c.box));
            // The keystroke: the box's text changes, the finder searches, the grid paints.
            const auto program = bench::measureWithSetup(
                    20,
                    [&] {
                        const QSignalBlocker quiet(box);
                        box->setText(c.text.isEmpty() ? QStringLiteral("X") : QString());
                    },
                    [&] {
                        box->setText(c.text);
                        grid->viewport()->grab();
                    });
            const auto raw = bench::measure(20, [&] { rawKeystroke(d->handle(), c.where, c.pattern); });
            bench::report(QStringLiteral("%1, %2 rows").arg(c.name).arg(grid->model()->rowCount()), program, raw);
        }
        std::printf("finder over every customer: peak %.0f MiB\n", bench::peakMemoryMiB());

        // The worse cases: the finder opened at once after the start, while the fill runs
        // (it waits for the rest of it), and without a fill behind the window at all (the
        // index read at the first opening, as before).
        owned.reset();
        index.reset();
        {
            QElapsedTimer t;
            t.start();
            CustomerIndex::of(*d)->fillBehind(open);
            Tfrmmusteribul early(context);
            showAndPaint(early);
            std::printf("finder opened at once after the fill began (waits for it): %.1f ms\n", elapsedMs(t));
        }
        {
            QElapsedTimer t;
            t.start();
            Tfrmmusteribul plain(context);
            showAndPaint(plain);
            std::printf("finder first opening without a fill behind the window: %.1f ms\n", elapsedMs(t));
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
