/*
 * Saves debt entries into a fixture database and checks what is left there: the stored row, the
 * product's stock, the running balances and the state of the account book. Tests build a
 * DebtFixture, fill a DebtEntry from DebtFixture::sale() and hand it to save(), which adds a row
 * or rewrites the one the book has under correction. A message box the saving is to show must be
 * queued with expect() before the save, together with its title, icon and, for a question, its
 * answer. The expected balances follow the dates of the rows, not the order in which they were
 * written.
 */
#include "DebtFixture.h"
#include "base/db/DbError.h"
#include "base/format/Numbers.h"
#include "customers/debt/DebtProducts.h"
#include "customers/debt/DebtSaving.h"
#include "support/RefusedWrites.h"

#include <QTest>

using namespace kv;
using kv::test::DebtFixture;

namespace {

// Holds both whether the stock question comes up and how it is answered. With NotAsked the test
// queues no message at all.
enum class Answer { NotAsked, Yes, No };

const QString stockTitle = QStringLiteral("Satış Onay İşlemi");

// A new DebtSaving is built per call, so whatever one save leaves for the next lives in the
// fixture's database and book. To save a correction, call book.startCorrection() first.
DebtSaving::Outcome save(DebtFixture& f, const DebtEntry& e)
{
    return DebtSaving(*f.db, f.book, f.fake.messages).save(e);
}

} // namespace

// QTest data columns keep their values by meta type, so Answer is declared as one. The macro
// specialises a Qt template and must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Answer)

class DebtSavingTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the slot ending in _data first, then the slot of the same name once per table
    // row. The two names must therefore stay in step.
    void saleMovesStockByExactName_data();
    void saleMovesStockByExactName();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void correctionRewritesTheRowAndLeavesStock();
    void promiseDate_data();
    void promiseDate();
    void newRowTakesItsBalanceOrRecomputesWhenBackDated();
    void failedBalanceLeavesNeitherRowNorStock();
    void failedRecomputeKeepsTheCorrection();
    void productsAndDecimals();
    void aSumPastTheLargestAmountIsToldInTurkishAndWritesNothing();
};

// The stock starts at 5 in each row, and "left" is what FİLTRE must have afterwards. The name has
// to match exactly: a trailing space or another case still saves the debt but takes nothing from
// the stock.
void DebtSavingTest::saleMovesStockByExactName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("adet");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<double>("left");
    QTest::addColumn<bool>("saved");

    QTest::newRow("3 of 5") << "FİLTRE"
                            << "3" << Answer::NotAsked << 2.0 << true;
    // Selling exactly what is there leaves 0 and asks nothing; the question comes when the
    // quantity is larger than the stock.
    QTest::newRow("all 5") << "FİLTRE"
                           << "5" << Answer::NotAsked << 0.0 << true;
    // The comma is the decimal sign, so 5 - 2,5 leaves 2,5.
    QTest::newRow("2,5 of 5") << "FİLTRE"
                              << "2,5" << Answer::NotAsked << 2.5 << true;
    // After Yes the stock may go below zero: 5 - 7 = -2.
    QTest::newRow("7 of 5, Yes") << "FİLTRE"
                                 << "7" << Answer::Yes << -2.0 << true;
    QTest::newRow("7 of 5, No") << "FİLTRE"
                                << "7" << Answer::No << 5.0 << false;
    QTest::newRow("trailing space") << "FİLTRE "
                                    << "3" << Answer::NotAsked << 5.0 << true;
    QTest::newRow("other case") << "Filtre"
                                << "3" << Answer::NotAsked << 5.0 << true;
    // The name belongs to no product, so a quantity of 7 raises no stock question and the entry is
    // saved as plain work.
    QTest::newRow("work") << "BALANS AYARI"
                          << "7" << Answer::NotAsked << 5.0 << true;
}

void DebtSavingTest::saleMovesStockByExactName()
{
    QFETCH(QString, typed);
    QFETCH(QString, adet);
    QFETCH(Answer, answer);
    QFETCH(double, left);
    QFETCH(bool, saved);
    DebtFixture f;
    const qint64 filtre = f.addProduct(QStringLiteral("FİLTRE"), 5, 40);
    // This name begins with the sold one. It would lose stock if products were matched by prefix,
    // so it must still have 5 at the end.
    const qint64 other = f.addProduct(QStringLiteral("FİLTRE YAĞ"), 5, 40);
    if (answer != Answer::NotAsked)
        f.fake.messages.expect(DebtSaving::stockQuestion(), stockTitle, MsgIcon::Information,
                               answer == Answer::Yes ? MsgAnswer::Yes : MsgAnswer::No);

    // Price 40 and debt 120 stay fixed while the quantity varies. The stored row must show them as
    // given, so 7 pieces still make a debt of 120, not 280.
    DebtEntry e = DebtFixture::sale(typed, 40, adet, 120);
    e.sikayet = QStringLiteral("SES VAR");
    e.km = QStringLiteral("125000");
    e.aciklama = QStringLiteral("NOT");
    const auto outcome = save(f, e);

    QCOMPARE(outcome, saved ? DebtSaving::Outcome::Added : DebtSaving::Outcome::Refused);
    QCOMPARE(f.stock(filtre), left);
    QCOMPARE(f.stock(other), 5.0);
    QCOMPARE(f.rowCount(f.customer), saved ? 1 : 0);
    if (saved) {
        // The row comes back as fields joined by "|", with "-" for an empty one. The typed name is
        // compared as it was entered, trailing space included, and the quantity as a number, so
        // "2,5" is expected as 2.5.
        QCOMPARE(f.stored(f.lastRow()),
                 QStringLiteral("SES VAR|125000|%1|40,0000|%2|120,0000|0,0000|2026-12-16|10:00:00|-|NOT")
                         .arg(typed, QString::number(parseNumber(adet).value())));
        // The book shows the new row with its balance, and the new totals.
        QCOMPARE(f.book.rows().size(), size_t(1));
        QCOMPARE(f.book.rows().front().yuruyenBakiye, Money::fromUnits(120));
        QCOMPARE(f.book.totals().borc, Money::fromUnits(120));
    }
    f.check();
}

// The rows spoil one input each and keep the others valid, so the message can be traced to that
// input. The icon travels as int and is cast back in the test.
void DebtSavingTest::refusalsWriteNothing_data()
{
    QTest::addColumn<bool>("customer");
    QTest::addColumn<QString>("yapilan");
    QTest::addColumn<QString>("adet");
    QTest::addColumn<QString>("borc"); // "x": not a number
    QTest::addColumn<QString>("fiyat");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");

    const QString empty = DebtSaving::emptyText();
    const int error = int(MsgIcon::Error);
    QTest::newRow("no customer") << false << "FİLTRE"
                                 << "3"
                                 << "120"
                                 << "40" << DebtSaving::noCustomerText() << error;
    QTest::newRow("no product") << true << ""
                                << "3"
                                << "120"
                                << "40" << empty << error;
    QTest::newRow("blank product") << true << "   "
                                   << "3"
                                   << "120"
                                   << "40" << empty << error;
    // A zero amount gets the same text as a missing product, while an amount that cannot be read,
    // as in the next row, gets a text naming its field.
    QTest::newRow("zero amount") << true << "FİLTRE"
                                 << "3"
                                 << "0"
                                 << "40" << empty << error;
    QTest::newRow("amount not a number") << true << "FİLTRE"
                                         << "3"
                                         << "x"
                                         << "40"
                                         << "Borç Miktarı bir sayı değil. Örnek: 1.234,56" << error;
    QTest::newRow("price not a number") << true << "FİLTRE"
                                        << "3"
                                        << "120"
                                        << "x"
                                        << "Fiyatı bir sayı değil. Örnek: 1.234,56" << error;
    QTest::newRow("lone comma") << true << "FİLTRE"
                                << ","
                                << "120"
                                << "40" << DebtSaving::badQuantityText() << error;
    QTest::newRow("two commas") << true << "FİLTRE"
                                << "1,2,3"
                                << "120"
                                << "40" << DebtSaving::badQuantityText() << error;
    // "-3" has the form of a number but is refused with the same text as an unreadable quantity,
    // since a negative sale would add to the stock.
    QTest::newRow("negative") << true << "FİLTRE"
                              << "-3"
                              << "120"
                              << "40" << DebtSaving::badQuantityText() << error;
    // An empty quantity has its own text and no icon. The box then carries the application's title
    // instead of "Hata".
    QTest::newRow("no quantity") << true << "FİLTRE"
                                 << ""
                                 << "120"
                                 << "40" << DebtSaving::noQuantityText() << int(MsgIcon::None);
}

void DebtSavingTest::refusalsWriteNothing()
{
    QFETCH(bool, customer);
    QFETCH(QString, yapilan);
    QFETCH(QString, adet);
    QFETCH(QString, borc);
    QFETCH(QString, fiyat);
    QFETCH(QString, text);
    QFETCH(int, icon);
    DebtFixture f;
    // Closing the book takes the customer away while the entry itself stays valid.
    if (!customer) f.book.close();
    const qint64 filtre = f.addProduct(QStringLiteral("FİLTRE"), 5);
    // The zeros are placeholders. sale() is given whole units and could not carry "x", so both
    // amounts are set from their texts below, where an unreadable text gives no value.
    DebtEntry e = DebtFixture::sale(yapilan, 0, adet, 0);
    e.borc = Money::parse(borc);
    e.fiyat = Money::parse(fiyat);
    f.fake.messages.expect(text, icon == int(MsgIcon::None) ? ApplicationTitle : QStringLiteral("Hata"), MsgIcon(icon));

    QCOMPARE(save(f, e), DebtSaving::Outcome::Refused);
    // Counts the whole table, not the customer's rows, so that a row written without a customer
    // would be noticed too.
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM tblislem")).toInt(), 0);
    QCOMPARE(f.stock(filtre), 5.0);
    f.check();
}

// A correction rewrites the row in place and walks the balances again, but moves no stock, neither
// for a new quantity nor for another product.
void DebtSavingTest::correctionRewritesTheRowAndLeavesStock()
{
    DebtFixture f;
    const qint64 filtre = f.addProduct(QStringLiteral("FİLTRE"), 5, 40);
    const qint64 yag = f.addProduct(QStringLiteral("YAĞ"), 5, 40);
    // Dated after the sale, which falls on 2026-12-16. The sale therefore goes in before it and
    // lifts its balance from 100 to 220.
    const qint64 later =
            f.debt(f.customer, QStringLiteral("2026-12-20"), QStringLiteral("09:00:00"), 100, Money::fromUnits(100));
    QCOMPARE(save(f, DebtFixture::sale(QStringLiteral("FİLTRE"), 40, QStringLiteral("3"), 120)),
             DebtSaving::Outcome::Added);
    const qint64 sale = f.lastRow();
    QCOMPARE(f.stock(filtre), 2.0);
    QCOMPARE(f.balance(sale), QStringLiteral("120,0000"));
    QCOMPARE(f.balance(later), QStringLiteral("220,0000"));

    // More of it, then another product: the stock stays as the sale left it.
    const int shownBefore = f.progress.ended;
    // From here until the next save the book has this row under correction, so that save rewrites
    // it instead of adding one.
    QVERIFY(f.book.startCorrection(sale));
    DebtEntry more = DebtFixture::sale(QStringLiteral("FİLTRE"), 40, QStringLiteral("4"), 160);
    // A time of its own shows that the correction replaces the stored time as well.
    more.saat = QTime(11, 30, 5);
    QCOMPARE(save(f, more), DebtSaving::Outcome::Corrected);
    QCOMPARE(f.stored(sale), QStringLiteral("-|-|FİLTRE|40,0000|4|160,0000|0,0000|2026-12-16|11:30:05|-|-"));
    // Going from 3 to 4 pieces would leave 1 if the difference were taken from the stock.
    QCOMPARE(f.stock(filtre), 2.0);
    // The balances are walked again, with the progress window, and trusted.
    QCOMPARE(f.balance(sale), QStringLiteral("160,0000"));
    // The corrected 160 plus the later debt of 100.
    QCOMPARE(f.balance(later), QStringLiteral("260,0000"));
    QCOMPARE(f.progress.ended, shownBefore + 1);
    QVERIFY(f.trusted(f.customer));
    QCOMPARE(f.book.durum(), AccountBook::okState());
    // The save has ended the correction. The next one needs startCorrection() again, or it would
    // add a row.
    QCOMPARE(f.book.editingRow(), 0);

    QVERIFY(f.book.startCorrection(sale));
    QCOMPARE(save(f, DebtFixture::sale(QStringLiteral("YAĞ"), 40, QStringLiteral("1"), 40)),
             DebtSaving::Outcome::Corrected);
    // The 3 FİLTRE are not given back and no YAĞ is taken, although the row now names the other
    // product.
    QCOMPARE(f.stock(filtre), 2.0);
    QCOMPARE(f.stock(yag), 5.0);
    QCOMPARE(f.rowCount(f.customer), 2);
    // 40 for the corrected row and 100 for the later one.
    QCOMPARE(f.book.totals().borc, Money::fromUnits(140));
    f.check();
}

// The promise date is optional in the entry, and an unticked one must be stored as empty. In a
// correction this means clearing the old date, not leaving it as it was.
void DebtSavingTest::promiseDate_data()
{
    QTest::addColumn<bool>("correcting");
    QTest::addColumn<QString>("before"); // the row's promise before a correction
    QTest::addColumn<QDate>("ticked"); // invalid: unticked
    QTest::addColumn<QString>("stored");

    QTest::newRow("new, ticked") << false << "" << QDate(2027, 1, 15) << "2027-01-15";
    QTest::newRow("new, unticked") << false << "" << QDate() << "-";
    QTest::newRow("correction unticks") << true << "2027-01-15" << QDate() << "-";
    QTest::newRow("correction ticks") << true << "" << QDate(2027, 2, 1) << "2027-02-01";
    QTest::newRow("correction moves") << true << "2027-01-15" << QDate(2027, 3, 1) << "2027-03-01";
}

void DebtSavingTest::promiseDate()
{
    QFETCH(bool, correcting);
    QFETCH(QString, before);
    QFETCH(QDate, ticked);
    QFETCH(QString, stored);
    DebtFixture f;
    if (correcting) {
        const qint64 row = f.debt(f.customer, QStringLiteral("2026-12-01"), QStringLiteral("09:00:00"), 50);
        // There is no WHERE because the row just written is the only one in the table.
        if (!before.isEmpty())
            f.db->exec(QStringLiteral("UPDATE tblislem SET OdemeSozuTarihi = :d"), {{QStringLiteral("d"), before}});
        // The row was written straight into the database, so the book reads the account before the
        // row is put under correction.
        f.book.load(f.customer);
        QVERIFY(f.book.startCorrection(row));
    }
    DebtEntry e = DebtFixture::sale(QStringLiteral("BALANS"), 50, QStringLiteral("1"), 50);
    // When unticked, odemeSozu is left unset instead of being given an invalid date.
    if (ticked.isValid()) e.odemeSozu = ticked;
    QCOMPARE(save(f, e), correcting ? DebtSaving::Outcome::Corrected : DebtSaving::Outcome::Added);
    // Field 9, counted from 0, is the promise date in the joined text that stored() returns. In a
    // correction lastRow() is still the corrected row, since nothing was added.
    QCOMPARE(f.stored(f.lastRow()).section(QLatin1Char('|'), 9, 9), stored);
    f.check();
}

// Covers both ways a new row gets its balance. On or after the latest day it is worked out from
// the balance before it; before that day the whole account is walked again.
void DebtSavingTest::newRowTakesItsBalanceOrRecomputesWhenBackDated()
{
    DebtFixture f;
    const qint64 first =
            f.debt(f.customer, QStringLiteral("2026-12-10"), QStringLiteral("09:00:00"), 100, Money::fromUnits(100));
    const qint64 paid = f.collection(f.customer, QStringLiteral("2026-12-12"), QStringLiteral("09:00:00"), 40,
                                     Money::fromUnits(60));
    f.book.load(f.customer);

    // On or after the latest day: only the new row's own balance.
    f.setBalance(first, 999); // would be rewritten by a recompute
    QCOMPARE(save(f, DebtFixture::sale(QStringLiteral("YIKAMA"), 25, QStringLiteral("1"), 25)),
             DebtSaving::Outcome::Added);
    const qint64 today = f.lastRow();
    // The previous balance of 60 plus 25. The false 999 on the first row has no part in it and
    // stays.
    QCOMPARE(f.balance(today), QStringLiteral("85,0000"));
    QCOMPARE(f.balance(first), QStringLiteral("999,0000"));
    QCOMPARE(f.progress.ended, 0);

    // Before the latest day: every balance again, with the progress window.
    f.setBalance(first, 100);
    DebtEntry back = DebtFixture::sale(QStringLiteral("LASTİK"), 10, QStringLiteral("1"), 10);
    // Falls between the first debt and the collection, so the two rows after it must change.
    back.tarih = QDate(2026, 12, 11);
    QCOMPARE(save(f, back), DebtSaving::Outcome::Added);
    const qint64 backDated = f.lastRow();
    // By date: 100, then +10 = 110 for the back-dated row, -40 = 70 for the collection and +25 =
    // 95. The map is ordered by row number, which is why the back-dated row stands last here.
    QCOMPARE(f.balances(f.customer), (std::map<qint64, QString> {{first, QStringLiteral("100,0000")},
                                                                 {paid, QStringLiteral("70,0000")},
                                                                 {today, QStringLiteral("95,0000")},
                                                                 {backDated, QStringLiteral("110,0000")}}));
    // Four is the number of rows in the account by now, and one finished progress window is
    // counted.
    QCOMPARE(f.progress.begun, 4);
    QCOMPARE(f.progress.ended, 1);
    QVERIFY(f.trusted(f.customer));
    f.check();
}

void DebtSavingTest::failedBalanceLeavesNeitherRowNorStock()
{
    DebtFixture f;
    const qint64 filtre = f.addProduct(QStringLiteral("FİLTRE"), 5, 40);
    // Refuses updates of the running balance, not the insert of a row. The save thus fails at its
    // balance, and a row or stock change made before that has to be undone with it.
    test::refuseWrites(*f.db, QStringLiteral("kilit"), QStringLiteral("UPDATE OF YuruyenBakiye"),
                       QStringLiteral("tblislem"), QStringLiteral("bakiye kilitli"));
    // For a new row the database error reaches the caller and no message is queued, unlike the
    // failed recompute of a correction in the next test.
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             save(f, DebtFixture::sale(QStringLiteral("FİLTRE"), 40, QStringLiteral("3"), 120)));
    QCOMPARE(f.rowCount(f.customer), 0);
    QCOMPARE(f.stock(filtre), 5.0);
    // The book shows what is stored, not the row that was rolled back.
    QVERIFY(f.book.rows().empty());
    QCOMPARE(f.book.totals().borc, Money());
    // A transaction left open would take later writes into it, so the failed save must have ended
    // its own.
    QVERIFY(!f.db->inTransaction());
    f.check();
}

// Here the correction counts for more than the balances: it stays stored when the walk fails, the
// user is told, and the account is marked as not trusted.
void DebtSavingTest::failedRecomputeKeepsTheCorrection()
{
    DebtFixture f;
    const qint64 row =
            f.debt(f.customer, QStringLiteral("2026-12-01"), QStringLiteral("09:00:00"), 50, Money::fromUnits(50));
    const qint64 later =
            f.debt(f.customer, QStringLiteral("2026-12-05"), QStringLiteral("09:00:00"), 10, Money::fromUnits(60));
    f.book.load(f.customer);
    // Locks the balance of the later row, so the walk fails after the corrected row.
    f.lockBalance(later);
    QVERIFY(f.book.startCorrection(row));
    f.fake.messages.expect(QStringLiteral("Bilinmeyen bir sorun oluştu. Yürüyen Bakiye hesaplaması yapılamadı"),
                           ApplicationTitle, MsgIcon::None);
    QCOMPARE(save(f, DebtFixture::sale(QStringLiteral("BALANS"), 80, QStringLiteral("1"), 80)),
             DebtSaving::Outcome::Corrected);
    // The correction is stored; the balances it could not walk are left for the next load.
    QCOMPARE(f.stored(row).section(QLatin1Char('|'), 2, 5), QStringLiteral("BALANS|80,0000|1|80,0000"));
    // A completed walk would have given 80 + 10 = 90; the old 60 shows that it did not get
    // through.
    QCOMPARE(f.balance(later), QStringLiteral("60,0000"));
    QVERIFY(!f.trusted(f.customer));
    QCOMPARE(f.book.durum(), AccountBook::okState());
    QVERIFY(!f.db->inTransaction());
    f.check();
}

void DebtSavingTest::productsAndDecimals()
{
    DebtFixture f;
    // The products go in out of order, so the sorted list cannot come from the order of insertion.
    for (const char* name : {"ŞAFT", "CIVATA", "ÇAMURLUK", "İĞNE", "ARKA LAMBA"})
        f.addProduct(QString::fromUtf8(name), 1, 7);
    // A product without a name must not appear in the list of names.
    f.db->exec(QStringLiteral("INSERT INTO tblstok (Adi) VALUES (NULL)"));
    f.db->exec(QStringLiteral("INSERT INTO tblstok (Adi, SatisFiyati) VALUES ('BOŞ FİYAT', NULL)"));
    DebtProducts products(*f.db);
    QCOMPARE(products.names(), (QStringList {"ARKA LAMBA", "BOŞ FİYAT", "CIVATA", "ÇAMURLUK", "İĞNE", "ŞAFT"}));
    QCOMPARE(products.salePrice(QStringLiteral("ŞAFT")), Money::fromUnits(7));
    // A known product without a price gives zero, while an unknown name gives no value. Callers
    // can tell the two apart.
    QCOMPARE(products.salePrice(QStringLiteral("BOŞ FİYAT")), Money());
    QCOMPARE(products.salePrice(QStringLiteral("ŞAFT ")), std::nullopt);

    DebtDecimals decimals(*f.db);
    // With nothing stored yet, the number of decimals is 2.
    QCOMPARE(decimals.read(DebtDecimals::Box::Fiyat), 2); // empty
    decimals.store(DebtDecimals::Box::Fiyat, 4);
    decimals.store(DebtDecimals::Box::Borc, 3);
    // In SQL, joining with NULL gives NULL, so "4/3" also proves that both numbers stand in the
    // same row.
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT FiyatKurusHane || '/' || BorcKurusHane FROM tblayar")).toString(),
             QStringLiteral("4/3"));
    QCOMPARE(decimals.read(DebtDecimals::Box::Fiyat), 4);
    QCOMPARE(decimals.read(DebtDecimals::Box::Borc), 3);
    f.db->exec(QStringLiteral("UPDATE tblayar SET BorcKurusHane = '9'"));
    // A stored 9 is not accepted as a number of decimals and reads as the default 2.
    QCOMPARE(decimals.read(DebtDecimals::Box::Borc), 2);
    f.check();
}

void DebtSavingTest::aSumPastTheLargestAmountIsToldInTurkishAndWritesNothing()
{
    DebtFixture f;
    // Each amount fits; the customer's sum of the two does not.
    const qint64 huge = 900'000'000'000'000;
    // Money is stored as an integer with four decimals, so this amount is 9·10^18, just under the
    // 64-bit limit of about 9,22·10^18. Twice the amount is past it.
    QCOMPARE(save(f, DebtFixture::sale(QStringLiteral("İŞÇİLİK"), huge, QStringLiteral("1"), huge)),
             DebtSaving::Outcome::Added);
    // Caught by hand because the reason and the text of the error are examined. If nothing is
    // thrown, QFAIL ends the test.
    try {
        save(f, DebtFixture::sale(QStringLiteral("İŞÇİLİK"), huge, QStringLiteral("1"), huge));
        QFAIL("expected the sum to overflow");
    } catch (const db::DbError& e) {
        QCOMPARE(int(e.reason()), int(db::DbError::Reason::Overflow));
        // A database on a server and a local one have different texts for the same reason, so the
        // expected one depends on the connection.
        QCOMPARE(e.message(), f.db->onServer() ? db::DbError::serverTextOf(db::DbError::Reason::Overflow)
                                               : db::DbError::textOf(db::DbError::Reason::Overflow));
        // The database engine's own English wording must not reach the user.
        QVERIFY2(!e.message().contains(QStringLiteral("overflow")), qPrintable(e.message()));
    }
    QCOMPARE(f.rowCount(f.customer), 1);
    QVERIFY(!f.db->inTransaction());
    f.check();
}

// The class is declared in a .cpp, so its moc output has to be included here, after the class, or
// its slots would have no meta object.
QTEST_MAIN(DebtSavingTest)
#include "tst_debtsaving.moc"
