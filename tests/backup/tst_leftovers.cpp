#include "backup/Leftovers.h"
#include "backup/Startup.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace sk;
using namespace sk::test;

namespace {

// Writes a file last modified at `when`.
void writeFileAt(const QString& path, const QDateTime& when)
{
    writeBytes(path, "yarım kalmış kopya");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

} // namespace

// What killed copies leave behind is removed at the next start, and nothing else is.
class LeftoversTest : public QObject {
    Q_OBJECT

private slots:
    void removesOnlyOwnOldTemporaryFiles();
    void remembersTheLastPlaces();
    void keepsWhatMayBeTheOnlyCopyOfTheData();

private:
    QDateTime startedAt_ = QDateTime::currentDateTime();
};

void LeftoversTest::removesOnlyOwnOldTemporaryFiles()
{
    TestProgramFolder home;
    QTemporaryDir elsewhere;
    const QDir other(elsewhere.path());
    const QDateTime before = startedAt_.addSecs(-3600);
    const QDateTime after = startedAt_.addSecs(5);

    struct File {
        QString path;
        QDateTime when;
        bool removed;
    };
    const QString chosen = other.filePath(QStringLiteral("usb"));
    const QString tree = other.filePath(QStringLiteral("klasor yedegi/Karvola"));
    const QString unknown = other.filePath(QStringLiteral("bilinmeyen"));
    const std::vector<File> files = {
            {home.file(QStringLiteral(".karvola-tmp-3fa9c1d2")), before, true},
            {home.file(QStringLiteral(".karvola-tmp-3fa9c1d2-journal")), before, true},
            {home.file(QStringLiteral("Yedek/.karvola-tmp-77aa")), before, true},
            {chosen + QStringLiteral("/.karvola-tmp-1"), before, true},
            {tree + QStringLiteral("/Yedek/.karvola-tmp-2"), before, true},
            // Written since the start: a copy that may be running right now.
            {home.file(QStringLiteral(".karvola-tmp-yeni")), after, false},
            // Not of the pattern, or not in a known place, or below a folder known without its tree.
            {home.file(QStringLiteral("karvola-tmp-gizli-degil")), before, false},
            {home.file(QStringLiteral(".karvola-tmp-")), before, false},
            {home.file(QStringLiteral(".Veri.mdb.0badf00d.tmp")), before, false},
            {home.file(QStringLiteral("Oto Yedek/.karvola-tmp-3")), before, false},
            {chosen + QStringLiteral("/alt/.karvola-tmp-4"), before, false},
            {unknown + QStringLiteral("/.karvola-tmp-5"), before, false},
    };
    for (const File& file : files) {
        QVERIFY(QDir().mkpath(QFileInfo(file.path).path()));
        writeFileAt(file.path, file.when);
    }
    // A link of the pattern is never followed to what it names.
    const QString userFile = other.filePath(QStringLiteral("kullanici.txt"));
    writeFileAt(userFile, before);
    QVERIFY(QFile::link(userFile, home.file(QStringLiteral(".karvola-tmp-baglanti"))));
    // One still held open by another process is in use, whatever its age.
    const QString held = home.file(QStringLiteral(".karvola-tmp-acik"));
    writeFileAt(held, before);
    ProcessHoldingFile holder(held);

    RememberedPlaces places(other.filePath(QStringLiteral("ayarlar/saklavan.ini")));
    places.remember(chosen, false);
    places.remember(tree, true);

    const int removed = removeOwnLeftovers(home.folder(), places, startedAt_);

    int expected = 0;
    for (const File& file : files) {
        QVERIFY2(QFileInfo::exists(file.path) != file.removed, qPrintable(file.path));
        expected += file.removed ? 1 : 0;
    }
    QCOMPARE(removed, expected);
    QVERIFY(QFileInfo::exists(userFile));
    QVERIFY(QFileInfo(home.file(QStringLiteral(".karvola-tmp-baglanti"))).isSymLink());
    if (holder.started()) QVERIFY(QFileInfo::exists(held));
    QVERIFY(QFileInfo::exists(home.dataFile()));
}

void LeftoversTest::remembersTheLastPlaces()
{
    QTemporaryDir dir;
    const QString settings = QDir(dir.path()).filePath(QStringLiteral("yok/saklavan.ini"));
    {
        RememberedPlaces places(settings);
        for (int i = 0; i < RememberedPlaces::kept + 3; ++i)
            places.remember(QStringLiteral("/yedekler/%1").arg(i), false);
        places.remember(QStringLiteral("/yedekler/5"), true);
        places.remember(QStringLiteral("/yedekler/5/"), false);
    }
    // Read back by a new run: newest first, each place once, a tree stays a tree.
    const QList<RememberedPlaces::Place> places = RememberedPlaces(settings).places();
    QCOMPARE(places.size(), RememberedPlaces::kept);
    QCOMPARE(places[0].folder, QStringLiteral("/yedekler/5"));
    QVERIFY(places[0].withSubfolders);
    QCOMPARE(places[1].folder, QStringLiteral("/yedekler/12"));
    QVERIFY(!places[1].withSubfolders);
    QCOMPARE(places.last().folder, QStringLiteral("/yedekler/3"));
}

void LeftoversTest::keepsWhatMayBeTheOnlyCopyOfTheData()
{
    // An earlier version's restore killed between its two renames: no Veri.mdb, the safety
    // copy, and the complete restored copy under a temporary name. Nothing of it goes.
    TestProgramFolder home;
    const QString safety = home.file(QStringLiteral("16.12.2026_veri.mdb"));
    const QString restored = home.file(QStringLiteral(".karvola-tmp-5e1f"));
    const QString pending = home.file(QStringLiteral(".Veri.mdb.geriyukleme"));
    QVERIFY(QFile::rename(home.dataFile(), safety));
    createDataFile(restored, QStringLiteral("YEDEK"));
    createDataFile(pending, QStringLiteral("YEDEK"));
    const QDateTime old = startedAt_.addSecs(-3600);
    for (const QString& path : {restored, pending}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const auto before = snapshot(home.path());

    QCOMPARE(removeOwnLeftovers(home.folder(), RememberedPlaces(QString()), startedAt_), 0);
    QCOMPARE(snapshot(home.path()), before);

    // With a data file there again, a restore waiting to be placed still stays.
    QVERIFY(QFile::copy(safety, home.dataFile()));
    QCOMPARE(removeOwnLeftovers(home.folder(), RememberedPlaces(QString()), startedAt_), 1);
    QVERIFY(!QFileInfo::exists(restored));
    QCOMPARE(markerOf(pending), QStringLiteral("YEDEK"));
}

QTEST_GUILESS_MAIN(LeftoversTest)
#include "tst_leftovers.moc"
