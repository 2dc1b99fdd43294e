// Times the report engine on the program's longest report, the debtor list over every customer
// of the generated data file: its rows beside the raw SQL of the same statement, the layout of
// every page, the PDF, the other exports and the preview's first page; then the memory the
// debtor list and the statement of the customer with 10,000 rows take, each measured in a
// process of its own so that one run's memory cannot hide the other's.
//
// Each format is then saved in a process of its own, its first use beside the warm runs, and
// the user's path is followed in another: the finder, the work-order list and the debtor list's
// preview opened, the preview closed, with the memory resident after each step.
//
//   karvola_bench_report <folder made by karvola_bench_data>
#include "BenchServices.h"
#include "BenchTiming.h"
#include "RawSql.h"
#include "base/install/AppContext.h"
#include "base/report/DataFeed.h"
#include "core/platform/RealPlatform.h"
#include "core/report/Export.h"
#include "core/report/Layout.h"
#include "core/report/PageView.h"
#include "core/report/PreviewWindow.h"
#include "customers/accountbook/AccountStore.h"
#include "customers/records/CustomerRecord.h"
#include "customers/report/DebtorList.h"
#include "customers/report/StatementReport.h"
#include "customers/statement/AccountReportRows.h"
#include "customers/windows/Tfrmdetaysecim.h"
#include "customers/windows/Tfrmmusteribul.h"
#include "workorders/windows/Tfrmisemirleri.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

using namespace kv;
using namespace kv::report;

namespace {

double cpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void line(const QString& text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

// A report of the program with its rows, as its window makes them.
struct RealReport {
    Report layout;
    std::shared_ptr<const ReportData> rows;
};

RealReport debtorList(db::Database& db)
{
    const auto rows = debtorRows(db, {});
    return {debtorListReport(readCompany(db), debtorCriterion(std::nullopt), debtorTotals(*rows)), rows};
}

RealReport heavyStatement(db::Database& db)
{
    StatementPrintout p;
    p.customer = CustomerStore(db).read(1).value_or(CustomerRecord());
    p.totals = AccountStore(db).totals(1);
    return {statementReport(p, readCompany(db)), customerAccountRows(db, 1, std::nullopt, Movements::All)};
}

void timings(db::Database& db, Platform& platform)
{
    const bench::RawSql raw {db.handle()};
    bench::report(
            QStringLiteral("debtor list rows"), bench::measure(5, [&] { debtorList(db); }), bench::measure(5, [&] {
                raw.keptSumsCheck();
                sqlite3_stmt* st = raw.prepare(
                        "SELECT m.Sirano, m.Adi, m.Soyadi, m.Cep, m.TcNo, k.ToplamTahsilat, k.ToplamBorc, k.Bakiye "
                        "FROM (SELECT Islemid, ToplamTahsilat, ToplamBorc, ToplamBorc-ToplamTahsilat AS Bakiye "
                        "FROM " KV_KEPT_CUSTOMER_TOTALS " AS t WHERE ToplamBorc-ToplamTahsilat > 0) AS k "
                        "INNER JOIN tblmusteri m ON m.Sirano = k.Islemid");
                while (sqlite3_step(st) == SQLITE_ROW)
                    for (int c = 0; c < sqlite3_column_count(st); ++c) sqlite3_column_text(st, c);
                sqlite3_finalize(st);
            }));
    const RealReport list = debtorList(db);
    const QDateTime now = platform.clock.now();
    QTemporaryDir dir;
    Document doc;
    bench::report(QStringLiteral("layout of %1 rows, every page").arg(list.rows->rowCount()),
                  bench::measure(5, [&] { doc = layoutReport(list.layout, list.rows, now); }));
    line(QStringLiteral("  %1 pages").arg(doc.pageCount()));
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    const auto layoutAndPdf = [&] { writePdf(layoutReport(list.layout, list.rows, now), pdf); };
    bench::report(QStringLiteral("layout + PDF"), bench::measure(3, layoutAndPdf));
    // Wall time suffers when other work shares the processor; the CPU time it takes does less.
    const double cpuStart = cpuMs();
    for (int i = 0; i < 3; ++i) layoutAndPdf();
    line(QStringLiteral("  CPU time per layout + PDF: %1 ms").arg((cpuMs() - cpuStart) / 3, 0, 'f', 0));
    line(QStringLiteral("  PDF size %1 KiB").arg(QFileInfo(pdf).size() / 1024));
    for (const auto& [name, format] : {std::pair {"XLSX", ExportFormat::Xlsx}, std::pair {"RTF", ExportFormat::Rtf},
                                       std::pair {"DOCX", ExportFormat::Docx}}) {
        const QString file = dir.filePath(QStringLiteral("liste") + extensionOf(format));
        bench::report(QStringLiteral("%1 (laid out)").arg(QLatin1String(name)),
                      bench::measure(3, [&] { exportDocument(doc, format, file); }));
    }

    PreviewWindow window(platform);
    window.resize(1200, 900);
    window.show();
    QApplication::processEvents();
    auto* view = window.findChild<PageView*>();
    bench::report(QStringLiteral("preview to the first page painted"), bench::measure(5, [&] {
                      window.preview(list.layout, list.rows);
                      view->grab();
                  }));
    bench::report(QStringLiteral("preview to the last page laid out"), bench::measure(3, [&] {
                      window.preview(list.layout, list.rows);
                      window.pageCount();
                  }));
}

// One report read, previewed to its last page and held, in this process alone.
int memory(db::Database& db, Platform& platform, const QString& which)
{
    const double start = bench::peakMemoryMiB();
    const RealReport r = which == QLatin1String("ekstre") ? heavyStatement(db) : debtorList(db);
    const double withRows = bench::peakMemoryMiB();
    PreviewWindow window(platform);
    window.preview(r.layout, r.rows);
    window.findChild<PageView*>()->grab();
    const int pages = window.pageCount();
    const double withReport = bench::peakMemoryMiB();
    std::printf("%d %.1f %.1f %.1f %d\n", static_cast<int>(r.rows->rowCount()), start, withRows, withReport, pages);
    return 0;
}

// The debtor list laid out and saved in one format, first in this process and then warm.
int exportRun(db::Database& db, const QString& which)
{
    const std::optional<ExportFormat> format = formatOfPath(QStringLiteral("liste.") + which);
    if (!format) return 1;
    const RealReport list = debtorList(db);
    const Document doc = layoutReport(list.layout, list.rows, QDateTime::currentDateTime());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("liste") + extensionOf(*format));
    QElapsedTimer first;
    first.start();
    if (!exportDocument(doc, *format, file)) return 1;
    const double firstMs = static_cast<double>(first.nsecsElapsed()) / 1e6;
    const bench::Timing warm = bench::measure(
            3, [&] { exportDocument(doc, *format, file); }, false);
    std::printf("%.0f %.0f %.0f %.0f %lld\n", firstMs, warm.medianMs, warm.minMs, warm.maxMs,
                static_cast<long long>(QFileInfo(file).size() / 1024));
    return 0;
}

// The user's path in this process alone: the finder, the work-order list and the debtor
// list's preview opened as the program opens them, then the preview closed; resident and
// peak memory after each step. The finder and the list stay open, as in the program.
int userPath(db::Database& db, Platform& platform)
{
    const auto step = [](const char* name) {
        std::printf("  %-40s %7.1f %7.1f\n", name, bench::residentMemoryMiB(), bench::peakMemoryMiB());
        std::fflush(stdout);
    };
    std::printf("  %-40s %7s %7s\n", "after", "now MiB", "peak");
    step("opening the file");
    AppContext context(QFileInfo(db.path()).absolutePath(), db, platform);
    Tfrmmusteribul finder(context);
    finder.show();
    finder.grab();
    step("the finder");
    Tfrmisemirleri orders(context);
    orders.show();
    orders.grab();
    step("the work-order list");
    Tfrmdetaysecim choice(context);
    choice.show();
    choice.findChild<QPushButton*>(QStringLiteral("btn_raporla"))->click();
    PreviewWindow& preview = choice.preview();
    // Left open, the preview lays out every page between events.
    const int pages = preview.pageCount();
    preview.findChild<PageView*>()->grab();
    step(qPrintable(QStringLiteral("the debtor list shown (%1 pages)").arg(pages)));
    preview.close();
    QApplication::processEvents();
    step("the preview closed");
    choice.close();
    QApplication::processEvents();
    step("its choice window closed");
    return 0;
}

QStringList memoryRun(const QString& program, const QString& folder, const QString& which)
{
    QProcess child;
    child.start(program, {QStringLiteral("--memory"), which, folder});
    child.waitForFinished(300000);
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool memoryOnly =
            args.size() == 4 && (args[1] == QLatin1String("--memory") || args[1] == QLatin1String("--export"));
    // The folder is the last argument either way.
    const bool pathOnly = args.size() == 3 && args[1] == QLatin1String("--yol");
    char* openArgs[] = {argv[0], argv[argc - 1]};
    std::unique_ptr<db::Database> db = bench::openBenchFolder(memoryOnly || pathOnly ? 2 : argc, openArgs);
    if (!db || (!memoryOnly && !pathOnly && argc != 2)) return 1;
    bench::FailOnMessage messages;
    RealPlatform real;
    Platform& rp = real.platform();
    Platform platform {messages, rp.dialogs, rp.printers, rp.clock, rp.launcher, rp.sound, rp.clipboard, rp.modal};
    try {
        if (memoryOnly && args[1] == QLatin1String("--export")) return exportRun(*db, args[2]);
        if (args.size() == 3 && args[1] == QLatin1String("--yol")) return userPath(*db, platform);
        if (memoryOnly) return memory(*db, platform, args[2]);
        timings(*db, platform);
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }

    line(QString());
    line(QStringLiteral("memory (peak RSS, MiB):   report | rows | start | with rows | with report shown | pages"));
    for (const auto& [which, name] : {std::pair {"borclu", "debtor list"}, std::pair {"ekstre", "statement"}}) {
        const QStringList f = memoryRun(app.applicationFilePath(), args[1], QLatin1String(which));
        if (f.size() < 5) {
            line(QStringLiteral("  memory run of the %1 failed").arg(QLatin1String(name)));
            return 1;
        }
        line(QStringLiteral("  %1 | %2 | %3 | %4 | %5 | %6")
                     .arg(QLatin1String(name), 11)
                     .arg(f[0], 6)
                     .arg(f[1], 5)
                     .arg(f[2], 9)
                     .arg(f[3], 17)
                     .arg(f[4]));
    }

    // Each format in a fresh process: its first use beside the warm runs that follow.
    line(QString());
    line(QStringLiteral("the debtor list saved (laid out first), ms: first use | warm median (min, max) | KiB"));
    for (const char* format : {"pdf", "docx", "xlsx"}) {
        QProcess child;
        child.start(app.applicationFilePath(), {QStringLiteral("--export"), QLatin1String(format), args[1]});
        child.waitForFinished(900000);
        const QStringList f = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        if (f.size() < 5) {
            line(QStringLiteral("  export run of %1 failed").arg(QLatin1String(format)));
            return 1;
        }
        line(QStringLiteral("  %1 | %2 | %3 (%4, %5) | %6")
                     .arg(QLatin1String(format), 5)
                     .arg(f[0], 6)
                     .arg(f[1], 6)
                     .arg(f[2], f[3], f[4]));
    }

    line(QString());
    line(QStringLiteral("the user's path, memory in MiB (resident now, peak):"));
    QProcess path;
    path.start(app.applicationFilePath(), {QStringLiteral("--yol"), args[1]});
    path.waitForFinished(900000);
    line(QString::fromUtf8(path.readAllStandardOutput()).trimmed());
    return 0;
}
