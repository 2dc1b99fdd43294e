/*
 * Feeds the conversion inputs it must refuse and checks both the refusal and that nothing is left
 * behind. The data table names a kind of input, a password and a piece of the expected message;
 * the test builds that input in its own folder, often by writing a good old file and then spoiling
 * some bytes or its length. The data file's digest is taken before the run and compared after the
 * ImportError. The page numbers used for spoiling follow the writer's page layout, so a change
 * there moves them.
 */
#include "BookExport.h"
#include "JetWriter.h"
#include "OldBooksFixture.h"
#include "SchemaFixtures.h"
#include "import/BookConversion.h"
#include "import/ImportError.h"
#include "import/JetBooks.h"
#include "support/TestFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTest>
#include <QtEndian>

using namespace kv;
using kv::test::TestFolder;

namespace {

// An unreadable file gives an empty array, which never equals a real 32-byte digest, so a data
// file that vanished during the run shows as a change.
QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The filled source is made once per folder and reused by later calls. The inner block ends the
// first handle's life before the file is opened again.
QString goodOldFile(const TestFolder& folder, const QString& name)
{
    const QString source = folder.file(QStringLiteral("kaynak.db"));
    if (!QFile::exists(source)) {
        auto db = test::makeFileAtVersion(source, 1925);
        test::fillBooks(*db);
    }
    auto db = db::Database::open(source, TestFolder::password());
    const QString path = folder.file(name);
    jet::writeBooks(*db, path, QStringLiteral("3917260"));
    return path;
}

// ReadWrite keeps the existing content, so just the given bytes change. The checks return from
// this helper alone: a failure is recorded, but the caller goes on.
void patch(const QString& path, qint64 at, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(at));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class TestBadInput : public QObject {
    Q_OBJECT

private slots:
    // Each kind of bad input gets its own Turkish message, and nothing changes: the data
    // file is byte for byte what it was and no temporary file is left.
    void badInput_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // No branch in badInput matches this kind, so the path it converts names no file.
        QTest::newRow("missing") << "missing"
                                 << "3917260"
                                 << "bulunamadı";
        QTest::newRow("not access") << "text"
                                    << "3917260"
                                    << "bir Access (.mdb) veritabanı değil";
        QTest::newRow("access 2007") << "ace"
                                     << "3917260"
                                     << "Access 2007";
        QTest::newRow("another program's") << "foreign"
                                           << "3917260"
                                           << "eski programın veritabanı değil";
        QTest::newRow("wrong password") << "good"
                                        << "1234567"
                                        << "Veritabanı şifresi yanlış";
        QTest::newRow("no password given") << "good"
                                           << ""
                                           << "şifreli";
        QTest::newRow("damaged page") << "damaged"
                                      << "3917260"
                                      << "bozuk";
        QTest::newRow("damaged catalog") << "nocatalog"
                                         << "3917260"
                                         << "bozuk";
        QTest::newRow("cut after the header") << "header only"
                                              << "3917260"
                                              << "bozuk";
        QTest::newRow("cut in the middle") << "half"
                                           << "3917260"
                                           << "bozuk";
        QTest::newRow("usage map row that is not there") << "map"
                                                         << "3917260"
                                                         << "bozuk";
        QTest::newRow("open elsewhere") << "locked"
                                        << "3917260"
                                        << "başka bir programda açık";
        QTest::newRow("huge") << "huge"
                              << "3917260"
                              << "çok büyük";
    }
    void badInput()
    {
        QFETCH(QString, kind);
        QFETCH(QString, password);
        QFETCH(QString, message);
        TestFolder folder;
        const QByteArray before = digest(folder.dataFile());
        QString path = folder.file(QStringLiteral("ESKI.mdb"));
        if (kind == QLatin1String("text")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(8192, 'x'));
        } else if (kind == QLatin1String("ace")) {
            path = goodOldFile(folder, QStringLiteral("ESKI.mdb"));
            // These 15 bytes replace the format name at offset 4 of the header; the rest stays an
            // ordinary old file.
            patch(path, 4, "Standard ACE DB");
        } else if (kind == QLatin1String("foreign")) {
            // The file is complete and the password fits, so the refusal has to come from the
            // tables it holds.
            jet::JetWriter w(path, {{QStringLiteral("Customers"), {{QStringLiteral("Name"), jet::Type::Text, 50}}}},
                             QStringLiteral("3917260"));
            w.addRow(0, {QStringLiteral("Smith")});
            w.finish();
        } else if (kind == QLatin1String("good")) {
            path = goodOldFile(folder, QStringLiteral("ESKI.mdb"));
        } else if (kind == QLatin1String("damaged") || kind == QLatin1String("nocatalog")) {
            path = goodOldFile(folder, QStringLiteral("ESKI.mdb"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray all = f.readAll();
            f.close();
            if (kind == QLatin1String("nocatalog")) {
                patch(path, 2 * 4096, QByteArray(4096, '\xee'));
            } else {
                // The first page of account rows (owned by tblislem's definition, the fifth table).
                const int pages = static_cast<int>(all.size() / 4096);
                // A data page starts with the byte 0x01 and has its owner's definition page at
                // offset 4. Definitions start at page 5, so the fifth table's is 5 + 4 = 9. The
                // first match gets another type byte; with no match the file would stay good and
                // the test would end in QFAIL.
                for (int p = 5; p < pages; ++p)
                    if (all.at(p * 4096) == 0x01 &&
                        qFromLittleEndian<quint32>(all.constData() + p * 4096 + 4) == 5 + 4) {
                        patch(path, qint64(p) * 4096, QByteArray(1, '\x07'));
                        break;
                    }
            }
        } else if (kind == QLatin1String("header only") || kind == QLatin1String("half")) {
            path = goodOldFile(folder, QStringLiteral("ESKI.mdb"));
            QFile f(path);
            // Both cuts fall on a page boundary, so pages are missing but none is torn. With 9
            // pages, 36864 / 8192 gives 4, and 4 pages remain.
            QVERIFY(f.resize(kind == QLatin1String("half") ? (f.size() / 8192) * 4096 : 4096));
        } else if (kind == QLatin1String("map")) {
            // The notes' definition (the last table, page 18) names a row of the maps page
            // that is not there: the library would read its map from anywhere.
            path = goodOldFile(folder, QStringLiteral("ESKI.mdb"));
            patch(path, 18 * 4096 + 55, QByteArray(1, '\x7a'));
        } else if (kind == QLatin1String("locked")) {
            path = goodOldFile(folder, QStringLiteral("ESKI.mdb"));
            // The name differs from ESKI.mdb in case, so the lock has to be found regardless of
            // case. The QFile closes at the end of this branch but the file stays, so its presence
            // alone must be enough.
            QFile lock(folder.file(QStringLiteral("eski.LDB")));
            QVERIFY(lock.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("huge")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(import::JetBooks::MaxFileSize + 1)); // sparse: no disk taken
        }
        // ImportError is the one accepted outcome: a normal return is a failure, and another
        // exception type is not caught here.
        try {
            import::convertBooks(path, password, folder.path(), TestFolder::password(),
                                 QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
            QFAIL("converted");
        } catch (const import::ImportError& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QCOMPARE(digest(folder.dataFile()), before);
        // Hidden is needed because the temporary names start with a dot. The second pattern
        // matches the copy that a successful conversion keeps.
        QCOMPARE(QDir(folder.path())
                         .entryList({QStringLiteral(".karvola-tmp-*"), QStringLiteral("*_veri.mdb")},
                                    QDir::Files | QDir::Hidden),
                 QStringList());
    }
};

QTEST_GUILESS_MAIN(TestBadInput)
#include "tst_badinput.moc"
