/*
 * Checks the database layer against small books made afresh for each test: opening, binding of
 * parameters, walking, sorting and editing of result sets, transactions, error texts and the
 * lending of a connection to another thread. Each test makes its own TestFolder, so row numbers
 * start at 1 and can be expected literally. The two helpers leave the key to the database, and the
 * tests count on keys coming in the order of the inserts. The same tests can run against a server;
 * those that rest on the file itself skip there.
 */
#include "base/db/BusyCalls.h"
#include "base/db/Query.h"
#include "base/db/Table.h"
#include "support/TestFolder.h"
#include "support/TestServer.h"

#include <QFile>
#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>

using namespace kv;
using kv::db::DbError;
using kv::test::TestFolder;

// The data file's own checks; the server's counterparts are in tst_server.
#define FILE_ONLY()                                                                                                    \
    if (kv::test::onServer()) QSKIP("the data file's own")

// Qt Test runs the private slots in the order declared. The object has no fields, so no slot
// depends on what an earlier one did.
class DataTest : public QObject {
    Q_OBJECT
private slots:
    void fileIsEncrypted();
    void wrongPasswordOrMissingFileCannotOpen();
    void parametersBindByName();
    void userTextNeverChangesTheStatement();
    void missingParameterIsAnError();
    void walkingAndBookmarks();
    void sortAndFilter();
    void fieldsReadTheirTypes();
    void tableEditsByKey();
    void transactionIsAllOrNothing();
    void nestedTransactionRollsBackOnlyItsPart();
    void errorsRaiseWithTheProviderMessage();
    void aFullDiskIsToldInTurkishAndWritesNothing();
    void lentWorkRunsAloneOnTheConnection();
    void sortOrdersEveryKindOfValue();
};

namespace {

// The values travel as bound parameters, named here without the colon, so Turkish letters and
// quotes need no escaping. Sirano is left to the database: the first customer gets 1, the next 2.
void addCustomer(db::Database& d, const QString& adi, const QString& soyadi)
{
    d.exec(QStringLiteral("INSERT INTO tblmusteri (Adi, Soyadi) VALUES (:a, :s)"),
           {{QStringLiteral("a"), adi}, {QStringLiteral("s"), soyadi}});
}

// Islemid takes the customer's key, while the row's own Sirano is again handed out by the
// database. Dates are written year first, so that their order as text is also their order in time.
void addRow(db::Database& d, qint64 musteri, const QString& tarih, qint64 borc, qint64 tahsilat)
{
    d.exec(QStringLiteral("INSERT INTO tblislem (Islemid, Tarih, Borc, Tahsilat) VALUES (:m, :t, :b, :c)"),
           {{QStringLiteral("m"), musteri},
            {QStringLiteral("t"), tarih},
            {QStringLiteral("b"), borc},
            {QStringLiteral("c"), tahsilat}});
}

} // namespace

void DataTest::fileIsEncrypted()
{
    FILE_ONLY();
    TestFolder folder;
    QFile f(folder.dataFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A plain SQLite file begins with 16 bytes: the words tested below and a closing zero. Any
    // other start means that the header is encrypted too.
    const QByteArray head = f.read(16);
    // An empty or very short file would also not start with those words, so the length is checked
    // first.
    QCOMPARE(head.size(), 16);
    QVERIFY(!head.startsWith("SQLite format 3"));
    // The whole file carries no readable table name either.
    f.seek(0);
    // Without the seek back the search would begin at byte 16. In a plain file the name would
    // stand readable in the stored CREATE TABLE statement.
    QVERIFY(!f.readAll().contains("tblmusteri"));
}

// Each refusal must come as a DbError from open itself, not later from the first statement that
// reads a table.
void DataTest::wrongPasswordOrMissingFileCannotOpen()
{
    FILE_ONLY();
    TestFolder folder;
    QVERIFY_THROWS_EXCEPTION(DbError, db::Database::open(folder.dataFile(), QStringLiteral("yanlis")));
    QVERIFY_THROWS_EXCEPTION(DbError, db::Database::open(folder.dataFile(), QString()));
    const QString missing = folder.file(QStringLiteral("Yok.mdb"));
    QVERIFY_THROWS_EXCEPTION(DbError, db::Database::open(missing, TestFolder::password()));
    // SQLite by default creates a file that is not there. A mistyped path must not leave a new,
    // empty database behind for the next start to find.
    QVERIFY(!QFile::exists(missing));
    // A picture named like the data file is not a data file.
    QFile pic(folder.file(QStringLiteral("resim.mdb")));
    QVERIFY(pic.open(QIODevice::WriteOnly));
    pic.write(QByteArray(4096, 'x'));
    pic.close();
    QVERIFY_THROWS_EXCEPTION(DbError, db::Database::open(pic.fileName(), TestFolder::password()));
    // The right password still reads it.
    auto d = folder.open();
    // Read through a new connection after all the refusals, which shows that none of them harmed
    // the file.
    QCOMPARE(d->scalar(QStringLiteral("SELECT Versiyon FROM tbluser")).toInt(), 1925);
}

void DataTest::parametersBindByName()
{
    // Names beginning with prm_ and the word myparam get a colon in front, so a=prm_kimlik becomes
    // a=:prm_kimlik. What already has a colon, stands in quotes or stands in brackets is left as
    // it is.
    QCOMPARE(db::Query::bindable(QStringLiteral("Select * From t Where a=prm_kimlik and b = :prm_miktar "
                                                "and c=myparam and d='prm_x' and e=[prm_y]")),
             QStringLiteral("Select * From t Where a=:prm_kimlik and b = :prm_miktar "
                            "and c=:myparam and d='prm_x' and e=[prm_y]"));

    TestFolder folder;
    auto d = folder.open();
    addCustomer(*d, QStringLiteral("ALİ"), QStringLiteral("KAYA"));
    addCustomer(*d, QStringLiteral("AYŞE"), QStringLiteral("DEMİR"));
    db::Query q(*d);
    // Neither piece has a space at the join, so add has to separate them itself; otherwise the
    // text would run together as tblmusteriWhere.
    q.add(QStringLiteral("Select * From tblmusteri"))
            .add(QStringLiteral("Where Adi = prm_adi or Soyadi = :prm_soyadi"));
    // The name may be given with or without its colon. The first value matches the customer ALİ
    // and the second matches AYŞE by her surname, which makes 2 rows.
    q.setParam(QStringLiteral("prm_adi"), QStringLiteral("ALİ"));
    q.setParam(QStringLiteral(":prm_soyadi"), QStringLiteral("DEMİR"));
    q.open();
    QCOMPARE(q.recordCount(), 2);
    // Close keeps statement and values; a new value reopens with the same text.
    q.close();
    // prm_adi still holds ALİ from the first run. The new surname matches nobody, so the count
    // falls from 2 to 1.
    q.setParam(QStringLiteral("prm_soyadi"), QStringLiteral("YOK"));
    q.open();
    QCOMPARE(q.recordCount(), 1);
    // The column is Adi but is asked for as adi: field names are found whatever their case.
    QCOMPARE(q.field(QStringLiteral("adi")).asString(), QStringLiteral("ALİ"));
}

void DataTest::userTextNeverChangesTheStatement()
{
    TestFolder folder;
    auto d = folder.open();
    // Pasted into the statement, the quote and bracket would end the value early and the DELETE
    // would run as a statement of its own.
    const QString evil = QStringLiteral("X'); DELETE FROM tblmusteri; --");
    addCustomer(*d, QStringLiteral("VELİ"), QStringLiteral("ÖZ"));
    db::Query q(*d);
    q.add(QStringLiteral("Insert Into tblmusteri (Adi) Values (prm_adi)"));
    q.setParam(QStringLiteral("prm_adi"), evil);
    // execute gives the number of rows changed, here the one inserted.
    QCOMPARE(q.execute(), 1);
    // VELİ and the odd name make 2; fewer would mean that the DELETE had run.
    QCOMPARE(d->scalar(QStringLiteral("SELECT count(*) FROM tblmusteri")).toInt(), 2);
    // Unlike close, clear drops the text. Without it the Select would be added on to the end of
    // the Insert.
    q.clear();
    q.add(QStringLiteral("Select Adi From tblmusteri Where Adi Like myparam"));
    // The percent signs belong to the value, so LIKE still treats them as wildcards while the
    // quote between them stays plain text.
    q.setParam(QStringLiteral("myparam"), QStringLiteral("%") + QStringLiteral("'); DELETE") + QStringLiteral("%"));
    q.open();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.field(QStringLiteral("Adi")).asString(), evil);
}

void DataTest::missingParameterIsAnError()
{
    TestFolder folder;
    auto d = folder.open();
    db::Query q(*d);
    q.add(QStringLiteral("Select * From tblmusteri Where Sirano = prm_kimlik"));
    // prm_kimlik has been given no value. Bound as null it would match no row, since a comparison
    // with null is not true, and the mistake would look like an empty result.
    QVERIFY_THROWS_EXCEPTION(DbError, q.open());
    // A failed open leaves the query closed, so callers may go by isActive.
    QVERIFY(!q.isActive());
}

void DataTest::walkingAndBookmarks()
{
    TestFolder folder;
    auto d = folder.open();
    for (const char* n : {"A", "B", "C"}) addCustomer(*d, QString::fromLatin1(n), QString());
    db::Query q(*d);
    // The order is spelled out because SQL promises none without it, and the steps below count on
    // A, B, C.
    q.setText(QStringLiteral("Select Sirano, Adi From tblmusteri Order By Sirano"));
    q.open();
    QVERIFY(q.isActive());
    QCOMPARE(q.recordCount(), 3);
    QStringList seen;
    // eof turns true only when next has gone past the last row, so the loop body sees C as well.
    for (q.first(); !q.eof(); q.next()) seen << q.field(QStringLiteral("Adi")).asString();
    QCOMPARE(seen, (QStringList {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    q.last();
    QCOMPARE(q.field(QStringLiteral("Adi")).asString(), QStringLiteral("C"));
    q.prior();
    const auto mark = q.bookmark();
    QCOMPARE(q.field(QStringLiteral("Adi")).asString(), QStringLiteral("B"));
    // The rows now stand C, B, A. The bookmark still leads to B, which is again in the middle;
    // positions count from 0, so that is position 1.
    q.sort(QStringLiteral("Adi DESC"));
    QVERIFY(q.gotoBookmark(mark));
    QCOMPARE(q.field(QStringLiteral("Adi")).asString(), QStringLiteral("B"));
    QCOMPARE(q.position(), 1);
    // The first step reaches C at position 0 and the second tries to go before it, after which bof
    // holds.
    q.prior();
    q.prior();
    QVERIFY(q.bof());

    q.close();
    // The condition is false for every row: the query is open and has its columns, but no current
    // row.
    q.setText(QStringLiteral("Select * From tblmusteri Where 1 = 0"));
    q.open();
    QVERIFY(q.eof());
    QVERIFY(q.isEmpty());
    // With no current row a read must raise. An empty text in its place would pass for data.
    QVERIFY_THROWS_EXCEPTION(DbError, q.field(QStringLiteral("Adi")).asString());
}

void DataTest::sortAndFilter()
{
    TestFolder folder;
    auto d = folder.open();
    addCustomer(*d, QStringLiteral("ÇINAR"), QString());
    addCustomer(*d, QStringLiteral("CEM"), QString());
    addCustomer(*d, QStringLiteral("DENİZ"), QString());
    addCustomer(*d, QStringLiteral("İLKER"), QString());
    addCustomer(*d, QStringLiteral("IŞIL"), QString());
    // The three rows get Sirano 1, 2 and 3. Two of them share a date, so the second sort term has
    // a tie to settle.
    addRow(*d, 1, QStringLiteral("2026-12-02"), 10, 0);
    addRow(*d, 1, QStringLiteral("2026-12-01"), 20, 0);
    addRow(*d, 1, QStringLiteral("2026-12-02"), 30, 0);

    db::Query q(*d);
    q.setText(QStringLiteral("Select Adi From tblmusteri"));
    q.open();
    // By character code Ç would come after every plain letter, and ÇINAR would stand behind IŞIL.
    // The sort has to follow the Turkish alphabet instead.
    q.sort(QStringLiteral("Adi ASC"));
    QStringList names;
    for (q.first(); !q.eof(); q.next()) names << q.field(QStringLiteral("Adi")).asString();
    // Turkish alphabet: C Ç D ... I İ
    QCOMPARE(names, (QStringList {QStringLiteral("CEM"), QStringLiteral("ÇINAR"), QStringLiteral("DENİZ"),
                                  QStringLiteral("IŞIL"), QStringLiteral("İLKER")}));
    // The filter gets the raw row and finds its column by index. İLKER alone passes: IŞIL begins
    // with the dotless I, which is another letter.
    q.setFilter([](const db::Dataset& ds, const db::Dataset::Row& row) {
        return row[static_cast<size_t>(ds.fieldIndex(QStringLiteral("Adi")))].toString().startsWith(u'İ');
    });
    QCOMPARE(q.recordCount(), 1);
    // Taking the filter away brings all 5 rows back, so filtering hides rows without dropping
    // them.
    q.setFilter(nullptr);
    QCOMPARE(q.recordCount(), 5);

    db::Query rows(*d);
    rows.setText(QStringLiteral("Select Sirano, Tarih, Borc From tblislem"));
    rows.open();
    // A term without a direction sorts upwards. The earlier date is row 2, then rows 1 and 3 tie
    // on the later date and go by Sirano: 2, 1, 3.
    rows.sort(QStringLiteral("Tarih ASC, Sirano"));
    QList<qint64> order;
    for (rows.first(); !rows.eof(); rows.next()) order << rows.field(QStringLiteral("Sirano")).asInteger();
    QCOMPARE(order, (QList<qint64> {2, 1, 3}));
    // With both terms turned round the order is 3, 1, 2.
    rows.sort(QStringLiteral("Tarih DESC, Sirano DESC"));
    rows.first();
    QCOMPARE(rows.field(QStringLiteral("Sirano")).asInteger(), 3);
    // A sort by a column the result lacks is an error and is not passed over.
    QVERIFY_THROWS_EXCEPTION(DbError, rows.sort(QStringLiteral("Yok ASC")));
}

void DataTest::fieldsReadTheirTypes()
{
    TestFolder folder;
    auto d = folder.open();
    db::Query q(*d);
    q.add(QStringLiteral("Insert Into tblislem (Islemid, Tarih, Saat, Fiyat, Adet, Borc, Tahsilat, OdemeSozuTarihi)"));
    // Adet and Saat are written into the text, while dates and money are bound as their own types.
    // The two pieces together make one statement.
    q.add(QStringLiteral("Values (1, prm_tarih, '10:00:00', prm_fiyat, 2.5, prm_borc, 0, prm_soz)"));
    q.setParam(QStringLiteral("prm_tarih"), QDate(2026, 12, 16));
    // Money is parsed with the Turkish decimal comma. The price has four decimals, and all four
    // must come back.
    q.setParam(QStringLiteral("prm_fiyat"), *Money::parse(QStringLiteral("12,3456")));
    q.setParam(QStringLiteral("prm_borc"), *Money::parse(QStringLiteral("30,86")));
    q.setParam(QStringLiteral("prm_soz"), QDate()); // no promise: stored empty
    q.execute();

    db::Query r(*d);
    r.setText(QStringLiteral("Select Tarih, Fiyat, Adet, Borc, OdemeSozuTarihi, Fiyat * Adet As Tutar, "
                             "sum(Borc) - sum(Tahsilat) As Bakiye From tblislem "
                             "Group By Tarih, Fiyat, Adet, Borc, OdemeSozuTarihi"));
    r.open();
    QCOMPARE(r.field(QStringLiteral("Tarih")).asDate(), QDate(2026, 12, 16));
    QCOMPARE(r.field(QStringLiteral("Fiyat")).asMoney(), *Money::parse(QStringLiteral("12,3456")));
    QCOMPARE(r.field(QStringLiteral("Adet")).asFloat(), 2.5);
    QVERIFY(r.field(QStringLiteral("OdemeSozuTarihi")).isNull());
    // A null date reads as an invalid QDate and raises nothing, so callers can test isValid alone.
    QVERIFY(!r.field(QStringLiteral("OdemeSozuTarihi")).asDate().isValid());
    // 12,3456 times 2,5 is 30,864. A computed value has no table column behind it to give its
    // type, so asMoney must convert whatever the engine returns.
    QCOMPARE(r.field(QStringLiteral("Tutar")).asMoney(), *Money::parse(QStringLiteral("30,864")));
    // One row only: the debt of 30,86 less a payment of 0.
    QCOMPARE(r.field(QStringLiteral("Bakiye")).asMoney(), *Money::parse(QStringLiteral("30,86")));
    // Text is made for the reader, so the 2.5 of the statement comes back with a comma.
    QCOMPARE(r.field(QStringLiteral("Adet")).asString(), QStringLiteral("2,5"));
}

// Goes through the whole life of a table row: edit and post on an existing one, then append,
// cancel, remove and refresh. The database is asked again where the rows held in memory could
// differ from it.
void DataTest::tableEditsByKey()
{
    TestFolder folder;
    auto d = folder.open();
    db::Table t(*d, QStringLiteral("tblayar"));
    t.open();
    // New books already hold the single row of settings, with its defaults.
    QCOMPARE(t.recordCount(), 1);
    QCOMPARE(t.field(QStringLiteral("Gmiktar")).asInteger(), 5);
    QVERIFY(!t.field(QStringLiteral("OtoYedek")).asBool());
    t.edit();
    t.setField(QStringLiteral("OtoYedek"), true);
    t.setField(QStringLiteral("OtoYedekYolu"), QStringLiteral("/yedek"));
    t.post();
    // Asked of the database past the Table, which shows that post wrote the row and that true
    // reads back as 1.
    QCOMPARE(d->scalar(QStringLiteral("SELECT OtoYedek FROM tblayar")).toInt(), 1);

    db::Table m(*d, QStringLiteral("tblmusteri"));
    m.open();
    QVERIFY(m.isEmpty());
    m.append();
    m.setField(QStringLiteral("Adi"), QStringLiteral("ŞÜKRÜ"));
    m.setField(QStringLiteral("BakimTarihi"), QDate(2027, 12, 16));
    m.post();
    // The key was not set before post, so post must bring the number handed out by the database
    // back into the row.
    QCOMPARE(m.field(QStringLiteral("Sirano")).asInteger(), 1);
    QVERIFY(!m.field(QStringLiteral("YuruyenBakiyeHesapla")).asBool()); // stored default
    QCOMPARE(m.field(QStringLiteral("BakimTarihi")).asDate(), QDate(2027, 12, 16));
    m.append();
    // The cancelled row does not reach the database and uses up no key, so the customer after it
    // gets 2.
    m.cancel();
    QCOMPARE(m.recordCount(), 1);
    m.append();
    m.setField(QStringLiteral("Adi"), QStringLiteral("İKİNCİ"));
    m.post();
    QCOMPARE(m.field(QStringLiteral("Sirano")).asInteger(), 2);
    // The cursor is moved to ŞÜKRÜ because remove deletes the current row, and after post that is
    // the new one.
    m.first();
    m.remove();
    QCOMPARE(m.recordCount(), 1);
    // Reads the rows again, so the count of 1 now comes from the database and not from the list
    // kept in memory.
    m.refresh();
    QCOMPARE(m.recordCount(), 1);
    QCOMPARE(m.field(QStringLiteral("Adi")).asString(), QStringLiteral("İKİNCİ"));
    // Counters are never reused.
    m.append();
    m.setField(QStringLiteral("Adi"), QStringLiteral("ÜÇÜNCÜ"));
    m.post();
    // Key 1 became free with the removed row but is not handed out again. Old references to it
    // would otherwise point to a new customer.
    QCOMPARE(m.field(QStringLiteral("Sirano")).asInteger(), 3);
}

void DataTest::transactionIsAllOrNothing()
{
    TestFolder folder;
    auto d = folder.open();
    try {
        db::Transaction tx(*d);
        addCustomer(*d, QStringLiteral("A"), QString());
        // There is no such table, so this fails after the customer has been written. The exception
        // skips commit, and the Transaction takes the customer back as it goes out of scope.
        d->exec(QStringLiteral("INSERT INTO tablo_yok VALUES (1)"));
        tx.commit();
        QFAIL("the second write should have failed");
    } catch (const DbError&) {
    }
    // The connection must be out of the transaction, or the writes after it would silently join
    // the failed one.
    QVERIFY(!d->inTransaction());
    QCOMPARE(d->scalar(QStringLiteral("SELECT count(*) FROM tblmusteri")).toInt(), 0);
    {
        // The same connection takes a new transaction after the failed one.
        db::Transaction tx(*d);
        addCustomer(*d, QStringLiteral("B"), QString());
        tx.commit();
    }
    QCOMPARE(d->scalar(QStringLiteral("SELECT count(*) FROM tblmusteri")).toInt(), 1);
    // What a committed transaction wrote is on disk for another connection.
    auto other = folder.open();
    QCOMPARE(other->scalar(QStringLiteral("SELECT count(*) FROM tblmusteri")).toInt(), 1);
}

void DataTest::nestedTransactionRollsBackOnlyItsPart()
{
    TestFolder folder;
    auto d = folder.open();
    {
        db::Transaction outer(*d);
        addCustomer(*d, QStringLiteral("DIŞ"), QString());
        {
            // Goes out of scope without commit while the outer one is still open. Only İÇ may be
            // undone; a plain rollback would take DIŞ along and leave the outer commit nothing to
            // commit.
            db::Transaction inner(*d);
            addCustomer(*d, QStringLiteral("İÇ"), QString());
        } // rolled back
        outer.commit();
    }
    QCOMPARE(d->scalar(QStringLiteral("SELECT count(*) FROM tblmusteri")).toInt(), 1);
    QCOMPARE(d->scalar(QStringLiteral("SELECT Adi FROM tblmusteri")).toString(), QStringLiteral("DIŞ"));
}

void DataTest::errorsRaiseWithTheProviderMessage()
{
    TestFolder folder;
    auto d = folder.open();
    db::Query q(*d);
    q.setText(QStringLiteral("Select Yok From tblmusteri"));
    try {
        q.open();
        QFAIL("expected an error");
    } catch (const DbError& e) {
        // The user reads Turkish; the engine's words are kept for the log.
        QCOMPARE(e.message(), d->onServer() ? DbError::serverTextOf(DbError::Reason::Failed)
                                            : DbError::textOf(DbError::Reason::Failed));
        // The first wording is SQLite's and the second PostgreSQL's, which turns unquoted names
        // into small letters, hence yok.
        QVERIFY2(e.detail().contains(QStringLiteral("no such column: Yok")) ||
                         e.detail().contains(QStringLiteral("column \"yok\" does not exist")),
                 qPrintable(e.detail()));
    }
}

void DataTest::aFullDiskIsToldInTurkishAndWritesNothing()
{
    FILE_ONLY();
    TestFolder folder;
    auto d = folder.open();
    d->exec(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES ('ALİ')"));
    // The file may not grow: as a disk with no room left.
    const int pages = d->scalar(QStringLiteral("PRAGMA page_count")).toInt();
    // With the limit at the present size, the next page needed gives SQLite's own full error. The
    // limit belongs to this connection and is not stored in the file.
    d->exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
    try {
        db::Transaction tx(*d);
        // 200 rows of 2000 letters come to 400,000 letters, so the file would have to grow.
        for (int i = 0; i < 200; ++i)
            d->exec(QStringLiteral("INSERT INTO tblmusteri (Adi, Aciklama) VALUES ('VELİ', :a)"),
                    {{QStringLiteral("a"), QString(2000, QLatin1Char('X'))}});
        tx.commit();
        QFAIL("expected the disk to be full");
    } catch (const DbError& e) {
        // Compared as int so that QCOMPARE has values it can print.
        QCOMPARE(int(e.reason()), int(DbError::Reason::Full));
        QVERIFY2(e.message().startsWith(QStringLiteral("Disk dolu: veri dosyasına yazılamadı.")),
                 qPrintable(e.message()));
    }
    // The list would name every customer. ALİ alone shows that the rows written before the room
    // ran out were taken back too.
    QCOMPARE(d->scalar(QStringLiteral("SELECT group_concat(Adi) FROM tblmusteri")).toString(), QStringLiteral("ALİ"));
}

// lend either takes the work, runs it on another thread over this same connection and returns
// true, or returns false and leaves it undone. The test goes through the refusals, the waiting, a
// failure, the closing and the busy calls in turn, and the customer count carries on from one part
// to the next.
void DataTest::lentWorkRunsAloneOnTheConnection()
{
    FILE_ONLY();
    TestFolder folder;
    auto d = folder.open();
    // Goes through the connection and so waits for lent work: calling it is how the test meets the
    // end of a loan.
    const auto count = [&d] { return d->scalar(QStringLiteral("SELECT count(*) FROM tblmusteri")).toInt(); };
    // Not lent inside a transaction or with a statement half read: the caller works itself.
    {
        db::Transaction tx(*d);
        QVERIFY(!d->lend([] {}));
    }
    addCustomer(*d, QStringLiteral("ALİ"), QString());
    addCustomer(*d, QStringLiteral("VELİ"), QString());
    {
        db::Statement half(*d, QStringLiteral("SELECT Adi FROM tblmusteri"));
        // One of two rows is read, so the statement stays open until the block ends.
        QVERIFY(half.step());
        QVERIFY(!d->lend([] {}));
    }

    // Work held up by another connection's lock: every use from this thread waits until it
    // has ended, and then sees all it wrote.
    auto other = folder.open();
    // Takes SQLite's write lock, so the lent transaction cannot write before the rollback below.
    other->exec(QStringLiteral("BEGIN IMMEDIATE"));
    // Atomic because the work's thread sets it while this one reads it.
    std::atomic<bool> wrote {false};
    QVERIFY(d->lend([&] {
        db::Transaction tx(*d);
        for (int i = 0; i < 100; ++i) addCustomer(*d, QStringLiteral("CEM"), QString());
        tx.commit();
        wrote = true;
    }));
    QVERIFY(d->lent());
    QVERIFY(!d->lend([] {})); // one at a time
    // Time enough for the work to finish if nothing held it up.
    QTest::qWait(100);
    QVERIFY(!wrote);
    other->exec(QStringLiteral("ROLLBACK"));
    // ALİ, VELİ and 100 times CEM make 102. The lock has only just gone, so a count that did not
    // wait would come out smaller.
    QCOMPARE(count(), 102);
    QVERIFY(wrote);
    QVERIFY(!d->lent());

    // A failure stays on the work's thread and its transaction is rolled back.
    QVERIFY(d->lend([&] {
        db::Transaction tx(*d);
        addCustomer(*d, QStringLiteral("YARIM"), QString());
        // No such column: this throws before commit, YARIM is undone, and the count below stays at
        // 102 with no exception reaching this thread.
        d->exec(QStringLiteral("SELECT Yok FROM tblmusteri"));
        tx.commit();
    }));
    QCOMPARE(count(), 102);
    QVERIFY(!d->inTransaction());

    // The connection closes only after lent work has ended.
    db::Database& lent = *d;
    // The work holds the Database itself and not d, because reset empties the pointer before the
    // destructor runs, and the work is still busy then.
    QVERIFY(d->lend([&lent] {
        QThread::msleep(100);
        addCustomer(lent, QStringLiteral("SON"), QString());
    }));
    d.reset();
    d = folder.open();
    // SON is the 103rd, so closing did not cut the work short.
    QCOMPARE(count(), 103);

    // A display kept alive through long statements is called only from its own thread, never
    // from lent work.
    const QString longCount = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                             "WHERE x < 300000) SELECT count(*) FROM c");
    const std::thread::id here = std::this_thread::get_id();
    // Atomic in case the call comes from the work's thread. fromHere is touched by this thread
    // alone and can be a plain int.
    std::atomic<int> elsewhere {0};
    int fromHere = 0;
    {
        const db::BusyCalls calls(*d, [&] {
            if (std::this_thread::get_id() == here)
                ++fromHere;
            else
                ++elsewhere;
        });
        db::Database& lentAgain = *d;
        QVERIFY(d->lend([&lentAgain, &longCount] { lentAgain.scalar(longCount); }));
        // Waits for the work without running a statement from here, so fromHere must still be 0.
        d->awaitLoan();
        QCOMPARE(fromHere, 0);
        // The same long statement from this thread: now the calls must come.
        d->scalar(longCount);
    }
    QVERIFY(fromHere > 0);
    QCOMPARE(elsewhere.load(), 0);
}

void DataTest::sortOrdersEveryKindOfValue()
{
    TestFolder folder;
    auto d = folder.open();
    db::Query q(*d);
    // Texts that repeat, numbers that sort apart from their texts, empty values; the key
    // tells ties apart.
    q.setText(QStringLiteral(
            "SELECT 1 AS Anahtar, 'İLKER' AS Ad, 10 AS Sayi UNION ALL SELECT 2, 'CEM', 9 "
            "UNION ALL SELECT 3, NULL, 2.5 UNION ALL SELECT 4, 'ÇINAR', NULL UNION ALL SELECT 5, 'CEM', 10 "
            "UNION ALL SELECT 6, 'IŞIL', 100 UNION ALL SELECT 7, 'ÇINAR', -1 UNION ALL SELECT 8, NULL, 9"));
    q.open();
    // Sorts the one open result anew for each order and returns the keys as they are walked.
    const auto order = [&q](const QString& sortOrder) {
        q.sort(sortOrder);
        QList<qint64> keys;
        for (q.first(); !q.eof(); q.next()) keys << q.field(QStringLiteral("Anahtar")).asInteger();
        return keys;
    };
    // Empty names come first upwards, so 3 and 8 lead; then CEM 2 and 5, ÇINAR 4 and 7, IŞIL 6,
    // İLKER 1.
    QCOMPARE(order(QStringLiteral("Ad ASC, Anahtar ASC")), (QList<qint64> {3, 8, 2, 5, 4, 7, 6, 1}));
    // Each term has its own direction: names run backwards with the empty ones last, while equal
    // names still go by rising key.
    QCOMPARE(order(QStringLiteral("Ad DESC, Anahtar ASC")), (QList<qint64> {1, 6, 4, 7, 2, 5, 3, 8}));
    // As numbers 2.5 comes before 9 and 9 before 10; as texts 10 and 100 would come before 2.5.
    QCOMPARE(order(QStringLiteral("Sayi ASC, Anahtar DESC")), (QList<qint64> {4, 7, 3, 8, 2, 5, 1, 6}));
    // Within ÇINAR the -1 of row 7 comes before the empty value of row 4, since empty counts as
    // lowest and goes last downwards.
    QCOMPARE(order(QStringLiteral("Ad ASC, Sayi DESC")), (QList<qint64> {8, 3, 5, 2, 7, 4, 6, 1}));
}

// Needs no display: an application without a window system is enough for the waits above.
QTEST_GUILESS_MAIN(DataTest)
#include "tst_data.moc"
