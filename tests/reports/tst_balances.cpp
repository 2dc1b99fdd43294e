/*
 * Checks the balance reports from the row functions up to the printed page. A test fills a fixture
 * of its own, calls functions such as specialRows() or promiseRows() on its database and compares
 * the result. Several then go through BalanceReportWindows and search the preview's document. The
 * expected figures are worked out from the rows inserted here, so a changed amount has to be
 * carried through to them. Texts are compared whole, so a figure matches only in its exact printed
 * form.
 */
#include "ReportsFixture.h"
#include "core/report/Document.h"
#include "core/report/PreviewWindow.h"
#include "reports/balances/BalanceRows.h"
#include "reports/report/BalanceReports.h"
#include "reports/windows/BalanceReportWindows.h"
#include "reports/windows/TfrmOdemeListesi.h"
#include "reports/windows/Tfrmozelliste.h"
#include "support/Driver.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

using namespace kv;
using namespace kv::test;

namespace {

// Keeps the order of the rows, so comparing the result with a list checks the sorting as well as
// the selection.
QStringList column(const report::ReportData& rows, const QString& field)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) out << rows.value(r, field).toString();
    return out;
}

// Customers with balances 500, 1, 0, -20 and one who never paid (balance 300).
struct Balances : ReportsFixture {
    // These initialisers run after the ReportsFixture base is built and before the constructor
    // body, so customer() can be called here and the keys are ready for row().
    qint64 bes = customer(QStringLiteral("BEŞYÜZ"), QStringLiteral("A"));
    qint64 bir = customer(QStringLiteral("BİR"), QStringLiteral("B"));
    qint64 sifir = customer(QStringLiteral("SIFIR"), QStringLiteral("C"));
    qint64 avans = customer(QStringLiteral("AVANS"), QStringLiteral("D"));
    qint64 hic = customer(QStringLiteral("HİÇ"), QStringLiteral("E"));
    Balances()
    {
        // Debt comes before collection in the arguments: 600 - 100 = 500 here, 2 - 1 = 1 for BİR.
        // All five make 500 + 1 + 0 - 20 + 300 = 781, the customer balance the general figures
        // must show.
        row(bes, "2026-12-01", "İŞ", 600, 0);
        row(bes, "2026-12-02", "NAKİT (Tahsilat)", 0, 100);
        row(bir, "2026-12-01", "İŞ", 2, 0);
        row(bir, "2026-12-02", "NAKİT (Tahsilat)", 0, 1);
        row(sifir, "2026-12-01", "İŞ", 10, 0);
        row(sifir, "2026-12-01", "NAKİT (Tahsilat)", 0, 10);
        row(avans, "2026-12-01", "NAKİT (Tahsilat)", 0, 20);
        row(hic, "2026-12-01", "İŞ", 300, 0);
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared; a slot ending in _data supplies
// the rows for the slot of the same name without the ending.
class BalanceReportsTest : public QObject {
    Q_OBJECT
private slots:
    void generalFiguresCountAndSum();
    void creditorListHasCustomersWhoPaidMore();
    void specialListOrdersAndRanges_data();
    void specialListOrdersAndRanges();
    void promisesByKeyAndDate();
    void promiseListShowsEachDebt();
    void emptyListsTotalZero();
    void windowsPreviewTheirReports();
};

void BalanceReportsTest::generalFiguresCountAndSum()
{
    Balances f;
    const qint64 t1 = f.supplier(QStringLiteral("TED1"));
    const qint64 t2 = f.supplier(QStringLiteral("TED2"));
    f.supplier(QStringLiteral("TED3"));
    // The suppliers stand at 100 - 30 = 70, 10 - 50 = -40 and 0 for TED3, which has no rows. So
    // one counts on each side, TED3 on neither, and the sum is 30.
    f.supplierRow(t1, 100, 30);
    f.supplierRow(t2, 10, 50);
    // Products 0 to 6 have one piece, product 7 has -1, products 8 and 9 have none. Seven are in
    // hand and tukenenUrun() gives the other 3, so a negative quantity counts as used up.
    for (int i = 0; i < 10; ++i)
        f.exec(QStringLiteral("INSERT INTO tblstok (Adi, Adet) VALUES ('Ü%1', %2)")
                       .arg(i)
                       .arg(i < 7 ? 1 : (i == 7 ? -1 : 0)));
    // Stored amounts are whole ten-thousandths: 1000000 is read back as 100 units.
    f.exec(QStringLiteral("INSERT INTO tblkasa (Tarih, Tur, Giren, Cikan) VALUES ('2026-12-01', 'Giren', 1000000, 0)"));

    const GeneralFigures g = generalFigures(*f.db);
    QCOMPARE(g.musteriSayisi, 5);
    QCOMPARE(g.borcluMusteri, 3);
    QCOMPARE(g.alacakliMusteri, 1);
    QCOMPARE(g.musteriBakiye, Money::fromUnits(781));
    QCOMPARE(g.tedarikciSayisi, 3);
    QCOMPARE(g.alacakliTedarikci, 1);
    QCOMPARE(g.borcluTedarikci, 1);
    QCOMPARE(g.tedarikciBakiye, Money::fromUnits(30));
    QCOMPARE(g.urunSayisi, 10);
    QCOMPARE(g.eldekiUrun, 7);
    QCOMPARE(g.tukenenUrun(), 3);
    QCOMPARE(g.kasaKalan, Money::fromUnits(100));
    QCOMPARE(g.kasaCikan, Money());

    // An empty file: every figure zero, one page.
    ReportsFixture empty;
    BalanceReportWindows reports(empty.app);
    QVERIFY(reports.printGeneralReport());
    const report::Document& doc = reports.generalPreview().document();
    QCOMPARE(doc.pageCount(), 1);
    const QStringList texts = doc.texts(0);
    for (const char* t : {"Genel Rapor", "Müşteriler Tablosu", "Tedarikçiler Tablosu", "Ürünler Tablosu",
                          "Kasa Tablosu", "Tükenen Ürün Sayısı", "0,00 ₺"})
        QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
    empty.check();
}

void BalanceReportsTest::creditorListHasCustomersWhoPaidMore()
{
    Balances f;
    // A namesake who owes is not merged with the creditor.
    const qint64 twin = f.customer(QStringLiteral("AVANS"), QStringLiteral("D"));
    // Grouped by name, -20 + 50 = 30 would make the pair a debtor and leave the list empty.
    f.row(twin, "2026-12-01", "İŞ", 50, 0);
    const auto rows = customerCreditorRows(*f.db);
    QCOMPARE(column(*rows, QStringLiteral("Adi")), QStringList {"AVANS"});
    QCOMPARE(customerCreditorTotals(*rows).alacak, Money::fromUnits(-20));
    BalanceReportWindows reports(f.app);
    QVERIFY(reports.printCreditorList());
    const QStringList texts = reports.creditorPreview().document().texts(0);
    for (const char* t : {"Alacaklı Listesi", "Alacaklı Müşteri", "-20,00 ₺", "TOPLAM"})
        QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
    f.check();
}

void BalanceReportsTest::specialListOrdersAndRanges_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("ranged");
    QTest::addColumn<QStringList>("expected");
    using O = SpecialChoice::Order;
    // Only balances above zero are listed, whatever the order: SIFIR at 0 and AVANS at -20 appear
    // in none of the expected lists.
    QTest::newRow("largest") << int(O::LargestFirst) << false << QStringList {"BEŞYÜZ", "HİÇ", "BİR"};
    QTest::newRow("smallest") << int(O::SmallestFirst) << false << QStringList {"BİR", "HİÇ", "BEŞYÜZ"};
    QTest::newRow("never paid") << int(O::NeverPaid) << false << QStringList {"HİÇ"};
    // The limits are exactly the balances of BİR and BEŞYÜZ, so leaving out either end would lose
    // a name.
    QTest::newRow("1 to 500 both included") << int(O::LargestFirst) << true << QStringList {"BEŞYÜZ", "HİÇ", "BİR"};
    QTest::newRow("never paid in range") << int(O::NeverPaid) << true << QStringList {"HİÇ"};
}

void BalanceReportsTest::specialListOrdersAndRanges()
{
    QFETCH(int, order);
    QFETCH(bool, ranged);
    QFETCH(QStringList, expected);
    Balances f;
    f.row(f.bes, "2026-12-03", "İŞ", 0, 0); // a row of nothing changes no balance
    SpecialChoice choice;
    choice.order = SpecialChoice::Order(order);
    if (ranged) choice.range = std::pair {Money::fromUnits(1), Money::fromUnits(500)};
    QCOMPARE(column(*specialRows(*f.db, choice), QStringLiteral("Adi")), expected);
    // One unit tighter at each end, the range shuts out the 500. This runs for every data row,
    // also the never-paid ones, where the name is missing anyway.
    choice.range = std::pair {Money::fromUnits(2), Money::fromUnits(499)};
    QCOMPARE(column(*specialRows(*f.db, choice), QStringLiteral("Adi")).contains(QStringLiteral("BEŞYÜZ")), false);
}

void BalanceReportsTest::promisesByKeyAndDate()
{
    ReportsFixture f;
    const qint64 a = f.customer(QStringLiteral("AYNI"), QStringLiteral("İSİM"));
    const qint64 b = f.customer(QStringLiteral("AYNI"), QStringLiteral("İSİM"));
    f.promise(a, "2026-12-01", 100, "2027-01-16");
    f.promise(b, "2026-12-01", 40, "2026-12-20");
    f.promise(b, "2026-12-02", 40, "2027-01-17"); // the day after the end
    const auto rows = promiseRows(*f.db, QDate(2026, 12, 16), QDate(2027, 1, 16), PromiseLines::EachDebt);
    QCOMPARE(rows->rowCount(), 2);
    // By promise date, each with its own customer's balance.
    QCOMPARE(rows->value(0, QStringLiteral("OdemeSozuTarihi")).toString(), QStringLiteral("2026-12-20"));
    // The second customer owes 40 + 40 = 80 although just one of his promises falls in the period:
    // the balance covers all his rows. Joined by name instead of key, the two would mix.
    QCOMPARE(report::toMoney(rows->value(0, QStringLiteral("Bakiye"))), Money::fromUnits(80));
    QCOMPARE(report::toMoney(rows->value(1, QStringLiteral("Bakiye"))), Money::fromUnits(100));
}

// "Ödemesi Gelenler" lists every promised debt on a line of its own and counts them, also two
// equal debts of one day; the start-up reminder's list sums them per day, as it counts them.
void BalanceReportsTest::promiseListShowsEachDebt()
{
    ReportsFixture f;
    const qint64 a = f.customer(QStringLiteral("ALİ"), QStringLiteral("KAYA"));
    f.promise(a, "2026-12-01", 40, "2026-12-20");
    f.promise(a, "2026-12-01", 60, "2026-12-20");
    f.promise(a, "2026-12-01", 40, "2026-12-20");
    f.promise(a, "2026-12-02", 25, "2026-12-20");
    const QDate from(2026, 12, 16), to(2027, 1, 16);
    const auto each = promiseRows(*f.db, from, to, PromiseLines::EachDebt);
    QStringList amounts;
    for (int r = 0; r < each->rowCount(); ++r)
        amounts << report::toMoney(each->value(r, QStringLiteral("Borc"))).toString(2);
    // Sorted so that the order of equal promise dates does not matter. The sort is by text, which
    // agrees with the amounts as they all have two digits before the comma.
    amounts.sort();
    QCOMPARE(amounts, (QStringList {"25,00", "40,00", "40,00", "60,00"}));
    const auto sums = promiseRows(*f.db, from, to, PromiseLines::DaySums);
    QCOMPARE(sums->rowCount(), 2);
    // The first of December gives 40 + 60 + 40 = 140, the second gives 25: debts promised for the
    // same date are still summed by their own day.
    QCOMPARE(report::toMoney(sums->value(0, QStringLiteral("Borc"))), Money::fromUnits(140));

    BalanceReportWindows reports(f.app);
    TfrmOdemeListesi& window = reports.promiseWindow();
    window.show();
    Driver(window).click(QStringLiteral("Button1"));
    const QStringList texts = reports.promisePreview().document().texts(0);
    // A missing text gives -1, so the position is checked before mid() uses it. The number must
    // stand within three texts of its heading, and it is 4, not the 2 of the day sums.
    const int count = texts.indexOf(QStringLiteral("İşlem Sayısı"));
    QVERIFY(count >= 0);
    QVERIFY2(texts.mid(count, 4).contains(QStringLiteral("4")), qPrintable(texts.mid(count, 4).join('|')));
    QCOMPARE(texts.count(QStringLiteral("40,00 ₺")), 2);
    reports.promisePreview().close();
    f.check();
}

// A list without rows still totals: "TOPLAM" reads 0,00 under each of its amount columns.
void BalanceReportsTest::emptyListsTotalZero()
{
    ReportsFixture f;
    BalanceReportWindows reports(f.app);
    QVERIFY(reports.printCreditorList());
    const QStringList texts = reports.creditorPreview().document().texts(0);
    const int total = texts.indexOf(QStringLiteral("TOPLAM"));
    QVERIFY(total >= 0);
    QCOMPARE(texts.mid(total + 1, 3), (QStringList {"0,00", "0,00", "0,00"}));
    reports.creditorPreview().close();
    f.check();
}

void BalanceReportsTest::windowsPreviewTheirReports()
{
    Balances f;
    f.promise(f.bes, "2026-12-01", 300, "2027-01-16"); // BEŞYÜZ now owes 800
    BalanceReportWindows reports(f.app);

    TfrmOdemeListesi& promises = reports.promiseWindow();
    Driver p(promises);
    promises.show();
    // The end date starts on the very day of the promise above, so BEŞYÜZ is listed only because
    // the last day is included.
    QCOMPARE(p.find<QDateEdit>(QStringLiteral("dtsontarih"))->date(), QDate(2027, 1, 16));
    p.click(QStringLiteral("Button1"));
    QVERIFY(!promises.isVisible());
    QVERIFY(reports.promisePreview().document().texts(0).contains(QStringLiteral("Ödeme Sözü Listesi")));
    QVERIFY(reports.promisePreview().document().texts(0).contains(QStringLiteral("BEŞYÜZ")));

    Tfrmozelliste& special = reports.specialWindow();
    Driver s(special);
    special.show();
    QVERIFY(!s.find<QLineEdit>(QStringLiteral("mnyedt_ilk"))->isEnabled());
    s.find<QCheckBox>(QStringLiteral("chkbox_bakiyearaligi"))->setChecked(true);
    // With 400 as the upper limit BEŞYÜZ at 800 drops out, while BİR at 1 and HİÇ at 300 stay.
    s.find<QLineEdit>(QStringLiteral("mnyedt_son"))->setText(QStringLiteral("400"));
    s.find<QRadioButton>(QStringLiteral("rdbtn_bakiyeasc"))->setChecked(true);
    s.click(QStringLiteral("Button1"));
    QVERIFY(special.isVisible());
    const QStringList texts = reports.specialPreview().document().texts(0);
    QVERIFY(texts.indexOf(QStringLiteral("BİR")) >= 0);
    // BİR is known to be present, so a smaller index also proves that HİÇ was found: a missing
    // name would give -1.
    QVERIFY(texts.indexOf(QStringLiteral("BİR")) < texts.indexOf(QStringLiteral("HİÇ")));
    QVERIFY(!texts.contains(QStringLiteral("BEŞYÜZ")));
    special.close();
    // Closing drops the choice, so the next opening starts without a range.
    QVERIFY(!s.find<QCheckBox>(QStringLiteral("chkbox_bakiyearaligi"))->isChecked());
    QVERIFY(!s.find<QLineEdit>(QStringLiteral("mnyedt_ilk"))->isEnabled());
    f.check();
}

// The class has Q_OBJECT in a .cpp file, so its generated moc code must be included here, after
// the class is declared.
QTEST_MAIN(BalanceReportsTest)
#include "tst_balances.moc"
