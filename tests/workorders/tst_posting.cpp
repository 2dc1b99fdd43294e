/*
 * Runs WorkOrderPosting against a test database and checks what it writes to a customer's account,
 * to the stock and to the balances. A test fills an order with lines, registers the answers to the
 * coming message boxes, calls post(), then reads the outcome, postedRow() and the tables. Answers
 * have to be registered before post(), because the questions come up while it runs. Snapshots
 * taken before and after a refused or declined post show that nothing was written. The two balance
 * tests also load the account book and compare its result with the balances that posting left.
 */
#include "WorkOrderFixture.h"
#include "base/schema/Upgrade.h"
#include "customers/accountbook/AccountBook.h"
#include "workorders/posting/WorkOrderPosting.h"

#include "support/TestServer.h"

#include <QTest>

using namespace kv;
using namespace kv::test;

namespace {

// Holds one customer, one order without lines and the posting object under test. The initialisers
// run in declaration order and depend on it: emir needs ali, and posting needs the database and
// messages that the base class has set up before them.
struct Posting : WorkOrderFixture {
    qint64 ali = customer(QStringLiteral("ALİ"));
    qint64 emir = order(ali, QStringLiteral("2026-12-10 14:25:30"), QStringLiteral("FREN SESİ"));
    WorkOrderPosting posting {*db, fake.messages};

    // Reads the order afresh on each call, so post() works on what the database holds at that
    // moment. The result is dereferenced unchecked, so the order has to exist.
    WorkOrder stored() { return *WorkOrderStore(*db).read(emir); }
    // Registers the first question post() asks. With No the post ends as Declined, before any
    // stock question.
    void expectConfirm(MsgAnswer answer = MsgAnswer::Yes)
    {
        fake.messages.expect(WorkOrderPosting::confirmText(), QStringLiteral("Aktarma Onay İşlemi"),
                             MsgIcon::Information, answer);
    }
    // Registers the answer to one question about short stock; call it once for each question
    // expected. There is no default answer, because Yes and No lead to different outcomes.
    void expectStock(MsgAnswer answer)
    {
        fake.messages.expect(WorkOrderPosting::stockText(), QStringLiteral("Satış Onay İşlemi"), MsgIcon::Information,
                             answer);
    }
    WorkOrderPosting::Outcome post() { return posting.post(stored()); }
};

} // namespace

// Each slot builds its own fixture, so no test relies on rows left by another. Qt Test pairs
// stockQuestion_data() with stockQuestion() by name and runs the latter once per data row, so the
// two have to be renamed together.
class PostingTest : public QObject {
    Q_OBJECT
private slots:
    void postsDebtLinesAndStockOnce();
    void earlierPostingFoundThroughTheMarksIndex();
    void serviceOnlyOrderLeavesStockAlone();
    void stockQuestion_data();
    void stockQuestion();
    void orderWithoutLinesPostsZero();
    void declinedConfirmationWritesNothing();
    void balancesStayRightWithoutRecompute();
    void untrustedBalancesAreLeftToTheBook();
};

void PostingTest::postsDebtLinesAndStockOnce()
{
    Posting f;
    f.product(QStringLiteral("FİLTRE"), 5);
    // 2 x 150 plus 1 x 400 gives the debt of 700 checked below. Only the first line names a
    // product, so its stock goes from 5 to 3.
    f.line(f.emir, QStringLiteral("FİLTRE"), 2, 150, QStringLiteral("8690001"));
    f.line(f.emir, QStringLiteral("İŞÇİLİK"), 1, 400);
    f.expectConfirm();
    QCOMPARE(f.post(), WorkOrderPosting::Outcome::Posted);
    const qint64 row = f.posting.postedRow();
    QVERIFY(row > 0);

    db::Statement st(*f.db, QStringLiteral("SELECT Islemid, Yapilan, Fiyat, Borc, Tahsilat, Adet, Tarih, Saat, Km, "
                                           "Sikayet FROM tblislem WHERE Sirano = :s"));
    st.bind(QStringLiteral("s"), row);
    QVERIFY(st.step());
    // One account row stands for the whole order: the total is both price and debt, the quantity
    // is 1 and nothing is collected. The order's single date and time value is split over Tarih
    // and Saat.
    QCOMPARE(st.value(0).toLongLong(), f.ali);
    QCOMPARE(st.value(1).toString(), QStringLiteral("EN-1 NUMARALI İŞ EMRİ"));
    QCOMPARE(st.value(2).toLongLong(), Money::fromUnits(700).raw());
    QCOMPARE(st.value(3).toLongLong(), Money::fromUnits(700).raw());
    QCOMPARE(st.value(4).toLongLong(), 0);
    QCOMPARE(st.value(5).toDouble(), 1.0);
    QCOMPARE(st.value(6).toString(), QStringLiteral("2026-12-10"));
    QCOMPARE(st.value(7).toString(), QStringLiteral("14:25:30"));
    QCOMPARE(st.value(8).toString(), QStringLiteral("120.000"));
    QCOMPARE(st.value(9).toString(), QStringLiteral("FREN SESİ"));

    QCOMPARE(f.lineItems(row), 2);
    // The barcode is copied from the order line to the account line.
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT Barkodu FROM tblislemdetay WHERE Adi = 'FİLTRE'")).toString(),
             QStringLiteral("8690001"));
    QCOMPARE(f.stock(QStringLiteral("FİLTRE")), 3.0);
    QCOMPARE(f.balance(row), QStringLiteral("700,0000"));

    // The order stays as it was and cannot be posted again.
    QCOMPARE(f.count(QStringLiteral("tblisemirleridetay")), 2);
    const QString before = f.snapshot();
    // The second post() meets only this message. The confirmation is not registered again, since
    // the check for an earlier posting comes before it.
    f.fake.messages.expect(WorkOrderPosting::alreadyText(), QStringLiteral("Uyarı"), MsgIcon::Information);
    QCOMPARE(f.post(), WorkOrderPosting::Outcome::AlreadyPosted);
    QCOMPARE(f.snapshot(), before);
    f.check();
}

void PostingTest::earlierPostingFoundThroughTheMarksIndex()
{
    if (test::onServer()) QSKIP("the file engine's query plan");
    Posting f;
    // A file made before the index gets it when the program starts.
    f.db->exec(QStringLiteral("DROP INDEX ix_islem_isemri"));
    // The upgrade has to put the dropped index back; the query plan below shows that the lookup
    // uses it.
    QVERIFY(!schema::SchemaUpgrade(*f.db).run().failed);
    // EXPLAIN QUERY PLAN describes the lookup instead of running it. SQLite gives the readable
    // description in the fourth column, hence value(3), and a plan can have several rows, which
    // are joined before the search.
    db::Statement plan(*f.db, QStringLiteral("EXPLAIN QUERY PLAN ") + WorkOrderPosting::markLookup());
    QString detail;
    while (plan.step()) detail += plan.value(3).toString();
    QVERIFY2(detail.contains(QStringLiteral("ix_islem_isemri")), qPrintable(detail));

    // The mark is looked for in the whole account table, whoever's row carries it.
    const qint64 other = f.customer(QStringLiteral("VELİ"));
    f.db->exec(QStringLiteral("INSERT INTO tblislem (Islemid, Yapilan, Borc, Tahsilat, Tarih) "
                              "VALUES (:c, 'EN-1 NUMARALI İŞ EMRİ', 10000, 0, '2026-12-01')"),
               {{QStringLiteral("c"), other}});
    const QString before = f.snapshot();
    f.fake.messages.expect(WorkOrderPosting::alreadyText(), QStringLiteral("Uyarı"), MsgIcon::Information);
    QCOMPARE(f.post(), WorkOrderPosting::Outcome::AlreadyPosted);
    QCOMPARE(f.snapshot(), before);
    // A text that only resembles the mark does not count.
    f.db->exec(QStringLiteral("UPDATE tblislem SET Yapilan = 'EN-1 NUMARALI İŞ EMRİ (İADE)'"));
    f.expectConfirm();
    QCOMPARE(f.post(), WorkOrderPosting::Outcome::Posted);
    f.check();
}

void PostingTest::serviceOnlyOrderLeavesStockAlone()
{
    Posting f;
    f.product(QStringLiteral("FİLTRE"), 5);
    // 2 x 100 plus 1 x 50 makes the 250 checked below. Both lines are posted, but neither matches
    // the product FİLTRE, so the stock stays at 5 and no stock question is registered.
    f.line(f.emir, QStringLiteral("İŞÇİLİK"), 2, 100);
    f.line(f.emir, QStringLiteral("filtre"), 1, 50); // not the product's name exactly
    f.expectConfirm();
    QCOMPARE(f.post(), WorkOrderPosting::Outcome::Posted);
    QCOMPARE(f.lineItems(f.posting.postedRow()), 2);
    QCOMPARE(f.stock(QStringLiteral("FİLTRE")), 5.0);
    QCOMPARE(f.rowMoney(f.posting.postedRow(), "Borc"), QStringLiteral("250,0000"));
    f.check();
}

void PostingTest::stockQuestion_data()
{
    QTest::addColumn<double>("onHand");
    QTest::addColumn<QList<double>>("lines");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<double>("after");
    QTest::newRow("2 on hand, line of 3, Yes") << 2.0 << QList<double> {3} << 1 << true << -1.0;
    QTest::newRow("2 on hand, line of 3, No") << 2.0 << QList<double> {3} << 1 << false << 2.0;
    QTest::newRow("exactly enough: no question") << 3.0 << QList<double> {3} << 0 << true << 0.0;
    // Each line of 2 would fit into 3 by itself. Together they need 4: the first leaves 1, the
    // second asks the only question, and Yes ends at 3 - 4 = -1.
    QTest::newRow("two lines of one product add up") << 3.0 << QList<double> {2, 2} << 1 << true << -1.0;
    // The first line had enough stock, yet a No at the second has to leave all 3 on hand, so the
    // whole posting is dropped and not just the line in question.
    QTest::newRow("No at the second line writes nothing") << 3.0 << QList<double> {2, 2} << 1 << false << 3.0;
}

void PostingTest::stockQuestion()
{
    QFETCH(double, onHand);
    QFETCH(QList<double>, lines);
    QFETCH(int, questions);
    QFETCH(bool, yes);
    QFETCH(double, after);
    Posting f;
    f.product(QStringLiteral("AKÜ"), onHand);
    // The labour line has no product behind it. It raises no question, but it counts in the number
    // of posted lines, hence the 1 + lines.size() at the end.
    f.line(f.emir, QStringLiteral("İŞÇİLİK"), 1, 100);
    for (double q : lines) f.line(f.emir, QStringLiteral("AKÜ"), q, 10);
    const QString before = f.snapshot();
    f.expectConfirm();
    for (int i = 0; i < questions; ++i) f.expectStock(yes ? MsgAnswer::Yes : MsgAnswer::No);
    // Without a question the yes column has no effect: enough stock means the order is posted.
    const bool posted = questions == 0 || yes;
    QCOMPARE(f.post(), posted ? WorkOrderPosting::Outcome::Posted : WorkOrderPosting::Outcome::Declined);
    QCOMPARE(f.stock(QStringLiteral("AKÜ")), after);
    if (!posted) {
        // Every table as before: the order can be posted later.
        QCOMPARE(f.snapshot(), before);
        // The rows answered with No have exactly one question, so one Yes is enough for the second
        // attempt.
        f.expectConfirm();
        f.expectStock(MsgAnswer::Yes);
        QCOMPARE(f.post(), WorkOrderPosting::Outcome::Posted);
    }
    QCOMPARE(f.lineItems(f.posting.postedRow()), 1 + static_cast<int>(lines.size()));
    f.check();
}

void PostingTest::orderWithoutLinesPostsZero()
{
    Posting f;
    f.expectConfirm();
    QCOMPARE(f.post(), WorkOrderPosting::Outcome::Posted);
    // An order without lines is no error: it still gets an account row, with a debt of 0 and no
    // line items.
    QCOMPARE(f.rowMoney(f.posting.postedRow(), "Borc"), QStringLiteral("0,0000"));
    QCOMPARE(f.lineItems(f.posting.postedRow()), 0);
    f.check();
}

void PostingTest::declinedConfirmationWritesNothing()
{
    Posting f;
    f.line(f.emir, QStringLiteral("İŞÇİLİK"), 1, 100);
    const QString before = f.snapshot();
    f.expectConfirm(MsgAnswer::No);
    QCOMPARE(f.post(), WorkOrderPosting::Outcome::Declined);
    QCOMPARE(f.snapshot(), before);
    f.check();
}

void PostingTest::balancesStayRightWithoutRecompute()
{
    // Trusted balances; the order's date falls before the last row, and again after it.
    Posting f;
    f.debt(f.ali, QStringLiteral("2026-12-01"), QStringLiteral("09:00:00"), 100, Money::fromUnits(100));
    // Before posting, the account stands at 100 after the debt and at 70 after the collection of
    // 30.
    const qint64 later =
            f.collection(f.ali, QStringLiteral("2026-12-12"), QStringLiteral("09:00:00"), 30, Money::fromUnits(70));
    f.line(f.emir, QStringLiteral("İŞÇİLİK"), 1, 50);
    f.expectConfirm();
    QCOMPARE(f.post(), WorkOrderPosting::Outcome::Posted);
    // The order of 10 December falls between the two rows. Its own balance is 100 + 50 = 150, and
    // the later row has to move from 70 to 120.
    QCOMPARE(f.balance(f.posting.postedRow()), QStringLiteral("150,0000"));
    QCOMPARE(f.balance(later), QStringLiteral("120,0000"));

    const qint64 newest = f.order(f.ali, QStringLiteral("2026-12-15 08:00:00"));
    f.line(newest, QStringLiteral("İŞÇİLİK"), 2, 20);
    f.expectConfirm();
    QCOMPARE(f.posting.post(*WorkOrderStore(*f.db).read(newest)), WorkOrderPosting::Outcome::Posted);
    // The second order, 2 x 20, comes after all other rows: 120 + 40 = 160. postedRow() now names
    // this latest posting.
    QCOMPARE(f.balance(f.posting.postedRow()), QStringLiteral("160,0000"));

    // The account book finds the balances as a full walk would leave them.
    const auto stored = f.balances(f.ali);
    AccountBook book(*f.db, f.fake.messages);
    book.load(f.ali);
    book.fullRecompute(RowOrder::DateKey, false, true);
    QCOMPARE(f.balances(f.ali), stored);
    QCOMPARE(book.totals().bakiye(), Money::fromUnits(160));
    f.check();
}

void PostingTest::untrustedBalancesAreLeftToTheBook()
{
    WorkOrderFixture f;
    // The customer is made with false as its last argument, which is why this test uses the plain
    // fixture and not Posting. Posting has to leave the customer's YuruyenBakiyeHesapla at 0.
    const qint64 veli = f.customer(QStringLiteral("VELİ"), QString(), false);
    f.debt(veli, QStringLiteral("2026-12-01"), QStringLiteral("09:00:00"), 100);
    const qint64 emir = f.order(veli, QStringLiteral("2026-12-10 10:00:00"));
    f.line(emir, QStringLiteral("İŞÇİLİK"), 1, 40);
    WorkOrderPosting posting(*f.db, f.fake.messages);
    f.fake.messages.expect(WorkOrderPosting::confirmText(), QStringLiteral("Aktarma Onay İşlemi"), MsgIcon::Information,
                           MsgAnswer::Yes);
    QCOMPARE(posting.post(*WorkOrderStore(*f.db).read(emir)), WorkOrderPosting::Outcome::Posted);
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT YuruyenBakiyeHesapla FROM tblmusteri WHERE Sirano = :s"),
                          {{QStringLiteral("s"), veli}})
                     .toInt(),
             0);
    AccountBook book(*f.db, f.fake.messages);
    // The balance is compared only after the book has loaded the account: 100 + 40 = 140.
    QVERIFY(book.load(veli));
    QCOMPARE(f.balance(posting.postedRow()), QStringLiteral("140,0000"));
    f.check();
}

// The Q_OBJECT class is defined in this source file, so the moc output has to be included here,
// after the class. Without it the class's meta-object code is not built in and linking fails.
QTEST_MAIN(PostingTest)
#include "tst_posting.moc"
