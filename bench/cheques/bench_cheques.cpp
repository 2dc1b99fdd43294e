// The cheque and note books on the generated data file (10,000 cheques, 10,000 notes):
// opening each book window with its list and totals (the date filter off lists them all; first
// use beside warm use, the raw side's first use on a connection of its own),
// a change of the kind filter, a series of 24 notes, and the printed note laid out to its
// preview page, beside the raw SQL time of the same statements.
//
//   karvola_bench_cheques <folder made by karvola_bench_data>
#include "BenchServices.h"
#include "BenchTiming.h"
#include "RawSql.h"
#include "base/db/Database.h"
#include "base/install/AppContext.h"
#include "base/report/ReportData.h"
#include "cheques/papers/Note.h"
#include "cheques/papers/PaperList.h"
#include "cheques/report/NoteForm.h"
#include "cheques/report/PaperReports.h"
#include "cheques/windows/Tfrmcekdefteri.h"
#include "cheques/windows/Tfrmsenetdefteri.h"
#include "core/platform/RealPlatform.h"
#include "core/report/PreviewWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <cstdio>

using namespace kv;

namespace {

class FixedClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 16), QTime(10, 0)); }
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

struct Raw : bench::RawSql {
    // Every column of the listed rows read.
    // The list's statement as the program runs it: the begins-with search on the table's
    // first search column (the holder of a cheque, the debtor of a note), empty here.
    int list(const PaperTable& t, const char* kind) const
    {
        const QByteArray table = t.table.toUtf8();
        const QByteArray dateColumn = t.dateColumn.toUtf8();
        const QByteArray kindColumn = t.kindColumn.toUtf8();
        const QByteArray searchColumn = t.firstSearchColumn.toUtf8();
        QByteArray sql = QByteArray("SELECT * FROM ") + table + " WHERE " + dateColumn +
                         " BETWEEN '1899-01-01' AND '2099-12-31'";
        if (kind) sql += QByteArray(" AND ") + kindColumn + " = ?1";
        sql += QByteArray(" AND ") + searchColumn + " LIKE '%' ESCAPE '\\' ORDER BY " + dateColumn + " ASC, Kimlik ASC";
        sqlite3_stmt* st = prepare(sql.constData());
        if (kind) sqlite3_bind_text(st, 1, kind, -1, SQLITE_STATIC);
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(st); ++i) sqlite3_column_text(st, i);
            ++rows;
        }
        sqlite3_finalize(st);
        return rows;
    }
    void series(int count) const
    {
        exec("BEGIN");
        sqlite3_stmt* st =
                prepare("INSERT INTO tblsenet (SenetTuru, Alacakli, BorcluAdi, OdemeTarihi, Tutar, Durumu, "
                        "DuzenlemeTarihi, SenetNo) VALUES ('Alınan', 'OTO', 'BENCH', '2027-01-31', 10000000, "
                        "'Ödenmedi', '2026-12-16', ?1)");
        for (int i = 1; i <= count; ++i) {
            sqlite3_bind_int(st, 1, i);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        exec("COMMIT");
    }
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        auto d = bench::openBenchFolder(argc, argv);
        if (!d) return 2;
        const Raw raw {d->handle()};
        const auto freshConnection = bench::benchFolderOpener(argv);
        std::printf("cheques: %lld, notes: %lld\n",
                    d->scalar(QStringLiteral("SELECT count(*) FROM tblcek")).toLongLong(),
                    d->scalar(QStringLiteral("SELECT count(*) FROM tblsenet")).toLongLong());

        bench::FailOnMessage messages;
        FixedClock clock;
        RealPlatform real;
        Platform& r = real.platform();
        Platform platform {messages, r.dialogs, r.printers, clock, r.launcher, r.sound, r.clipboard, r.modal};
        AppContext context(QFileInfo(d->path()).absolutePath(), *d, platform);
        PaperReports reports(context);

        // The lists alone: every row with the date filter off, and the totals.
        for (const PaperTable* table : {&PaperTable::cheques(), &PaperTable::notes()}) {
            PaperList list(*d, *table);
            const auto program = bench::measure(20, [&] { list.refresh(PaperFilter {}); });
            int rawRows = 0;
            const auto sql = bench::measure(20, [&] { rawRows = raw.list(*table, nullptr); });
            bench::report(QStringLiteral("%1 list + totals, all rows (%2, raw %3)")
                                  .arg(table->table)
                                  .arg(list.rows().recordCount())
                                  .arg(rawRows),
                          program, sql);
        }

        // The windows: opening with the list shown, then a change of the kind filter.
        Tfrmcekdefteri cheques(context, reports);
        Tfrmsenetdefteri notes(context, reports);
        for (PaperBookWindow* book : {static_cast<PaperBookWindow*>(&cheques), static_cast<PaperBookWindow*>(&notes)}) {
            const PaperTable& table = book->list().table();
            const auto open = [&] {
                book->show();
                QApplication::processEvents();
                book->hide();
            };
            const auto first = bench::once(open);
            const auto opening = bench::measure(10, open);
            const auto fresh = freshConnection();
            const Raw freshRaw {fresh->handle()};
            const auto rawFirst = bench::once([&] { freshRaw.list(table, nullptr); });
            const auto sql = bench::measure(10, [&] { freshRaw.list(table, nullptr); });
            bench::reportFirstAndWarm(QStringLiteral("%1 window opened with its list and totals").arg(table.table),
                                      first, opening, rawFirst, sql);

            book->show();
            auto* kindBox = book->findChild<QComboBox*>(QStringLiteral("cmbox_tur"));
            bool received = false;
            const auto filter = bench::measure(20, [&] {
                received = !received;
                kindBox->setCurrentText(received ? table.receivedChoice : table.issuedChoice);
            });
            const auto rawFilter = bench::measure(20, [&] {
                received = !received;
                raw.list(table, received ? "Alınan" : "Verilen");
            });
            bench::report(QStringLiteral("%1 window, kind filter changed").arg(table.table), filter, rawFilter);
            kindBox->setCurrentText(QStringLiteral("Tümü"));
            book->hide();
        }

        // "Çoklu Senet" of 24 notes; the bench's notes are removed again.
        Note n;
        n.senetTuru = QStringLiteral("Alınan");
        n.alacakli = QStringLiteral("OTO");
        n.borcluAdi = QStringLiteral("BENCH");
        n.odemeTarihi = QDate(2027, 1, 31);
        n.duzenlemeTarihi = QDate(2026, 12, 16);
        n.tutar = Money::fromUnits(1000);
        n.durumu = QStringLiteral("Ödenmedi");
        NoteStore store(*d);
        const auto series = bench::measure(20, [&] { store.addAll(noteSeries(n, 24)); });
        const auto rawSeries = bench::measure(20, [&] { raw.series(24); });
        bench::report(QStringLiteral("Çoklu Senet, 24 notes in one transaction"), series, rawSeries);
        d->exec(QStringLiteral("DELETE FROM tblsenet WHERE BorcluAdi = 'BENCH'"));

        // The printed note: fields, layout and the first preview page.
        n.tutar = Money::fromRaw(9999999999990000);
        const auto printed = bench::measure(20, [&] {
            reports.preview().preview(noteFormReport(*noteFormFields(n)), std::make_shared<report::NoData>());
            reports.preview().show();
            QApplication::processEvents();
        });
        bench::report(QStringLiteral("printed note to its preview page"), printed);
        reports.preview().close();
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
