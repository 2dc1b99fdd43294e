// A customer saved while the start-up check of the data file runs in the background: the
// check as it runs now (no lock) beside the check holding a read lock for its whole run (as
// it did before), and the raw INSERT on a connection of its own during the same check. The
// save is made once the check has read a good part of the file (after the given number of
// its reads, 20000 unless told). With --cold the system's file cache is dropped before every
// run (root only): the first start of a day.
//
//   karvola_bench_startcheck [--cold] [--locked-runs N] <folder made by karvola_bench_data>
//
// Writes customers into the file: run it on a copy.
#include "BenchTiming.h"
#include "base/db/Database.h"
#include "base/db/FileCheck.h"
#include "base/db/LockWait.h"
#include "base/install/InstallSettings.h"
#include "customers/records/CustomerRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <sqlite3.h>
#include <thread>

using namespace kv;

namespace {

bool cold = false;

void dropCaches()
{
    if (!cold) return;
    ::sync();
    QFile drop(QStringLiteral("/proc/sys/vm/drop_caches"));
    if (!drop.open(QIODevice::WriteOnly) || drop.write("3\n") != 2) {
        std::fprintf(stderr, "--cold needs root: the file cache could not be dropped\n");
        std::exit(1);
    }
}

CustomerRecord someone(int n)
{
    CustomerRecord c;
    c.adi = QStringLiteral("DENEME %1").arg(n);
    c.soyadi = QStringLiteral("KAYIT");
    c.tcNo = QStringLiteral("34 DN %1").arg(n);
    c.adres = QStringLiteral("ATATÜRK CAD. NO %1").arg(n);
    return c;
}

// The background check of one start, running until it ends or is stopped.
class RunningCheck {
public:
    RunningCheck(const QString& path, const QString& password, bool locked, int readsBeforeSave)
    {
        dropCaches();
        reads_ = 0;
        db::setUnlockedReadHook([this] { ++reads_; });
        thread_ = std::thread([=, this] {
            QElapsedTimer t;
            t.start();
            if (locked) {
                // As the check ran before: under a read lock, saves waiting for its end.
                const db::BackgroundRead reading;
                started_ = true;
                result_ = db::quickCheck(path, password);
            } else {
                started_ = true;
                result_ = db::quickCheck(path, password, &stop_);
            }
            ms_ = static_cast<double>(t.nsecsElapsed()) / 1e6;
            done_ = true;
        });
        // The locked check cannot be watched read by read: it is given the time the
        // unlocked one takes to come this far.
        if (locked) {
            while (!started_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        } else {
            while (reads_ < readsBeforeSave && !done_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (done_) std::fprintf(stderr, "note: the check ended before the save\n");
    }
    ~RunningCheck() { finish(true); }
    RunningCheck(const RunningCheck&) = delete;
    RunningCheck& operator=(const RunningCheck&) = delete;
    // Waits for the check's end (stopping it first when told); its full time in ms.
    double finish(bool stopIt)
    {
        if (stopIt) stop_ = true;
        if (thread_.joinable()) thread_.join();
        db::setUnlockedReadHook({});
        return ms_;
    }
    const db::FileCheck& result() const { return result_; }

private:
    std::atomic<int> reads_ {0};
    std::atomic<bool> stop_ {false};
    std::atomic<bool> started_ {false};
    std::atomic<bool> done_ {false};
    db::FileCheck result_;
    double ms_ = 0;
    std::thread thread_;
};

bench::Timing saveDuringCheck(int runs, const QString& path, const QString& password, bool locked, int readsBefore,
                              const std::function<void()>& save)
{
    std::optional<RunningCheck> check;
    return bench::measureWithSetup(
            runs,
            [&] {
                check.reset();
                check.emplace(path, password, locked, readsBefore);
            },
            save);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    cold = args.removeAll(QStringLiteral("--cold")) > 0;
    int lockedRuns = 3;
    if (const int at = static_cast<int>(args.indexOf(QStringLiteral("--locked-runs")));
        at >= 0 && at + 1 < args.size()) {
        lockedRuns = args.at(at + 1).toInt();
        args.remove(at, 2);
    }
    int readsBefore = 20000;
    if (const int at = static_cast<int>(args.indexOf(QStringLiteral("--reads"))); at >= 0 && at + 1 < args.size()) {
        readsBefore = args.at(at + 1).toInt();
        args.remove(at, 2);
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: karvola_bench_startcheck [--cold] [--locked-runs N] [--reads N] <folder>\n");
        return 2;
    }
    const QDir dir(args.first());
    const QString path = dir.filePath(QStringLiteral("Veri.mdb"));
    const QString password = InstallSettings::load(dir.path()).databasePassword();
    try {
        auto d = db::Database::open(path, password);
        CustomerStore customers(*d);
        int n = 0;
        const auto programSave = [&] { customers.add(someone(++n)); };

        sqlite3* raw = nullptr;
        const QByteArray file = QFile::encodeName(path), key = password.toUtf8();
        sqlite3_open_v2(file.constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_key(raw, key.constData(), static_cast<int>(key.size()));
        sqlite3_busy_timeout(raw, 600000);
        sqlite3_stmt* insert = nullptr;
        if (sqlite3_prepare_v2(raw,
                               "Insert Into tblmusteri (Adi, Soyadi, TcNo, Adres, YuruyenBakiyeHesapla) "
                               "Values (?, 'KAYIT', ?, ?, 0)",
                               -1, &insert, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(raw));
            return 1;
        }
        const auto rawSave = [&] {
            const QByteArray name = QStringLiteral("DENEME %1").arg(++n).toUtf8();
            sqlite3_bind_text(insert, 1, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, name.constData(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE) throw db::DbError(QString::fromUtf8(sqlite3_errmsg(raw)));
            sqlite3_reset(insert);
        };

        const QString when = cold ? QStringLiteral(", file cache dropped") : QString();
        {
            // The check's own run, to its end: what the background pays, and that it still ends.
            RunningCheck full(path, password, false, 0);
            const double ms = full.finish(false);
            std::printf("%-52s %.0f ms, %s\n", qPrintable(QStringLiteral("start-up check, no lock, full run") + when),
                        ms, full.result().sound() ? "sound" : "NOT sound");
        }
        bench::report(QStringLiteral("save during the start-up check") + when,
                      saveDuringCheck(5, path, password, false, readsBefore, programSave),
                      saveDuringCheck(5, path, password, false, readsBefore, rawSave));
        bench::report(QStringLiteral("save, no check running") + when,
                      bench::measureWithSetup(5, dropCaches, programSave),
                      bench::measureWithSetup(5, dropCaches, rawSave));
        if (lockedRuns > 0)
            bench::report(QStringLiteral("save during a check under a read lock (before)") + when,
                          saveDuringCheck(lockedRuns, path, password, true, 0, programSave));
        sqlite3_finalize(insert);
        sqlite3_close(raw);
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
