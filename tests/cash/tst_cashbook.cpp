/*
 * Exercises the cash book without a window: rows are planted in the data file, the book is opened
 * on it, and its list, totals and till figures are compared with sums worked out by hand. The
 * filter decides which rows are listed, while the till balance runs over all days and today's cash
 * figures stay with today's Nakit rows. Because the book keeps its list in memory, rows planted
 * after open() show up only once something makes it read again. Deletions go through scripted
 * answers in the fake message box, which must be set up before the call.
 */
#include "CashFixture.h"
#include "cash/book/CashBook.h"
#include "cash/book/CashMovements.h"
#include "support/TestServer.h"

using namespace kv;
using kv::test::CashFixture;

namespace {

// The base is built first, so db and the fakes already exist when book takes them. The book is not
// opened here: each test plants its rows first and then calls open() itself.
struct Book : CashFixture {
    CashBook book {*db, fake.messages, fake.clock};

    // Descriptions serve as row names, in the order the book holds them, so one comparison covers
    // both the selection and the sorting.
    QStringList listed() const
    {
        QStringList out;
        for (const CashMovement& m : book.rows()) out << m.aciklama;
        return out;
    }
    // Starts from the filter in force and replaces these five conditions together. Dates are ISO
    // text such as 2026-12-31. The defaults ask for all record types and all money types, which is
    // not the same as an empty money type: that one drops the other conditions too.
    void choose(const QString& ilk, const QString& son, const QString& aciklama = QString(),
                const QString& kayit = CashFilter::allRecords(), const QString& tip = CashFilter::allTypes())
    {
        CashFilter f = book.filter();
        f.ilkTarih = QDate::fromString(ilk, Qt::ISODate);
        f.sonTarih = QDate::fromString(son, Qt::ISODate);
        f.aciklama = aciklama;
        f.kayitTuru = kayit;
        f.paraTipi = tip;
        book.setFilter(f);
    }
    // Leaves the dates and other conditions as open() set them, so the list stays on today unless
    // the type is empty.
    void chooseType(const QString& tip)
    {
        CashFilter f = book.filter();
        f.paraTipi = tip;
        book.setFilter(f);
    }
    // Order matters to callers that index the result: 0 is the till balance, 1 today's cash in, 2
    // today's cash out, 3 what remains of the two.
    QStringList figures() const
    {
        const CashFigures& f = book.figures();
        return {f.kasa.toString(), f.girenNakit.toString(), f.cikanNakit.toString(), f.kalanNakit().toString()};
    }
};

// These texts must match the book's questions letter for letter, since the fake message box looks
// up its scripted answer by them.
const QString deleteTitle = QStringLiteral("Silme Onay İşlemi");
const QString deleteOne = QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?");
const QString deleteAll1 = QStringLiteral("Dikkat Kasa tablosundaki tüm kayıtlar silinecek onaylıyor musunuz ?");
const QString deleteAll2 = QStringLiteral("Bütün kayıtlar silinecek bu işlemin geri dönüşü yoktur. Emin misiniz ?");

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row made
// there. Each run builds a new Book, so no rows carry over from one to the next.
class CashBookTest : public QObject {
    Q_OBJECT
private slots:
    void dayWithoutMovementsShowsTheBalanceOfAllDays();
    void moneyTypeChangesOnlyTheTillBalance_data();
    void moneyTypeChangesOnlyTheTillBalance();
    void listFollowsItsConditions_data();
    void listFollowsItsConditions();
    void totalsSumTheListedRowsOnly_data();
    void totalsSumTheListedRowsOnly();
    void deleteAllNeedsTwoYes_data();
    void deleteAllNeedsTwoYes();
    void deleteOneAsksAndRefreshesTheFigures();
    void openingGivesEmptyMoneyTypesCash();
    void openingMakesTheTableWhenItIsMissing_data();
    void openingMakesTheTableWhenItIsMissing();
    void addedRowStaysListedUntilTheNextRefresh();
    void correctionKeepsKeyAndDirection();
    void titleClickOrdersAscending_data();
    void titleClickOrdersAscending();
};

// The list is limited to today and stays empty, yet the balance counts earlier days and both money
// types: 500 - 120 + 80 = 460. The three figures for today's cash are 0.
void CashBookTest::dayWithoutMovementsShowsTheBalanceOfAllDays()
{
    Book b;
    b.in(QStringLiteral("2026-12-10"), QStringLiteral("KİRA"), 500);
    b.out(QStringLiteral("2026-12-11"), QStringLiteral("YEMEK"), 120);
    b.in(QStringLiteral("2026-12-12"), QStringLiteral("POS"), 80, QStringLiteral("Kart"));
    b.book.open();
    QVERIFY(b.book.rows().empty());
    QCOMPARE(b.figures(), (QStringList {QStringLiteral("460,00"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                                        QStringLiteral("0,00")}));
    b.check();
}

// With card income of 100 and a cash expense of 40, both types together give 60, Kart alone 100
// and Nakit alone -40. A type without rows must give 0,00 rather than an empty text.
void CashBookTest::moneyTypeChangesOnlyTheTillBalance_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("kasa");
    QTest::newRow("Tümü: card 100 and cash expense 40") << QStringLiteral("Tümü") << QStringLiteral("60,00");
    QTest::newRow("Kart") << QStringLiteral("Kart") << QStringLiteral("100,00");
    QTest::newRow("Nakit") << QStringLiteral("Nakit") << QStringLiteral("-40,00");
    QTest::newRow("Senet, no rows") << QStringLiteral("Senet") << QStringLiteral("0,00");
    // The empty entry drops every condition, the balance's money type too.
    QTest::newRow("empty entry") << QString() << QStringLiteral("60,00");
}

void CashBookTest::moneyTypeChangesOnlyTheTillBalance()
{
    QFETCH(QString, tip);
    QFETCH(QString, kasa);
    Book b;
    b.in(CashFixture::today(), QStringLiteral("POS"), 100, QStringLiteral("Kart"));
    b.out(CashFixture::today(), QStringLiteral("MAZOT"), 40);
    b.book.open();
    // The type is changed after open(), so this also proves that setFilter() works out the balance
    // again.
    b.chooseType(tip);
    // Today's cash stays that of cash, whatever the money type shown.
    QCOMPARE(b.figures(),
             (QStringList {kasa, QStringLiteral("0,00"), QStringLiteral("40,00"), QStringLiteral("-40,00")}));
    b.check();
}

// Each row holds the five arguments of choose() in order, then the descriptions expected from the
// eight planted rows. Both ends of the date range count as inside it.
void CashBookTest::listFollowsItsConditions_data()
{
    QTest::addColumn<QStringList>("filter"); // ilk, son, aciklama, kayıt türü, para tipi
    QTest::addColumn<QStringList>("expected");
    const QString all = CashFilter::allRecords(), any = CashFilter::allTypes();
    const QString dec1 = QStringLiteral("2026-12-01"), dec31 = QStringLiteral("2026-12-31");
    // The two rows of 10 December share the time 09:00:00 and are expected in the order they were
    // written. On 16 December the row of 07:00 comes before that of 08:00, although it was written
    // later.
    QTest::newRow("range in date, then time order")
            << QStringList {dec1, dec31, QString(), all, any}
            << QStringList {QStringLiteral("AHMET YILMAZ TAHSİLAT"), QStringLiteral("100% İNDİRİM"),
                            QStringLiteral("100X İNDİRİM"),          QStringLiteral("AHMET ÖDEME"),
                            QStringLiteral("YILMAZ AHMET"),          QStringLiteral("AHMET SON GÜN")};
    // The row is stamped 23:59:59, so an end taken as midnight at the start of 31 December would
    // lose it. The row of 1 January at 00:00:00 must stay out.
    QTest::newRow("one day, its last second included")
            << QStringList {QStringLiteral("2026-12-31"), dec31, QString(), all, any}
            << QStringList {QStringLiteral("AHMET SON GÜN")};
    QTest::newRow("description from its start")
            << QStringList {dec1, dec31, QStringLiteral("AHMET"), all, any}
            << QStringList {QStringLiteral("AHMET YILMAZ TAHSİLAT"), QStringLiteral("AHMET ÖDEME"),
                            QStringLiteral("AHMET SON GÜN")};
    // TAHSİLAT occurs inside a description but not at its start, so a search that matched anywhere
    // would fail here.
    QTest::newRow("second word finds nothing")
            << QStringList {dec1, dec31, QStringLiteral("TAHSİLAT"), all, any} << QStringList {};
    // If % acted as an SQL wildcard, 100% would also find the row 100X İNDİRİM.
    QTest::newRow("typed % is a percent sign") << QStringList {dec1, dec31, QStringLiteral("100%"), all, any}
                                               << QStringList {QStringLiteral("100% İNDİRİM")};
    // The direction is matched on Tur; both expenses fall on 16 December and keep their time
    // order.
    QTest::newRow("money out") << QStringList {dec1, dec31, QString(), QStringLiteral("Çıkan"), any}
                               << QStringList {QStringLiteral("AHMET ÖDEME"), QStringLiteral("YILMAZ AHMET")};
    // Both conditions must hold at once: 100% İNDİRİM is the one income paid by Kart, and the Kart
    // expense YILMAZ AHMET stays out.
    QTest::newRow("money in by card") << QStringList {dec1, dec31, QString(), QStringLiteral("Giren"),
                                                      QStringLiteral("Kart")}
                                      << QStringList {QStringLiteral("100% İNDİRİM")};
    // The dates, the description XYZ and Çıkan would together leave nothing, so getting all eight
    // rows proves that the empty type overrides them. Rows outside December appear as well, still
    // in date order.
    QTest::newRow("empty money type lists the whole table")
            << QStringList {QStringLiteral("2026-12-16"), QStringLiteral("2026-12-16"), QStringLiteral("XYZ"),
                            QStringLiteral("Çıkan"), QString()}
            << QStringList {QStringLiteral("AHMET ÖNCE"),    QStringLiteral("AHMET YILMAZ TAHSİLAT"),
                            QStringLiteral("100% İNDİRİM"),  QStringLiteral("100X İNDİRİM"),
                            QStringLiteral("AHMET ÖDEME"),   QStringLiteral("YILMAZ AHMET"),
                            QStringLiteral("AHMET SON GÜN"), QStringLiteral("AHMET YENİ YIL")};
}

void CashBookTest::listFollowsItsConditions()
{
    QFETCH(QStringList, filter);
    QFETCH(QStringList, expected);
    Book b;
    // The rows are written out of date order on purpose for the comparison: a list in key order
    // would start with the last day of December.
    b.in(QStringLiteral("2026-12-31"), QStringLiteral("AHMET SON GÜN"), 40, QStringLiteral("Çek"),
         QStringLiteral("23:59:59"));
    b.in(QStringLiteral("2027-01-01"), QStringLiteral("AHMET YENİ YIL"), 50, QStringLiteral("Nakit"),
         QStringLiteral("00:00:00"));
    b.out(QStringLiteral("2026-12-16"), QStringLiteral("YILMAZ AHMET"), 20, QStringLiteral("Kart"),
          QStringLiteral("08:00:00"));
    b.out(QStringLiteral("2026-12-16"), QStringLiteral("AHMET ÖDEME"), 30, QStringLiteral("Nakit"),
          QStringLiteral("07:00:00"));
    b.in(QStringLiteral("2026-12-01"), QStringLiteral("AHMET YILMAZ TAHSİLAT"), 10);
    b.in(QStringLiteral("2026-11-30"), QStringLiteral("AHMET ÖNCE"), 60, QStringLiteral("Senet"));
    b.in(QStringLiteral("2026-12-10"), QStringLiteral("100% İNDİRİM"), 70, QStringLiteral("Kart"));
    b.in(QStringLiteral("2026-12-10"), QStringLiteral("100X İNDİRİM"), 80);
    b.book.open();
    b.choose(filter[0], filter[1], filter[2], filter[3], filter[4]);
    QCOMPARE(b.listed(), expected);
    b.check();
}

// Giren is 100 + 50,25 within December. The row of November, 1000, joins in only with the empty
// type, which makes 1.150,25; the one expense of 40 is paid in Nakit and so drops out under Kart.
void CashBookTest::totalsSumTheListedRowsOnly_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("giren");
    QTest::addColumn<QString>("cikan");
    QTest::newRow("Tümü: the listed rows, not the table")
            << QStringLiteral("Tümü") << QStringLiteral("150,25") << QStringLiteral("40,00");
    QTest::newRow("Kart") << QStringLiteral("Kart") << QStringLiteral("50,25") << QStringLiteral("0,00");
    QTest::newRow("empty entry: the whole table") << QString() << QStringLiteral("1.150,25") << QStringLiteral("40,00");
}

void CashBookTest::totalsSumTheListedRowsOnly()
{
    QFETCH(QString, tip);
    QFETCH(QString, giren);
    QFETCH(QString, cikan);
    Book b;
    b.in(QStringLiteral("2026-12-02"), QStringLiteral("A"), 100);
    // The helpers take whole units, so an amount with a fraction is written raw. One unit is 10000
    // raw, which makes 502500 read as 50,25.
    b.db->exec(QStringLiteral("INSERT INTO tblkasa (Tarih, Saat, Tur, Aciklama, Giren, Cikan, Tip) VALUES "
                              "('2026-12-03', '2026-12-03 10:00:00', 'Giren', 'B', 502500, 0, 'Kart')"));
    b.out(QStringLiteral("2026-12-04"), QStringLiteral("C"), 40);
    b.in(QStringLiteral("2026-11-04"), QStringLiteral("ESKİ"), 1000);
    b.book.open();
    b.choose(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"), QString(), CashFilter::allRecords(), tip);
    const CashTotals totals = b.book.totals();
    QCOMPARE(totals.giren.toString(), giren);
    QCOMPARE(totals.cikan.toString(), cikan);
    // Adds up the listed rows a second time and compares as Money, so the totals are held to the
    // list itself and not just to the expected texts.
    Money listedIn, listedOut;
    for (const CashMovement& m : b.book.rows()) {
        listedIn += m.giren;
        listedOut += m.cikan;
    }
    QCOMPARE(totals.giren, listedIn);
    QCOMPARE(totals.cikan, listedOut);
    QCOMPARE(totals.bakiye(), listedIn - listedOut);
    b.check();
}

// The answers are stored as int so that the list can travel through a test data column. A No at
// either question must leave both rows in place.
void CashBookTest::deleteAllNeedsTwoYes_data()
{
    QTest::addColumn<QList<int>>("answers"); // MsgAnswer per question
    QTest::addColumn<int>("left");
    QTest::newRow("No at the first") << QList<int> {int(MsgAnswer::No)} << 2;
    QTest::newRow("No at the second") << QList<int> {int(MsgAnswer::Yes), int(MsgAnswer::No)} << 2;
    QTest::newRow("Yes to both") << QList<int> {int(MsgAnswer::Yes), int(MsgAnswer::Yes)} << 0;
}

void CashBookTest::deleteAllNeedsTwoYes()
{
    QFETCH(QList<int>, answers);
    QFETCH(int, left);
    Book b;
    b.in(CashFixture::today(), QStringLiteral("A"), 10);
    b.in(QStringLiteral("2020-01-01"), QStringLiteral("ESKİ"), 10);
    b.book.open();
    // The order here is the order of asking. Only as many questions are announced as there are
    // answers, so after a first No the second one is not expected.
    const QStringList questions {deleteAll1, deleteAll2};
    for (int i = 0; i < answers.size(); ++i)
        b.fake.messages.expect(questions[i], deleteTitle, MsgIcon::Information, static_cast<MsgAnswer>(answers[i]));
    // deleteAll() reports true when the rows were really deleted, and false when either answer was
    // No.
    QCOMPARE(b.book.deleteAll(), left == 0);
    for (int i = 0; i < answers.size(); ++i) // a hasty Enter answers No
        QCOMPARE(b.fake.messages.defaultsOf(questions[i]), QList<MsgAnswer> {MsgAnswer::No});
    QCOMPARE(b.count(), left);
    // One row, not two, remains listed after a No: the row of 2020 is in the table but outside
    // today's filter.
    QCOMPARE(b.book.rows().size(), size_t(left == 0 ? 0 : 1));
    b.check();
}

void CashBookTest::deleteOneAsksAndRefreshesTheFigures()
{
    Book b;
    const qint64 keep = b.in(CashFixture::today(), QStringLiteral("A"), 10);
    // Taken out of today's cash, this 4 leaves 10 - 4 = 6 until the row is deleted; afterwards all
    // of the 10 is back.
    const qint64 gone = b.out(CashFixture::today(), QStringLiteral("B"), 4);
    // Nothing listed yet: nothing is asked or deleted.
    QVERIFY(!b.book.deleteRow(gone));
    b.book.open();
    // A refusal comes first, so the same row is still there for the second try.
    b.fake.messages.expect(deleteOne, deleteTitle, MsgIcon::Information, MsgAnswer::No);
    QVERIFY(!b.book.deleteRow(gone));
    QCOMPARE(b.count(), 2);
    b.fake.messages.expect(deleteOne, deleteTitle, MsgIcon::Information, MsgAnswer::Yes);
    QVERIFY(b.book.deleteRow(gone));
    // Two entries mean that the question was put twice; the call before open() added none. No is
    // the preselected button each time.
    QCOMPARE(b.fake.messages.defaultsOf(deleteOne), (QList<MsgAnswer> {MsgAnswer::No, MsgAnswer::No}));
    QCOMPARE(b.count(), 1);
    QCOMPARE(b.listed(), QStringList {QStringLiteral("A")});
    QCOMPARE(b.book.rows().front().kimlik, keep);
    QCOMPARE(b.figures(), (QStringList {QStringLiteral("10,00"), QStringLiteral("10,00"), QStringLiteral("0,00"),
                                        QStringLiteral("10,00")}));
    b.check();
}

// Covers both forms of a missing type, NULL and empty text, and checks that a type already present
// is left alone. The change is written to the table, not just shown in the list.
void CashBookTest::openingGivesEmptyMoneyTypesCash()
{
    Book b;
    // row() is called directly because in() takes its type as a QString, whereas an empty QVariant
    // binds NULL.
    const qint64 none = b.row(CashFixture::today(), QStringLiteral("09:00:00"), QStringLiteral("Giren"),
                              QStringLiteral("BOŞ"), 10, QVariant());
    const qint64 empty = b.in(CashFixture::today(), QStringLiteral("BOŞ METİN"), 20, QString(""));
    const qint64 card = b.in(CashFixture::today(), QStringLiteral("KART"), 30, QStringLiteral("Kart"));
    b.book.open();
    // Section 6, counted from 0, is Tip, the last part of the stored text.
    QCOMPARE(b.stored(none).section(QLatin1Char('|'), 6), QStringLiteral("Nakit"));
    QCOMPARE(b.stored(empty).section(QLatin1Char('|'), 6), QStringLiteral("Nakit"));
    QCOMPARE(b.stored(card).section(QLatin1Char('|'), 6), QStringLiteral("Kart"));
    // Today's cash is 10 + 20, the two rows that have just become Nakit; the card row of 30 is not
    // part of it.
    QCOMPARE(b.figures()[1], QStringLiteral("30,00"));

    // The menu's choice for rows that lost their type later.
    const qint64 later = b.in(CashFixture::today(), QStringLiteral("SONRA"), 5, QString(""));
    b.book.setEmptyTypes(QStringLiteral("Kart"));
    QCOMPARE(b.stored(later).section(QLatin1Char('|'), 6), QStringLiteral("Kart"));
    // The row was written after open(), so findRow() can only find it because setEmptyTypes() read
    // the list again.
    QCOMPARE(b.book.findRow(later)->tip, QStringLiteral("Kart"));
    b.check();
}

// Two old layouts: no cash table at all, and one that has rows but no Tip column. The second must
// be extended without losing its row.
void CashBookTest::openingMakesTheTableWhenItIsMissing_data()
{
    QTest::addColumn<bool>("olderTable");
    QTest::newRow("no table") << false;
    QTest::newRow("table without the money type") << true;
}

void CashBookTest::openingMakesTheTableWhenItIsMissing()
{
    // Books on a server always have the whole layout; only an old file lacks the cash book.
    if (test::onServer()) QSKIP("an old data file's own");
    QFETCH(bool, olderTable);
    Book b;
    // Dropped before open(), since the fixture's data file already has the table and the upgrade
    // happens while opening.
    b.db->exec(QStringLiteral("DROP TABLE tblkasa"));
    if (olderTable) {
        b.db->exec(QStringLiteral("CREATE TABLE tblkasa (Kimlik INTEGER PRIMARY KEY AUTOINCREMENT, Tarih TEXT, "
                                  "Saat TEXT, Tur TEXT, Aciklama TEXT, Giren INTEGER, Cikan INTEGER)"));
        b.db->exec(QStringLiteral("INSERT INTO tblkasa (Tarih, Saat, Tur, Aciklama, Giren, Cikan) VALUES "
                                  "('2026-12-16', '2026-12-16 08:00:00', 'Giren', 'ESKİ', 70000, 0)"));
    }
    b.book.open();
    QVERIFY(b.book.isOpen());
    QVERIFY(b.db->columnExists(QStringLiteral("tblkasa"), QStringLiteral("Tip")));
    // Looks for the index in SQLite's own catalogue, which exists only in a data file of that
    // kind; hence the skip on a server.
    QCOMPARE(b.db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='ix_kasa_tarih'")).toInt(), 1);
    QCOMPARE(b.listed(), olderTable ? QStringList {QStringLiteral("ESKİ")} : QStringList {});
    // The old row holds 70000 raw, which is 7,00, and it must count in the balance after the
    // upgrade.
    QCOMPARE(b.figures()[0], olderTable ? QStringLiteral("7,00") : QStringLiteral("0,00"));
    // A row with a money type can only be written if the table now has the full layout.
    b.book.add(CashMovement::income(QDate(2026, 12, 16), QTime(11, 0), QStringLiteral("YENİ"), Money::fromUnits(3),
                                    QStringLiteral("Nakit")));
    QCOMPARE(b.count(), olderTable ? 2 : 1);
    b.check();
}

// A row dated outside the filter is listed right after add(), so the user sees what was just
// entered. It vanishes at the next reading, when the filter applies again.
void CashBookTest::addedRowStaysListedUntilTheNextRefresh()
{
    Book b;
    b.in(CashFixture::today(), QStringLiteral("BUGÜN"), 10);
    b.book.open();
    const qint64 k =
            b.book.add(CashMovement::expense(QDate(2026, 1, 5), QTime(9, 30, 15), QStringLiteral("ESKİ TARİHLİ"),
                                             Money::fromUnits(4), QStringLiteral(" Nakit ")));
    // The expense goes to Cikan as 4 * 10000 = 40000 raw, the time keeps its seconds, and the
    // blanks around Nakit are trimmed before storing.
    QCOMPARE(b.stored(k), QStringLiteral("2026-01-05|2026-01-05 09:30:15|Çıkan|ESKİ TARİHLİ|0|40000|Nakit"));
    QCOMPARE(b.listed(), (QStringList {QStringLiteral("BUGÜN"), QStringLiteral("ESKİ TARİHLİ")}));
    // The balance follows at once without a refresh: 10 - 4 = 6.
    QCOMPARE(b.figures()[0], QStringLiteral("6,00"));
    b.book.refresh();
    QCOMPARE(b.listed(), QStringList {QStringLiteral("BUGÜN")});
    b.check();
}

void CashBookTest::correctionKeepsKeyAndDirection()
{
    Book b;
    const qint64 k = b.in(CashFixture::today(), QStringLiteral("SATIŞ"), 10);
    b.out(CashFixture::today(), QStringLiteral("GİDER"), 1);
    b.book.open();
    // Works on a copy, so the listed row stays as it was until correct() has written the change.
    CashMovement changed = *b.book.findRow(k);
    changed.giren = Money::fromRaw(255000);
    changed.tip = QStringLiteral("Kart");
    b.book.correct(k, changed);
    QCOMPARE(b.stored(k), QStringLiteral("2026-12-16|2026-12-16 09:00:00|Giren|SATIŞ|255000|0|Kart"));
    QCOMPARE(b.count(), 2);
    QCOMPARE(b.book.rows().front().kimlik, k);
    QCOMPARE(b.book.rows().front().giren, Money::fromRaw(255000));
    // Balance 25,50 - 1 = 24,50. The income is now Kart and leaves today's cash in, so what
    // remains of cash is 0 - 1 = -1.
    QCOMPARE(b.figures(), (QStringList {QStringLiteral("24,50"), QStringLiteral("0,00"), QStringLiteral("1,00"),
                                        QStringLiteral("-1,00")}));
    // A row deleted behind the book's back cannot be corrected into existence.
    b.db->exec(QStringLiteral("DELETE FROM tblkasa WHERE Kimlik = :k"), {{QStringLiteral("k"), k}});
    QVERIFY_THROWS_EXCEPTION(db::DbError, b.book.correct(k, changed));
    QCOMPARE(b.count(), 1);
    b.check();
}

// The columns are compared by meaning, not by the text shown. In Turkish Ç follows C and İ follows
// I, whereas plain code point order would put ÇAY and İP behind ZİL.
void CashBookTest::titleClickOrdersAscending_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Açıklama in Turkish order")
            << int(CashColumn::Aciklama)
            << QStringList {QStringLiteral("CAM"), QStringLiteral("ÇAY"), QStringLiteral("IŞIK"), QStringLiteral("İP"),
                            QStringLiteral("ZİL")};
    // ZİL is an expense, so its Giren is 0 and it comes first. CAM and IŞIK both have 20 and stay
    // in date order. Compared as text, 100 would come before 20 and 3.
    QTest::newRow("Giren by amount") << int(CashColumn::Giren)
                                     << QStringList {QStringLiteral("ZİL"), QStringLiteral("İP"), QStringLiteral("CAM"),
                                                     QStringLiteral("IŞIK"), QStringLiteral("ÇAY")};
    // The stored Saat begins with the date, so comparing it whole would just repeat the date
    // order; only the part after the date may count.
    QTest::newRow("Saat by time of day") << int(CashColumn::Saat)
                                         << QStringList {QStringLiteral("IŞIK"), QStringLiteral("ZİL"),
                                                         QStringLiteral("CAM"), QStringLiteral("ÇAY"),
                                                         QStringLiteral("İP")};
}

void CashBookTest::titleClickOrdersAscending()
{
    QFETCH(int, column);
    QFETCH(QStringList, expected);
    Book b;
    b.in(QStringLiteral("2026-12-01"), QStringLiteral("ÇAY"), 100, QStringLiteral("Nakit"), QStringLiteral("12:00:00"));
    b.in(QStringLiteral("2026-12-02"), QStringLiteral("CAM"), 20, QStringLiteral("Nakit"), QStringLiteral("11:00:00"));
    b.in(QStringLiteral("2026-12-03"), QStringLiteral("İP"), 3, QStringLiteral("Nakit"), QStringLiteral("23:00:00"));
    b.in(QStringLiteral("2026-12-04"), QStringLiteral("IŞIK"), 20, QStringLiteral("Nakit"), QStringLiteral("06:00:00"));
    b.out(QStringLiteral("2026-12-05"), QStringLiteral("ZİL"), 9, QStringLiteral("Nakit"), QStringLiteral("07:00:00"));
    b.book.open();
    // The rows are on five different days before today, so the range must be widened before there
    // is anything to sort.
    b.choose(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"));
    b.book.sortBy(static_cast<CashColumn>(column));
    QCOMPARE(b.listed(), expected);
    b.check();
}

QTEST_MAIN(CashBookTest)
#include "tst_cashbook.moc"
