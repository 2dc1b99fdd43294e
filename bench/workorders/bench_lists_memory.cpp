// Peak resident memory of one run doing the user's path through the finder and the work
// order list: the program's start reads both lists behind the main window on connections
// of their own, then the finder opens with every customer, then the list with its orders.
// With "--acilista" nothing is read behind the window and each list is read at its first
// opening on the program's connection, as before; the figures then show what the reading
// behind the window costs or saves in memory. Run each way in a process of its own.
//
//   karvola_bench_lists_memory <folder made by karvola_bench_data> [--acilista]
#include "BenchServices.h"
#include "BenchTiming.h"
#include "base/install/AppContext.h"
#include "core/platform/RealPlatform.h"
#include "customers/finder/CustomerIndex.h"
#include "customers/windows/Tfrmmusteribul.h"
#include "workorders/orders/WorkOrderIndex.h"
#include "workorders/windows/Tfrmisemirleri.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTableView>
#include <QThread>
#include <cstdio>
#include <cstring>

using namespace kv;

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool atOpening = argc == 3 && std::strcmp(argv[2], "--acilista") == 0;
    try {
        auto d = bench::openBenchFolder(atOpening ? 2 : argc, argv);
        if (!d) return 2;
        RealPlatform platform;
        AppContext context(QFileInfo(d->path()).absolutePath(), *d, platform.platform());
        std::printf("%s\nbefore the lists: peak %.0f MiB\n",
                    atOpening ? "lists read at their first opening" : "lists read behind the main window",
                    bench::peakMemoryMiB());
        const auto customers = CustomerIndex::of(*d);
        const auto orders = WorkOrderIndex::of(*d);
        if (!atOpening) {
            QElapsedTimer t;
            t.start();
            const auto open = bench::benchFolderOpener(argv);
            customers->fillBehind(open);
            orders->fillBehind(open);
            while (!customers->fillEnded() || !orders->fillEnded()) QThread::msleep(1);
            std::printf("both read behind the main window: %.0f ms, peak %.0f MiB\n",
                        static_cast<double>(t.nsecsElapsed()) / 1e6, bench::peakMemoryMiB());
        }
        {
            Tfrmmusteribul finder(context);
            finder.resize(1000, 600);
            finder.show();
            finder.grab();
            std::printf("finder opened: peak %.0f MiB\n", bench::peakMemoryMiB());
        }
        Tfrmisemirleri list(context);
        list.show();
        list.findChild<QTableView*>(QStringLiteral("DBAdvGrid1"))->viewport()->grab();
        std::printf("work order list opened: peak %.0f MiB\n", bench::peakMemoryMiB());
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
