// The close-time copy of the data file (the day's ".ydk"), the only slow step of closing the
// program, as the user waits for it: copy, flush, read back from the disk and compare, open
// with the key, rename over the day's copy. Beside it the same steps by plain system calls,
// each step timed on its own. First use (the system's file cache dropped before every run,
// root only) beside warm use.
//
//   karvola_bench_close [--runs N] <folder made by karvola_bench_data>
#include "BenchTiming.h"
#include "base/db/Database.h"
#include "base/files/DailyBackup.h"
#include "base/install/InstallSettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

using namespace kv;

namespace {

bool dropCaches()
{
    ::sync();
    QFile drop(QStringLiteral("/proc/sys/vm/drop_caches"));
    return drop.open(QIODevice::WriteOnly) && drop.write("3\n") == 2;
}

// Medians of named steps over several runs.
class Steps {
public:
    void add(const char* name, double ms) { ms_[name].push_back(ms); }
    void print(const QString& title) const
    {
        QStringList parts;
        for (const auto& [name, all] : ms_) {
            std::vector<double> sorted = all;
            std::sort(sorted.begin(), sorted.end());
            parts << QStringLiteral("%1 %2").arg(QString::fromLatin1(name)).arg(sorted[sorted.size() / 2], 0, 'f', 0);
        }
        std::printf("%-52s raw steps, median ms: %s\n", qPrintable(title),
                    qPrintable(parts.join(QStringLiteral(", "))));
    }

private:
    std::map<const char*, std::vector<double>> ms_;
};

class Step {
public:
    Step(Steps& steps, const char* name) : steps_(steps), name_(name) { clock_.start(); }
    ~Step() { steps_.add(name_, static_cast<double>(clock_.nsecsElapsed()) / 1e6); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

private:
    Steps& steps_;
    const char* name_;
    QElapsedTimer clock_;
};

bool readAll(int fd, char* buffer, size_t length, off_t offset)
{
    while (length > 0) {
        const ssize_t n = ::pread(fd, buffer, length, offset);
        if (n <= 0) return false;
        buffer += n;
        length -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

// The program's steps by plain system calls: copy in the kernel, flush, read the copy back
// from the disk and compare, open it with the key, rename it over the day's copy, flush the
// folder.
bool rawClose(const QString& from, const QString& folder, const QByteArray& key, Steps& steps)
{
    const QString temporary = QDir(folder).filePath(QStringLiteral(".raw-tmp"));
    const QString dayFile = QDir(folder).filePath(QStringLiteral("raw.ydk"));
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(QFile::encodeName(temporary).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = in >= 0 && out >= 0;
    const off_t size = ok ? ::lseek(in, 0, SEEK_END) : 0;
    {
        Step step(steps, "copy");
        loff_t a = 0, b = 0;
        while (ok && a < size) {
            const ssize_t n = ::copy_file_range(in, &a, out, &b, static_cast<size_t>(size - a), 0);
            ok = n > 0;
        }
    }
    {
        Step step(steps, "sync");
        ok = ok && ::fsync(out) == 0;
    }
    {
        Step step(steps, "read-back");
        ::posix_fadvise(out, 0, 0, POSIX_FADV_DONTNEED);
        constexpr size_t chunk = 4 << 20;
        std::vector<char> x(chunk), y(chunk);
        for (off_t at = 0; ok && at < size; at += static_cast<off_t>(chunk)) {
            const size_t length = std::min(chunk, static_cast<size_t>(size - at));
            ok = readAll(in, x.data(), length, at) && readAll(out, y.data(), length, at) &&
                 std::memcmp(x.data(), y.data(), length) == 0;
        }
    }
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
    {
        Step step(steps, "open");
        sqlite3* h = nullptr;
        ok = ok &&
             sqlite3_open_v2(QFile::encodeName(temporary).constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
        ok = ok && sqlite3_key(h, key.constData(), static_cast<int>(key.size())) == SQLITE_OK &&
             sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(h);
    }
    {
        Step step(steps, "rename");
        ok = ok && ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(dayFile).constData()) == 0;
        const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = ok && dir >= 0 && ::fsync(dir) == 0;
        if (dir >= 0) ::close(dir);
    }
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int runs = 3;
    if (const int at = static_cast<int>(args.indexOf(QStringLiteral("--runs"))); at >= 0 && at + 1 < args.size()) {
        runs = args.at(at + 1).toInt();
        args.remove(at, 2);
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: karvola_bench_close [--runs N] <folder>\n");
        return 2;
    }
    const QDir dir(args.first());
    const QString path = dir.filePath(QStringLiteral("Veri.mdb"));
    const QString password = InstallSettings::load(dir.path()).databasePassword();
    const QByteArray key = password.toUtf8();
    // The copies go beside the data file, as the program's "Yedek" folder does.
    QTemporaryDir target(dir.filePath(QStringLiteral("bench-close-XXXXXX")));
    const bool canDrop = dropCaches();
    try {
        auto d = db::Database::open(path, password);
        DailyBackup backup(*d, password);
        const QDate day(2026, 12, 18);
        const auto programClose = [&] {
            if (backup.write(target.path(), day) != DailyBackup::Result::Written)
                throw db::DbError(QStringLiteral("the close-time copy failed"));
        };
        const QString name = QStringLiteral("close-time copy (%1 MiB)").arg(QFileInfo(path).size() >> 20);
        for (const bool first : {true, false}) {
            if (first && !canDrop) {
                std::printf("first use not measured: the file cache cannot be dropped (root only)\n");
                continue;
            }
            const auto before = [&] {
                if (first) dropCaches();
            };
            Steps steps;
            const auto program = bench::measureWithSetup(runs, before, programClose);
            const auto raw = bench::measureWithSetup(runs, before, [&] {
                if (!rawClose(path, target.path(), key, steps))
                    throw db::DbError(QStringLiteral("the raw copy failed"));
            });
            const QString use = first ? QStringLiteral(", first use") : QStringLiteral(", warm");
            bench::report(name + use, program, raw);
            steps.print(QString());
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
