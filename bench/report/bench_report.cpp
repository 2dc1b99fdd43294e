// Times the report engine on a generated list: layout, PDF, the other exports and the
// preview's first page; then the memory a report of 1,000 and of 10,000 rows takes, each
// measured in a process of its own so that one run's memory cannot hide the other's.
#include "BenchTiming.h"
#include "SampleReport.h"

#include "report/Export.h"
#include "report/Layout.h"
#include "report/PageView.h"
#include "report/PreviewWindow.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

using namespace kv;
using namespace kv::report;

namespace {

const QDateTime Now(QDate(2026, 12, 16), QTime(10, 0));

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void line(const QString& text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

void timings(int rows)
{
    const Report report = test::sampleReport();
    const auto data = test::sampleRows(rows, 7);
    QTemporaryDir dir;
    Document doc;
    bench::report(QStringLiteral("layout of %1 rows").arg(rows),
                  bench::measure(5, [&] { doc = layoutReport(report, data, Now); }));
    line(QStringLiteral("  %1 pages").arg(doc.pageCount()));
    const auto layoutAndPdf = [&] {
        const Document d = layoutReport(report, data, Now);
        writePdf(d, dir.filePath(QStringLiteral("liste.pdf")));
    };
    bench::report(QStringLiteral("layout + PDF of %1 rows").arg(rows), bench::measure(3, layoutAndPdf));
    // Wall time suffers when other work shares the processor; the CPU time it takes does less.
    const double cpuStart = cpuMs();
    for (int i = 0; i < 3; ++i) layoutAndPdf();
    line(QStringLiteral("  CPU time per layout + PDF: %1 ms").arg((cpuMs() - cpuStart) / 3, 0, 'f', 0));
    line(QStringLiteral("  PDF size %1 KiB").arg(QFileInfo(dir.filePath(QStringLiteral("liste.pdf"))).size() / 1024));
    for (const auto& [name, format] : {std::pair{"XLSX", ExportFormat::Xlsx}, std::pair{"RTF", ExportFormat::Rtf},
                                       std::pair{"DOCX", ExportFormat::Docx}}) {
        const QString file = dir.filePath(QStringLiteral("liste") + extensionOf(format));
        bench::report(QStringLiteral("%1 of %2 rows (laid out)").arg(QLatin1String(name)).arg(rows),
                      bench::measure(3, [&] { exportDocument(doc, format, file); }));
    }

    test::FakePlatform fake;
    PreviewWindow window(fake.platform());
    window.resize(1200, 900);
    window.show();
    QApplication::processEvents();
    auto* view = window.findChild<PageView*>();
    bench::report(QStringLiteral("preview of %1 rows to first page painted").arg(rows), bench::measure(5, [&] {
        window.preview(report, data);
        view->grab();
    }));
}

// One report built, previewed and held, in this process alone.
void memory(int rows)
{
    const double start = bench::peakMemoryMiB();
    const auto data = test::sampleRows(rows, 7);
    const double withRows = bench::peakMemoryMiB();
    test::FakePlatform fake;
    PreviewWindow window(fake.platform());
    window.preview(test::sampleReport(), data);
    window.findChild<PageView*>()->grab();
    const double withReport = bench::peakMemoryMiB();
    std::printf("%d %.1f %.1f %.1f %d\n", rows, start, withRows, withReport, window.pageCount());
}

QStringList memoryRun(const QString& program, int rows)
{
    QProcess child;
    child.start(program, {QStringLiteral("--memory"), QString::number(rows)});
    child.waitForFinished(120000);
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--memory")) {
        memory(args[2].toInt());
        return 0;
    }

    timings(10000);
    line(QString());
    line(QStringLiteral("memory (peak RSS, MiB):   rows | start | with rows | with report shown | pages"));
    double reportMiB[2] = {0, 0};
    int i = 0;
    for (int rows : {1000, 10000}) {
        const QStringList f = memoryRun(app.applicationFilePath(), rows);
        if (f.size() < 5) {
            line(QStringLiteral("  memory run of %1 rows failed").arg(rows));
            return 1;
        }
        line(QStringLiteral("  %1 | %2 | %3 | %4 | %5").arg(f[0], 6).arg(f[1], 5).arg(f[2], 9).arg(f[3], 17).arg(f[4]));
        reportMiB[i++] = f[3].toDouble() - f[2].toDouble();
    }
    // What the 9,000 extra rows cost, fixed costs (fonts, the window) set aside.
    line(QStringLiteral("  laid-out report and preview: %1 MiB at 1,000 rows, %2 MiB at 10,000 rows; "
                        "%3 KiB per extra row")
             .arg(reportMiB[0], 0, 'f', 1).arg(reportMiB[1], 0, 'f', 1)
             .arg((reportMiB[1] - reportMiB[0]) * 1024 / 9000, 0, 'f', 2));
    return 0;
}
