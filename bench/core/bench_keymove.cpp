// Moving a data file from the default key to a key of its own, as the first start after the
// update does it (checked copy, copy under the new key, checks, rename), on a copy of the
// generated data file; beside it the raw time of the copy under the new key alone.
//
//   karvola_bench_keymove <folder made by karvola_bench_data>
#include "BenchTiming.h"
#include "base/install/InstallSettings.h"
#include "base/install/KeyRotation.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

using namespace kv;

namespace {

// A program folder holding a copy of the generated file under the default key.
bool prepareCopy(const QString& source, const QString& folder)
{
    const QString data = QDir(folder).filePath(QStringLiteral("Veri.mdb"));
    QFile::remove(data);
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(QDir(folder).filePath(name));
    InstallSettings::writeDefaults(QDir(folder).filePath(QString::fromLatin1(InstallSettings::FileName)));
    return QFile::copy(source, data);
}

// ATTACH under a new key and sqlcipher_export straight through the C API.
bool rawExport(const QString& source, const QString& target)
{
    sqlite3* h = nullptr;
    QFile(target).open(QIODevice::WriteOnly);
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return false;
    const QByteArray key = InstallSettings::DefaultPassword;
    sqlite3_key(h, key.constData(), static_cast<int>(key.size()));
    const QByteArray sql = "ATTACH DATABASE '" + QFile::encodeName(target) +
                           "' AS rekeyed KEY 'ABCD-EFGH-JKLM-NPQR';"
                           "SELECT sqlcipher_export('rekeyed'); DETACH DATABASE rekeyed;";
    const bool ok = sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(h);
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: karvola_bench_keymove <folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QString source = dir.filePath(QStringLiteral("Veri.mdb"));
    if (!InstallSettings::load(dir.path()).usesDefaultKey()) {
        std::fprintf(stderr, "the generated file must use the default key\n");
        return 1;
    }
    // Beside the source, so that the copies stay on the same disk as the program's would.
    QTemporaryDir work(dir.filePath(QStringLiteral("keymove-XXXXXX")));
    std::printf("data file: %.1f MiB\n", QFileInfo(source).size() / 1048576.0);

    // Each move needs a fresh copy under the default key; only the move itself is timed.
    bool moved = true;
    QList<double> times;
    for (int run = 0; run < 3; ++run) {
        moved = prepareCopy(source, work.path()) && moved;
        QElapsedTimer clock;
        clock.start();
        moved = KeyRotation(work.path(), QDate(2026, 12, 16)).run() == KeyRotation::Outcome::Rotated && moved;
        times << static_cast<double>(clock.elapsed());
    }
    std::sort(times.begin(), times.end());
    bench::Timing program {times[1], times.first(), times.last(), 3};
    bool exported = true;
    const QString target = QDir(work.path()).filePath(QStringLiteral("raw.mdb"));
    const bench::Timing raw = bench::measure(
            3,
            [&] {
                QFile::remove(target);
                exported = rawExport(source, target) && exported;
            },
            false);
    bench::report(QStringLiteral("move to a key of its own (backup, copy, checks, rename)"), program, raw);
    std::printf("peak memory: %.0f MiB\n", bench::peakMemoryMiB());
    if (!moved || !exported) {
        std::fprintf(stderr, "the move failed\n");
        return 1;
    }
    return 0;
}
