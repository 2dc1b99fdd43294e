// The cash book on the generated data file (200,000 cash rows): opening the book, reading
// the list of a one-month range with the till balance and today's cash, through the book and
// through the window's filter box, beside the raw SQL time of the same statements (the
// balance from the sums the file keeps by money type).
//
//   karvola_bench_cash <folder made by karvola_bench_data>
#include "BenchServices.h"
#include "BenchTiming.h"
#include "RawSql.h"
#include "base/db/Database.h"
#include "base/install/AppContext.h"
#include "base/install/InstallSettings.h"
#include "cash/book/CashBook.h"
#include "cash/book/CashRows.h"
#include "cash/windows/Tfrmkasa.h"
#include "core/platform/RealPlatform.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

using namespace kv;

namespace {

// The generated data ends on 16.12.2026; "today" is that day, whatever the machine's date.
class FixedClock final : public Clock {
public:
    // The raw statements below spell the same day as text, '2026-12-16', and month() ends on it.
    // The three have to change together, or the two sides would time different rows.
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 16), QTime(10, 0)); }
    // Only now() stands still: timers, single shots and waits go on to the system clock and take
    // real time.
    std::unique_ptr<Timer> createTimer(std::function<void()> onTick) override
    {
        return system_.createTimer(std::move(onTick));
    }
    void singleShot(int ms, QObject* context, std::function<void()> action) override
    {
        system_.singleShot(ms, context, std::move(action));
    }
    void wait(int ms) override { system_.wait(ms); }

private:
    SystemClock system_;
};

// The list of a range and the three sums, straight through the C API, every column read.
struct Raw : bench::RawSql {
    // SQLITE_STATIC makes SQLite keep the pointer without copying the text, so the value must live
    // until the statement is finalized. The callers pass literals or a buffer they hold in a named
    // variable.
    static void text(sqlite3_stmt* st, int i, const char* value) { sqlite3_bind_text(st, i, value, -1, SQLITE_STATIC); }

    // A null type leaves the Tip condition out and lists every money type. BETWEEN takes in both
    // end dates. LIKE '%' matches any text but not NULL, so a row whose Aciklama is NULL is not
    // listed.
    int list(const char* first, const char* last, const char* type) const
    {
        sqlite3_stmt* st = prepare(type ? "SELECT * FROM tblkasa WHERE Tarih BETWEEN ?1 AND ?2 AND Aciklama LIKE '%' "
                                          "ESCAPE '\\' AND Tip = ?3 ORDER BY Tarih, Saat, Kimlik"
                                        : "SELECT * FROM tblkasa WHERE Tarih BETWEEN ?1 AND ?2 AND Aciklama LIKE '%' "
                                          "ESCAPE '\\' ORDER BY Tarih, Saat, Kimlik");
        text(st, 1, first);
        text(st, 2, last);
        if (type) text(st, 3, type);
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Stepping alone does not fetch the values; asking for each column as text makes the
            // raw side pay for reading them too.
            for (int i = 0; i < sqlite3_column_count(st); ++i) sqlite3_column_text(st, i);
            ++rows;
        }
        sqlite3_finalize(st);
        return rows;
    }
    // Gives the first column minus the second: 500 in and 200 out come back as 300. A plain count
    // selects 0 as its second column to pass through unchanged. Statements without parameters
    // leave a and b null.
    qint64 sums(const char* sql, const char* a = nullptr, const char* b = nullptr) const
    {
        sqlite3_stmt* st = prepare(sql);
        if (a) text(st, 1, a);
        if (b) text(st, 2, b);
        qint64 v = 0;
        if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int64(st, 0) - sqlite3_column_int64(st, 1);
        sqlite3_finalize(st);
        return v;
    }
    void figures(const char* type) const
    {
        if (type)
            sums("SELECT coalesce(sum(Giren), 0), coalesce(sum(Cikan), 0) FROM tblkasatoplam WHERE Tip = ?1", type);
        else
            sums("SELECT coalesce(sum(Giren), 0), coalesce(sum(Cikan), 0) FROM tblkasatoplam");
        // Today's cash counts 'Nakit' rows only, whichever type the balance above was asked for.
        sums("SELECT coalesce(sum(Giren), 0), coalesce(sum(Cikan), 0) FROM tblkasa WHERE Tarih = ?1 AND Tip = ?2",
             "2026-12-16", "Nakit");
    }
    // Table check, the kept sums' check, the count of rows without a type, today's list, figures.
    void opening() const
    {
        // The results of these calls are dropped; the statements run only for their time.
        sums("SELECT count(*), 0 FROM sqlite_master WHERE type = 'table' AND name = 'tblkasa'");
        sums("SELECT count(*), 0 FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'trg_tblkasatoplam_%'");
        sums("SELECT coalesce(sum(Adet), 0), 0 FROM tblkasatoplam WHERE Tip IS NULL OR Tip = ''");
        list("2026-12-16", "2026-12-16", nullptr);
        figures(nullptr);
    }
};

CashFilter month(const QString& type)
{
    CashFilter f;
    f.ilkTarih = QDate(2026, 11, 16);
    f.sonTarih = QDate(2026, 12, 16);
    f.paraTipi = type;
    return f;
}

// Times list and figures together, then each alone, so that a change in the total can be traced to
// one of them. The book is left filtered on the last type, "Kart".
void measureBook(db::Database* db, CashBook& book, const Raw& raw, const QString& label)
{
    for (const QString& type : {CashFilter::allTypes(), QStringLiteral("Kart")}) {
        book.setFilter(month(type));
        // Needs a name of its own: rawType points into this buffer, and the raw lambdas read it
        // until the end of the pass.
        const QByteArray typeUtf8 = type.toUtf8();
        // The "all types" choice is no value to compare Tip with; it becomes null, which drops the
        // condition from the raw statements.
        const char* rawType = type == CashFilter::allTypes() ? nullptr : typeUtf8.constData();
        const auto program = bench::measure(20, [&] { book.refresh(); });
        const auto sql = bench::measure(20, [&] {
            raw.list("2026-11-16", "2026-12-16", rawType);
            raw.figures(rawType);
        });
        // The row count is that of the filter just set, as refresh() has run by now.
        bench::report(QStringLiteral("%1, month list + figures, %2 (%3 rows)").arg(label, type).arg(book.rows().size()),
                      program, sql);
        const auto list = bench::measure(20, [&] { readCashRows(*db, book.filter()); });
        const auto rawList = bench::measure(20, [&] { raw.list("2026-11-16", "2026-12-16", rawType); });
        bench::report(QStringLiteral("%1, list alone, %2").arg(label, type), list, rawList);
        const auto figures = bench::measure(20, [&] { book.refreshFigures(); });
        const auto rawFigures = bench::measure(20, [&] { raw.figures(rawType); });
        bench::report(QStringLiteral("%1, figures alone, %2").arg(label, type), figures, rawFigures);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Has to come before QApplication, which picks its platform plugin when constructed. A value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        auto d = bench::openBenchFolder(argc, argv);
        // Exit code 2 means no data file was opened; a database error later ends with 1.
        if (!d) return 2;
        const Raw raw {d->handle()};
        std::printf("cash rows: %lld\n", d->scalar(QStringLiteral("SELECT count(*) FROM tblkasa")).toLongLong());

        bench::FailOnMessage messages;
        FixedClock clock;
        RealPlatform real;
        Platform& r = real.platform();
        // Only the messages and the clock are the bench's own; the other services are those of the
        // real platform.
        Platform platform {messages, r.dialogs, r.printers, clock, r.launcher, r.sound, r.clipboard, r.modal};

        CashBook book(*d, messages, clock);
        QElapsedTimer firstOpening;
        // Timed by itself and before the repeated openings, since work done once per file can show
        // only here. Nanoseconds divided by 1e6 give milliseconds: 2,500,000 become 2.5.
        firstOpening.start();
        book.open();
        std::printf("first opening on this file (kept sums made if missing): %.1f ms\n",
                    static_cast<double>(firstOpening.nsecsElapsed()) / 1e6);
        const auto opening = bench::measure(10, [&] { book.open(); });
        bench::report(QStringLiteral("book opening (table check, empty types, list of today, figures)"), opening,
                      bench::measure(10, [&] { raw.opening(); }));
        measureBook(d.get(), book, raw, QStringLiteral("book"));

        // The window: a changed first date reads the list and figures and shows them.
        AppContext context(QFileInfo(d->path()).absolutePath(), *d, platform);
        Tfrmkasa window(context);
        window.show();
        // Looked up by object name at run time, so the compiler does not notice when the box is
        // renamed in the window.
        auto* first = window.findChild<QDateEdit*>(QStringLiteral("dtpilktarih"));
        bool other = false;
        const auto shown = bench::measure(20, [&] {
            // QDateEdit signals a change only when the date differs from the one it holds.
            // Switching between the 16th and the 17th makes each run a real change; setting one
            // fixed date would time nothing after the first.
            other = !other;
            first->setDate(other ? QDate(2026, 11, 16) : QDate(2026, 11, 17));
        });
        // The raw side reads from the 16th every time, so its range is one day longer than the
        // window's in the runs that start on the 17th.
        const auto sql = bench::measure(20, [&] {
            raw.list("2026-11-16", "2026-12-16", nullptr);
            raw.figures(nullptr);
        });
        bench::report(QStringLiteral("window, first date changed: month list + figures shown, Tümü"), shown, sql);
        window.hide();
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
