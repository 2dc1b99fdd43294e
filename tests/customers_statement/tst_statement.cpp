/*
 * Checks the customer statement and the debtor list, both as data and through their windows. The
 * window tests find controls by object name with a Driver, click the report button and look for
 * texts on the first page of the preview. Each test enters its own debts and collections, so the
 * expected sums can be worked out from the amounts given there. The fake platform collects
 * problems on the way, and the window tests end by requiring that there are none.
 */
#include "AccountFixture.h"
#include "base/db/Query.h"
#include "base/install/AppContext.h"
#include "base/report/DataFeed.h"
#include "base/schema/Schema.h"
#include "core/report/Document.h"
#include "core/report/PreviewWindow.h"
#include "customers/accountbook/AccountBook.h"
#include "customers/finder/CustomerIndex.h"
#include "customers/report/DebtorList.h"
#include "customers/report/StatementReport.h"
#include "customers/windows/Tfrmdetaysecim.h"
#include "customers/windows/Tfrmekstre_ayarla.h"
#include "support/Driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>

using namespace kv;
using namespace kv::test;

namespace {

// One customer with debts around the month before today and a collection.
struct StatementFixture : AccountFixture {
    qint64 ali = addCustomer(QStringLiteral("ALİ"));
    AccountBook book {*db, fake.platform().messages};
    StatementFixture()
    {
        // The debts lie on and just outside the ends of the range 16 November to 16 December: 5
        // the day before, 100 on the first day, 40 on the last, 70 the day after. They come to
        // 215, and less the collection of 30 the balance is 185.
        addRow(ali, "2026-11-15", "2026-11-15 09:00:00", Money::fromUnits(5), Money(), {}, QStringLiteral("ÖNCE"));
        addRow(ali, "2026-11-16", "2026-11-16 09:00:00", Money::fromUnits(100), Money(), {}, QStringLiteral("İLK GÜN"));
        addRow(ali, "2026-12-01", "2026-12-01 09:00:00", Money(), Money::fromUnits(30), {},
               QStringLiteral("NAKİT (Tahsilat)"));
        addRow(ali, "2026-12-16", "2026-12-16 09:00:00", Money::fromUnits(40), Money(), {}, QStringLiteral("SON GÜN"));
        addRow(ali, "2026-12-17", "2026-12-17 09:00:00", Money::fromUnits(70), Money(), {}, QStringLiteral("SONRA"));
        // Loaded last, so that the book given to the window holds all five rows.
        book.load(ali);
    }
    // Fails the test with the collected problems, one to a line. QVERIFY2 returns from check()
    // alone and not from its caller, so the call belongs at the end of a test.
    void check() const { QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n')))); }
};

// The group is set by a separate UPDATE after the customer is added. A null grubu leaves the
// customer without a group.
qint64 customerIn(AccountFixture& f, const QString& adi, const QString& grubu)
{
    const qint64 c = f.addCustomer(adi);
    f.db->exec(QStringLiteral("UPDATE tblmusteri SET Grubu = :g WHERE Sirano = :s"),
               {{QStringLiteral("g"), grubu}, {QStringLiteral("s"), c}});
    return c;
}

QStringList names(const report::ReportData& rows)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) out << rows.value(r, QStringLiteral("Adi")).toString();
    return out;
}

} // namespace

class StatementTest : public QObject {
    Q_OBJECT
private slots:
    void debtsInRangeWithWholeAccountTotals();
    void landscapeAddsRequestsAndKeepsItsMargins();
    void taxNoteFollowsItsBox();
    void debtorListChoices();
    void debtorListOfEveryCustomerIsTheWholeStatementSorted();
    void debtorListWindowPrintsTotalsAndCriterion();
};

// With debts alone and the date range chosen, the page must hold the 100 and the 40, 140 together,
// so both end days count as inside. The collection of 30 falls within the dates but is left out
// because it is no debt.
void StatementTest::debtsInRangeWithWholeAccountTotals()
{
    StatementFixture f;
    Tfrmekstre_ayarla w(f.app, f.book);
    Driver d(w);
    w.show();
    QCOMPARE(d.find<QDateEdit>(QStringLiteral("dtilktarih"))->date(), QDate(2026, 11, 16));
    // The dates are filled in from the start but stay disabled until chkboxtarih is checked.
    QVERIFY(!d.find<QDateEdit>(QStringLiteral("dtilktarih"))->isEnabled());
    d.find<QRadioButton>(QStringLiteral("rdbtn_borclar"))->setChecked(true);
    d.find<QCheckBox>(QStringLiteral("chkboxtarih"))->setChecked(true);
    QVERIFY(d.find<QDateEdit>(QStringLiteral("dtsontarih"))->isEnabled());
    d.click(QStringLiteral("btn_raporla"));
    // Making the statement hides this window, whereas the debtor list window stays open.
    QVERIFY(!w.isVisible());

    const QStringList texts = w.preview().document().texts(0);
    for (const char* t : {"Hesap Ekstresi", "İLK GÜN", "SON GÜN", "ALİ", "IBAN"})
        QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
    for (const char* t : {"ÖNCE", "SONRA", "NAKİT (Tahsilat)", "Müşteri isteği/Şikayeti"})
        QVERIFY2(!texts.contains(QString::fromUtf8(t)), t);
    // The heading shows the whole account, the sums only the rows printed.
    QVERIFY(texts.contains(QStringLiteral("215,00 ₺")));
    QVERIFY(texts.contains(QStringLiteral("185,00 ₺")));
    QVERIFY(texts.contains(QStringLiteral("140")));
    f.check();
}

// Portrait takes its margins from the printout. Landscape uses 10 and 5 in place of the 25 and 30
// set here, and hides the page footer. No rows are passed, as the page setup is all that is looked
// at.
void StatementTest::landscapeAddsRequestsAndKeepsItsMargins()
{
    StatementFixture f;
    StatementPrintout p;
    p.customer = *f.book.customer();
    p.topMargin = 25;
    p.bottomMargin = 30;
    const report::Report portrait = statementReport(p, {});
    QCOMPARE(portrait.page().top(), 25.0);
    QCOMPARE(portrait.page().bottom(), 30.0);
    QVERIFY(portrait.band(report::BandKind::PageFooter).isVisible());

    p.landscape = true;
    const report::Report landscape = statementReport(p, {});
    QVERIFY(landscape.page().landscape());
    QCOMPARE(landscape.page().top(), 10.0);
    QCOMPARE(landscape.page().bottom(), 5.0);
    QVERIFY(!landscape.band(report::BandKind::PageFooter).isVisible());

    // Through the window: the request column and "Net Bakiye".
    Tfrmekstre_ayarla w(f.app, f.book);
    Driver d(w);
    w.show();
    // The date box is left off, so the row of 17 December, SONRA, is printed here, unlike in the
    // range test.
    d.find<QCheckBox>(QStringLiteral("chkbox_sikayet"))->setChecked(true);
    d.click(QStringLiteral("btn_raporla"));
    const QStringList texts = w.preview().document().texts(0);
    QVERIFY(texts.contains(QStringLiteral("Müşteri isteği/Şikayeti")));
    QVERIFY(texts.contains(QStringLiteral("Net Bakiye")));
    QVERIFY(texts.contains(QStringLiteral("SONRA")));
    f.check();
}

void StatementTest::taxNoteFollowsItsBox()
{
    StatementFixture f;
    Tfrmekstre_ayarla w(f.app, f.book);
    Driver d(w);
    w.show();
    auto* kdv = d.find<QCheckBox>(QStringLiteral("chkbox_kdv"));
    // isHidden() asks about the box's own state, whatever its parent window is doing.
    QVERIFY(d.find<QComboBox>(QStringLiteral("cmbox_kdv"))->isHidden());
    kdv->setChecked(true);
    QVERIFY(!d.find<QComboBox>(QStringLiteral("cmbox_kdv"))->isHidden());
    d.find<QComboBox>(QStringLiteral("cmbox_kdv"))->setCurrentIndex(1);
    d.click(QStringLiteral("btn_raporla"));
    QVERIFY(w.preview().document().texts(0).contains(QStringLiteral("Fiyatlarımızda % 18 KDV hariçtir.")));
    // Showing again starts without the note.
    w.show();
    QVERIFY(!kdv->isChecked());
    f.check();
}

// Balances are 100 - 40 = 60 for BORÇLU, 50 - 50 = 0 for SIFIR and 0 - 20 = -20 for AVANS. By
// default only balances above zero are listed; the flag true adds zero and negative ones.
// HAREKETSİZ has no movements and is in no list, not even that of its own group.
void StatementTest::debtorListChoices()
{
    AccountFixture f;
    const qint64 borclu = customerIn(f, QStringLiteral("BORÇLU"), QStringLiteral("FİLO"));
    const qint64 sifir = customerIn(f, QStringLiteral("SIFIR"), QStringLiteral("FİLO"));
    const qint64 alacakli = customerIn(f, QStringLiteral("AVANS"), QString());
    customerIn(f, QStringLiteral("HAREKETSİZ"), QStringLiteral("FİLO"));
    f.debt(borclu, "2026-12-01", "09:00:00", 100);
    f.collection(borclu, "2026-12-02", "09:00:00", 40);
    f.debt(sifir, "2026-12-01", "09:00:00", 50);
    f.collection(sifir, "2026-12-01", "10:00:00", 50);
    f.collection(alacakli, "2026-12-01", "09:00:00", 20);

    QCOMPARE(names(*debtorRows(*f.db, {})), QStringList {"BORÇLU"});
    const auto all = debtorRows(*f.db, {std::nullopt, true});
    QCOMPARE(names(*all), (QStringList {"AVANS", "BORÇLU", "SIFIR"}));
    // Totals are taken over the rows given: 100 + 50 owed and 40 + 50 + 20 collected. The balance
    // of 40 therefore includes the -20 of AVANS.
    const DebtorTotals t = debtorTotals(*all);
    QCOMPARE(t.borc, Money::fromUnits(150));
    QCOMPARE(t.tahsilat, Money::fromUnits(110));
    QCOMPARE(t.bakiye, Money::fromUnits(40));
    QCOMPARE(names(*debtorRows(*f.db, {QStringLiteral("FİLO"), true})), (QStringList {"BORÇLU", "SIFIR"}));
    QCOMPARE(debtorCriterion(QStringLiteral("FİLO")), QStringLiteral("Kriter : FİLO"));
    QCOMPARE(debtorCriterion(std::nullopt), QStringLiteral("Kriter : Tüm Kişiler"));
}

// Compares debtorRows() value by value with a plain query sorted afterwards, first for debtors and
// then for everyone with sums. Customers of the same name must follow in key order, and twelve
// names shared by 230 customers make many such ties.
void StatementTest::debtorListOfEveryCustomerIsTheWholeStatementSorted()
{
    // Names that differ only in case or Turkish letters, repeated and missing ones, and more
    // debtors than one block of rows read at a time.
    AccountFixture f;
    const QStringList adlar {"ali", "Ali",  "ALİ",  "alı",  "ÇAĞLA", "can",
                             "Can", "şule", "Zeki", "ömer", "ırmak", "İsmail"};
    std::vector<qint64> keys;
    // Keys set far apart, the farther one's sums kept first.
    for (const qint64 far : {5000, 3000}) {
        f.db->exec(QStringLiteral("INSERT INTO tblmusteri (Sirano, Adi) VALUES (:k, 'UZAK')"),
                   {{QStringLiteral("k"), far}});
        f.debt(far, "2026-12-01", "09:00:00", 5);
    }
    for (int i = 0; i < 230; ++i) {
        keys.push_back(f.addCustomer(adlar[i % adlar.size()]));
        f.debt(keys.back(), "2026-12-01", "09:00:00", 10 + i);
        // One customer in five has paid. For odd i the balance is zero, as with i = 5: 15 - 15.
        // For even i it is negative, as with i = 10: 20 - 27. Both kinds are missing from the
        // debtors' pass and present in the one for everyone.
        if (i % 5 == 0) f.collection(keys.back(), "2026-12-02", "09:00:00", 10 + i + (i % 2 ? 0 : 7));
    }
    f.db->exec(QStringLiteral("UPDATE tblmusteri SET Adi = NULL, Soyadi = 'ADSIZ' WHERE Sirano % 17 = 0"));
    f.db->exec(QStringLiteral("UPDATE tblmusteri SET Cep = '(532)111-2233', TcNo = '34 AB ' || Sirano"));
    // The finder's index read (and kept, as the program keeps it), then a renaming and a
    // customer gone who still has sums.
    const auto index = CustomerIndex::of(*f.db);
    index->forEachName([](qint64, const std::string_view*) {});
    // This customer owes 50 and has paid 57, so the new name shows up only in the pass for
    // everyone. Sorting by the names read earlier would leave it in its old place among the ÇAĞLA
    // rows.
    f.db->exec(QStringLiteral("UPDATE tblmusteri SET Adi = 'AAA' WHERE Sirano = :k"),
               {{QStringLiteral("k"), keys[40]}});
    // A debtor whose sums remain: the inner join below drops them for want of a customer row, and
    // debtorRows() has to do the same.
    f.db->exec(QStringLiteral("DELETE FROM tblmusteri WHERE Sirano = :k"), {{QStringLiteral("k"), keys[41]}});

    const QStringList fields {"Sirano", "Adi", "Soyadi", "Cep", "TcNo", "ToplamTahsilat", "ToplamBorc", "Bakiye"};
    for (const bool everyone : {false, true}) {
        // The whole statement with every row copied, sorted as a dataset sorts.
        auto whole = std::make_shared<db::Query>(*f.db);
        whole->add(QStringLiteral("SELECT m.Sirano AS Sirano, m.Adi AS Adi, m.Soyadi AS Soyadi, m.Cep AS Cep, "
                                  "m.TcNo AS TcNo, k.ToplamTahsilat AS ToplamTahsilat, k.ToplamBorc AS ToplamBorc, "
                                  "k.Bakiye AS Bakiye FROM (SELECT Islemid, ToplamTahsilat, ToplamBorc, "
                                  "ToplamBorc-ToplamTahsilat AS Bakiye FROM ") +
                   schema::customerTotals(*f.db) + QStringLiteral(" AS t") +
                   (everyone ? QString() : QStringLiteral(" WHERE ToplamBorc-ToplamTahsilat > 0")) +
                   QStringLiteral(") AS k INNER JOIN tblmusteri m ON m.Sirano = k.Islemid"));
        whole->open();
        whole->sort(QStringLiteral("Adi ASC, Sirano ASC"));
        const auto want = rowsIn(
                whole, {QStringLiteral("ToplamTahsilat"), QStringLiteral("ToplamBorc"), QStringLiteral("Bakiye")});
        const auto got = debtorRows(*f.db, {std::nullopt, everyone});
        // Keeps the comparison from passing on short or empty lists. The amounts above give 185
        // debtors, and 231 rows for everyone.
        QVERIFY(want->rowCount() > 150);
        QCOMPARE(got->rowCount(), want->rowCount());
        // From the last row back, so that blocks are read in any order.
        for (int r = want->rowCount() - 1; r >= 0; --r)
            for (const QString& field : fields)
                if (got->value(r, field) != want->value(r, field))
                    QFAIL(qPrintable(
                            QStringLiteral("row %1 %2: %3, statement %4")
                                    .arg(r)
                                    .arg(field, got->value(r, field).toString(), want->value(r, field).toString())));
        const DebtorTotals a = debtorTotals(*got), b = debtorTotals(*want);
        QCOMPARE(a.borc, b.borc);
        QCOMPARE(a.tahsilat, b.tahsilat);
        QCOMPARE(a.bakiye, b.bakiye);
    }
}

// The box offers the two groups in use and is enabled by the choice to print by group. With ESNAF
// chosen the total is BEKİR's 60; the 100 owed by AHMET counts neither in toplamborc() nor on the
// page.
void StatementTest::debtorListWindowPrintsTotalsAndCriterion()
{
    AccountFixture f;
    AppContext app {f.folder.path(), *f.db, f.fake.platform()};
    const qint64 a = customerIn(f, QStringLiteral("AHMET"), QStringLiteral("FİLO"));
    const qint64 b = customerIn(f, QStringLiteral("BEKİR"), QStringLiteral("ESNAF"));
    f.debt(a, "2026-12-01", "09:00:00", 100);
    f.debt(b, "2026-12-01", "09:00:00", 60);
    Tfrmdetaysecim w(app);
    Driver d(w);
    w.show();
    auto* groups = d.find<QComboBox>(QStringLiteral("cmbox_ozelalan"));
    QCOMPARE(groups->count(), 2);
    QVERIFY(!groups->isEnabled());
    d.find<QRadioButton>(QStringLiteral("rdbtn_goreyazdir"))->setChecked(true);
    QVERIFY(groups->isEnabled());
    groups->setCurrentText(QStringLiteral("ESNAF"));
    d.click(QStringLiteral("btn_raporla"));
    QVERIFY(w.isVisible());
    QCOMPARE(w.toplamborc(), Money::fromUnits(60));
    const QStringList texts = w.preview().document().texts(0);
    for (const char* t : {"Borçlu Listesi", "BEKİR", "Kriter : ESNAF", "60,00 ₺", "Borçlu Müşteri"})
        QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
    QVERIFY(!texts.contains(QStringLiteral("AHMET")));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.fake.problems().join(QLatin1Char('\n'))));
}

// The tests show widgets, so they need the application object that QTEST_MAIN creates before
// running the slots.
QTEST_MAIN(StatementTest)
#include "tst_statement.moc"
