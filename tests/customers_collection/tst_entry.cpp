/*
 * Tests saving and correcting collections without a window, by calling CollectionEntry on an
 * AccountBook over a real database. Each test that saves builds its own Entry, seeds account rows,
 * loads the book and then compares the stored rows, the cash book, the book's totals and state,
 * and the sounds played. The central rule is all or nothing: an account row, its cash-book row and
 * the running balances are stored together or not at all. Rows seeded after construction need a
 * second load, because the constructor has already loaded the book.
 */
#include "CollectionFixture.h"
#include "customers/collection/CollectionEntry.h"
#include "support/RefusedWrites.h"

using namespace kv;
using kv::test::CollectionFixture;

namespace {

// One customer with an empty account and automatic income switched on. Members initialize in the
// order written, so the book exists before the entry that refers to it, and the customer exists
// before the constructor loads it.
struct Entry : CollectionFixture {
    AccountBook book {*db, fake.messages};
    CollectionEntry entry {app, book};
    qint64 customer = addCustomer(QStringLiteral("AHMET"), QStringLiteral("YILMAZ"));

    Entry()
    {
        book.load(customer);
        setAutoIncome(true);
    }
    // The defaults give 16.12.2026 at 10:00:00 in cash, so a test names just what it varies. An
    // amount of nullopt stands for text that is not a number.
    static CollectionInput input(const QString& aciklama, std::optional<Money> amount,
                                 const QString& tip = QStringLiteral("Nakit"), const QDate& tarih = QDate(2026, 12, 16),
                                 const QTime& saat = QTime(10, 0, 0))
    {
        return {aciklama, amount, tarih, saat, tip, std::nullopt};
    }
};

// The amount box's text as the window reads it: empty reads 0.
std::optional<Money> amountOf(const QString& text)
{
    return text.isEmpty() ? Money() : Money::parse(text);
}

} // namespace

// Qt Test runs the private slots, and a slot ending in _data supplies the table of cases for the
// slot with the same name.
class EntryTest : public QObject {
    Q_OBJECT
private slots:
    void cashRowOnlyWithF5AndAutoIncome_data();
    void cashRowOnlyWithF5AndAutoIncome();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void failedCashRowLeavesNoAccountRow();
    void failedBalanceStepStoresNothing_data();
    void failedBalanceStepStoresNothing();
    void correctionRewritesTheRowAndLeavesTheCashBook();
    void descriptionRoomCountsWithoutOuterSpaces();
};

void EntryTest::cashRowOnlyWithF5AndAutoIncome_data()
{
    QTest::addColumn<bool>("f5");
    QTest::addColumn<bool>("autoIncome");
    QTest::addColumn<QStringList>("cash");
    // The only case of the four with a cash-book row. Its description is the customer's name
    // followed by the trimmed text, without the "(Tahsilat)" ending of the account row, and its
    // Saat holds the date as well as the time.
    QTest::newRow("F5, automatic income on")
            << true << true
            << QStringList {QStringLiteral(
                       "2026-12-16|2026-12-16 10:00:00|Giren|Kart|AHMET YILMAZ FREN BALATASI|150,50|0,00")};
    QTest::newRow("F10, automatic income on") << false << true << QStringList {};
    QTest::newRow("F5, automatic income off") << true << false << QStringList {};
    QTest::newRow("F10, automatic income off") << false << false << QStringList {};
}

void EntryTest::cashRowOnlyWithF5AndAutoIncome()
{
    QFETCH(bool, f5);
    QFETCH(bool, autoIncome);
    QFETCH(QStringList, cash);
    Entry e;
    e.setAutoIncome(autoIncome);
    // The outer spaces must be gone from both the account row and the cash-book row, and "150,5"
    // must come back as 150,50.
    const qint64 row = e.entry.add(Entry::input(QStringLiteral("  FREN BALATASI "),
                                                Money::parse(QStringLiteral("150,5")), QStringLiteral("Kart")),
                                   f5 ? CollectionKey::F5Kaydet : CollectionKey::F10Ekle);
    QVERIFY(row > 0);
    // The customer's first row: the balance is minus the amount collected.
    QCOMPARE(e.accountRow(row), QStringLiteral("2026-12-16|10:00:00|FREN BALATASI (Tahsilat)|0,00|150,50|-150,50"));
    QCOMPARE(
            e.db->scalar(QStringLiteral("SELECT Islemid FROM tblislem WHERE Sirano = :s"), {{QStringLiteral("s"), row}})
                    .toLongLong(),
            e.customer);
    // 150,50 at 10000 to the unit is 1505000, negative because the customer has paid without owing
    // anything.
    QCOMPARE(e.book.totals().bakiye(), Money::fromRaw(-1505000));
    QCOMPARE(e.cashRows(), cash);
    // The sound belongs to the saved collection, not to the cash-book row, so it is expected once
    // in all four cases.
    QCOMPARE(e.fake.sound.played, QStringList {e.soundFile()});
    e.check();
}

void EntryTest::refusalsWriteNothing_data()
{
    QTest::addColumn<bool>("withCustomer");
    QTest::addColumn<bool>("correcting");
    QTest::addColumn<QString>("aciklama");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    // The texts are compared exactly, including the two spaces before the exclamation mark. A new
    // collection and a correction word the empty-field refusal differently.
    const QString noCustomer = QStringLiteral("Önce Bir Müşteri Seçmeniz Gerekmektedir  !");
    const QString empty = QStringLiteral("Açıklama veya Tahsilat Kısmı Boş Geçilemez  !");
    const QString emptyCorrection = QStringLiteral("Yapılan İş veya Borç Kısmı Boş Geçilemez  !");
    const QString notANumber = QStringLiteral("Tahsilat miktarı bir sayı değil. Örnek: 1.234,56");
    QTest::newRow("no customer") << false << false << "NAKİT"
                                 << "100" << noCustomer;
    QTest::newRow("no description") << true << false << ""
                                    << "100" << empty;
    QTest::newRow("blank description") << true << false << "   "
                                       << "100" << empty;
    QTest::newRow("amount 0,00") << true << false << "NAKİT"
                                 << "0,00" << empty;
    QTest::newRow("empty amount box") << true << false << "NAKİT"
                                      << "" << empty;
    QTest::newRow("amount not a number") << true << false << "NAKİT"
                                         << "1.2.3" << notANumber;
    QTest::newRow("correction without description") << true << true << ""
                                                    << "100" << emptyCorrection;
    QTest::newRow("correction to 0,00") << true << true << "NAKİT"
                                        << "0,00" << emptyCorrection;
    QTest::newRow("correction, amount not a number") << true << true << "NAKİT"
                                                     << "," << notANumber;
}

void EntryTest::refusalsWriteNothing()
{
    QFETCH(bool, withCustomer);
    QFETCH(bool, correcting);
    QFETCH(QString, aciklama);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    Entry e;
    // The constructor loaded an empty account, so the book is loaded again to know this row;
    // startCorrection below needs it. As the only row, 40 collected gives a balance of -40.
    const qint64 old = e.collection(e.customer, QStringLiteral("2026-12-01"), 40, -40);
    e.book.load(e.customer);
    // Closing the book is how the case without a customer arises.
    if (!withCustomer) e.book.close();
    const QString before = e.accountRow(old);
    if (correcting) QVERIFY(e.book.startCorrection(old));

    e.fake.messages.expect(message, QStringLiteral("Hata"), MsgIcon::Error);
    const CollectionInput in = Entry::input(aciklama, amountOf(amount));
    if (correcting)
        QVERIFY(!e.entry.correct(in));
    else
        QCOMPARE(e.entry.add(in, CollectionKey::F5Kaydet), 0);

    // The one row is the seeded one, and the next comparison shows that it kept its contents as
    // well.
    QCOMPARE(e.rows(QStringLiteral("tblislem")), 1);
    QCOMPARE(e.accountRow(old), before);
    QCOMPARE(e.cashRows(), QStringList {});
    QVERIFY(e.fake.sound.played.isEmpty());
    // A refused correction stays open for another try.
    QCOMPARE(e.book.durum(), correcting ? AccountBook::editState() : AccountBook::okState());
    e.check();
}

void EntryTest::failedCashRowLeavesNoAccountRow()
{
    Entry e;
    e.debt(e.customer, QStringLiteral("2026-12-01"), 500, 500);
    e.book.load(e.customer);
    // Only inserts into the cash book fail from here. The account row could be written on its own,
    // so its absence afterwards shows that the two are undone together.
    e.lockCashBook();
    e.fake.messages.expect(QStringLiteral("kasa yazılamadı"), QStringLiteral("Hata"), MsgIcon::Error);
    QCOMPARE(e.entry.add(Entry::input(QStringLiteral("NAKİT"), Money::fromUnits(200)), CollectionKey::F5Kaydet), 0);
    QCOMPARE(e.rows(QStringLiteral("tblislem")), 1);
    // The book in memory must agree with the database: one debt and still 500, not 300.
    QCOMPARE(e.book.rows().size(), size_t(1));
    QCOMPARE(e.book.totals().bakiye(), Money::fromUnits(500));
    QVERIFY(e.fake.sound.played.isEmpty());
    // The same collection with F10 writes no cash-book row and goes through.
    QVERIFY(e.entry.add(Entry::input(QStringLiteral("NAKİT"), Money::fromUnits(200)), CollectionKey::F10Ekle) > 0);
    // 500 owed less 200 collected.
    QCOMPARE(e.book.totals().bakiye(), Money::fromUnits(300));
    e.check();
}

void EntryTest::failedBalanceStepStoresNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("new collection, F5") << 0;
    QTest::newRow("new collection, F10") << 1;
    QTest::newRow("correction") << 2;
}

// The running balance belongs to the same transaction as the row and its cash-book row:
// when it cannot be written, neither is the collection, and the user is told.
void EntryTest::failedBalanceStepStoresNothing()
{
    QFETCH(int, kind);
    Entry e;
    const qint64 debt = e.debt(e.customer, QStringLiteral("2026-12-01"), 500, 500);
    const qint64 old = e.collection(e.customer, QStringLiteral("2026-12-02"), 100, 400);
    e.book.load(e.customer);
    const QString debtBefore = e.accountRow(debt);
    const QString oldBefore = e.accountRow(old);
    if (kind == 2) QVERIFY(e.book.startCorrection(old));
    // Refuses just the update of YuruyenBakiye, so the failure comes in the balance step and not
    // at the insert of the account row. It is set after seeding and after the correction has
    // started, so that it meets only the save under test.
    test::refuseWrites(*e.db, QStringLiteral("bakiye_kilit"), QStringLiteral("UPDATE OF YuruyenBakiye"),
                       QStringLiteral("tblislem"), QStringLiteral("bakiye kilitli"));

    e.fake.messages.expect(QStringLiteral("bakiye kilitli"), QStringLiteral("Hata"), MsgIcon::Error);
    // Dated before the debt, so that the correction walks every balance again.
    const CollectionInput in = Entry::input(QStringLiteral("NAKİT"), Money::fromUnits(200), QStringLiteral("Nakit"),
                                            kind == 2 ? QDate(2026, 11, 30) : QDate(2026, 12, 16));
    if (kind == 2)
        QVERIFY(!e.entry.correct(in));
    else
        QCOMPARE(e.entry.add(in, kind == 0 ? CollectionKey::F5Kaydet : CollectionKey::F10Ekle), 0);

    QCOMPARE(e.rows(QStringLiteral("tblislem")), 2);
    QCOMPARE(e.accountRow(debt), debtBefore);
    QCOMPARE(e.accountRow(old), oldBefore);
    QCOMPARE(e.cashRows(), QStringList {});
    // The customer's flag must still be the 1 that addCustomer wrote, so the failed save leaves no
    // trace outside tblislem either.
    QCOMPARE(e.db->scalar(QStringLiteral("SELECT YuruyenBakiyeHesapla FROM tblmusteri WHERE Sirano = :s"),
                          {{QStringLiteral("s"), e.customer}})
                     .toInt(),
             1);
    // A transaction left open would take in whatever is written next on this connection.
    QVERIFY(!e.db->inTransaction());
    // The book shows what is stored; a failed correction stays open for another try.
    QCOMPARE(e.book.rows().size(), size_t(2));
    // 500 owed less the earlier 100; the refused 200 does not count.
    QCOMPARE(e.book.totals().bakiye(), Money::fromUnits(400));
    QCOMPARE(e.book.durum(), kind == 2 ? AccountBook::editState() : AccountBook::okState());
    QVERIFY(e.fake.sound.played.isEmpty());
    e.check();
}

void EntryTest::correctionRewritesTheRowAndLeavesTheCashBook()
{
    Entry e;
    const qint64 debt = e.debt(e.customer, QStringLiteral("2026-12-10"), 1000, 1000);
    e.book.load(e.customer);
    const qint64 row =
            e.entry.add(Entry::input(QStringLiteral("NAKİT"), Money::fromUnits(300)), CollectionKey::F5Kaydet);
    QCOMPARE(e.accountRow(row), QStringLiteral("2026-12-16|10:00:00|NAKİT (Tahsilat)|0,00|300,00|700,00"));
    // Kept to show that the correction leaves this row at 300,00 although the account row changes
    // to 450,00.
    const QStringList cash = e.cashRows();
    QCOMPARE(cash.size(), 1);

    // Moved before the debt with another amount: every balance is walked again.
    QVERIFY(e.book.startCorrection(row));
    // With the collection now on the 9th and the debt on the 10th, the balances become -450 and
    // then -450 + 1000 = 550.
    const CollectionInput in = Entry::input(QStringLiteral("ELDEN ÖDEME"), Money::fromUnits(450),
                                            QStringLiteral("Kart"), QDate(2026, 12, 9), QTime(11, 30, 5));
    QVERIFY(e.entry.correct(in));
    QCOMPARE(e.accountRow(row), QStringLiteral("2026-12-09|11:30:05|ELDEN ÖDEME (Tahsilat)|0,00|450,00|-450,00"));
    QCOMPARE(e.accountRow(debt), QStringLiteral("2026-12-10|09:00:00|BAKIM|1.000,00|0,00|550,00"));
    QCOMPARE(e.cashRows(), cash);
    QCOMPARE(e.fake.sound.played.size(), 1); // the new collection's only
    QCOMPARE(e.book.durum(), AccountBook::okState());
    QCOMPARE(e.book.editingRow(), 0);
    // The receipt shows the balance of the whole account, 550,00, and not the -450,00 stored
    // beside the corrected row. The parentheses around the braced value keep its commas from
    // splitting the macro's arguments.
    QCOMPARE(e.entry.receipt(in),
             (ReceiptDetails {QStringLiteral("ELDEN ÖDEME"), QStringLiteral("09.12.2026"), QStringLiteral("11:30:05"),
                              QStringLiteral("450,00 ₺"), QStringLiteral("550,00 ₺")}));
    e.check();
}

void EntryTest::descriptionRoomCountsWithoutOuterSpaces()
{
    // 39 characters fit and the fortieth does not. Outer spaces are not counted, so 42 characters
    // with three outer spaces are still within the limit.
    const QString full(39, QLatin1Char('A'));
    QVERIFY(!CollectionEntry::overLimit(full));
    QVERIFY(!CollectionEntry::overLimit(QStringLiteral("  ") + full + QStringLiteral(" ")));
    QVERIFY(CollectionEntry::overLimit(full + QLatin1Char('B')));
    QCOMPARE(CollectionEntry::cutToLimit(full + QStringLiteral("BC")), full);
    // The leading space survives the cut and does not use up room: of the 42 characters the space
    // and the 39 letters stay, while the "B" and the space after it go.
    QCOMPARE(CollectionEntry::cutToLimit(QStringLiteral(" ") + full + QStringLiteral("B ")),
             QStringLiteral(" ") + full);
}

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included
// below; without it the program would not link.
QTEST_MAIN(EntryTest)
#include "tst_entry.moc"
