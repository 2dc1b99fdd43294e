/*
 * Checks the transaction reports: rows by date range, by customer and by day, with their totals,
 * printed previews and Excel export. Book places rows just inside and just outside the month from
 * 16 November to 16 December 2026, and the tests read them through rangeRows() and customerRows()
 * or through TransactionReportWindows. Dialog tests register a handler that acts as the user while
 * the dialog is open, then open the report and check what the preview holds.
 */
#include "ReadBack.h"
#include "ReportsFixture.h"
#include "core/report/Document.h"
#include "core/report/PreviewWindow.h"
#include "reports/report/ReportCustomers.h"
#include "reports/transactions/TransactionRows.h"
#include "reports/windows/ReportCustomersModel.h"
#include "reports/windows/Tfrmmusterirapor.h"
#include "reports/windows/Tfrmtariharasi.h"
#include "reports/windows/TransactionReportWindows.h"
#include "support/Driver.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace kv;
using namespace kv::test;

namespace {

// Takes the description of each row in list order, so the expected lists check order and selection
// together.
QStringList yapilan(const report::ReportData& rows)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) out << rows.value(r, QStringLiteral("Yapilan")).toString();
    return out;
}

// A fixture with two customers and rows around the end of November.
struct Book : ReportsFixture {
    qint64 ali = customer(QStringLiteral("ALİ"), QStringLiteral("KAYA"), QStringLiteral("(532) 111 22 33"));
    qint64 cem = customer(QStringLiteral("CEM"), QStringLiteral("ÇELİK"));
    Book()
    {
        row(ali, QStringLiteral("2026-11-15"), QStringLiteral("ÖNCE"), 50, 0);
        // The two rows of this day are entered against their times, 11:00 before 08:00, so a list
        // sorted by time can be told from one that is not.
        row(ali, QStringLiteral("2026-11-16"), QStringLiteral("İLK GÜN"), 100, 0, QStringLiteral("11:00:00"));
        row(ali, QStringLiteral("2026-11-16"), QStringLiteral("PEŞİN (Tahsilat)"), 0, 300, QStringLiteral("08:00:00"));
        row(cem, QStringLiteral("2026-12-16"), QStringLiteral("SON GÜN"), 40, 0);
        row(cem, QStringLiteral("2026-12-17"), QStringLiteral("SONRA"), 70, 0);
    }
};

} // namespace

// Every test builds its own fixture on the stack, so the slots share no rows, windows or answers
// and may be changed one at a time.
class TransactionReportsTest : public QObject {
    Q_OBJECT
private slots:
    void rangeIncludesBothEndsAndFiltersMovements_data();
    void rangeIncludesBothEndsAndFiltersMovements();
    void customerRowsWithAndWithoutRange();
    void dailyReportListsTodayByNameWithTotals();
    void emptyDayPrintsHeadingWithZeros();
    void rangeWindowPreviewsAndCloses();
    void excelAppendsExtensionAndKeepsTurkishLetters();
    void customerWindowSearchesAndResets();
    void customerReportWithoutCustomerHasNoRows();
};

void TransactionReportsTest::rangeIncludesBothEndsAndFiltersMovements_data()
{
    QTest::addColumn<int>("movements");
    QTest::addColumn<QStringList>("expected");
    // The rows of 15 November and 17 December lie one day outside the range and appear in no list.
    // Within 16 November the 11:00 row stays ahead of the 08:00 one: this list does not sort by
    // time, unlike the customer's.
    QTest::newRow("all") << int(Movements::All) << QStringList {"İLK GÜN", "PEŞİN (Tahsilat)", "SON GÜN"};
    QTest::newRow("debts") << int(Movements::Debts) << QStringList {"İLK GÜN", "SON GÜN"};
    QTest::newRow("collections") << int(Movements::Collections) << QStringList {"PEŞİN (Tahsilat)"};
}

void TransactionReportsTest::rangeIncludesBothEndsAndFiltersMovements()
{
    QFETCH(int, movements);
    QFETCH(QStringList, expected);
    Book f;
    const auto rows = rangeRows(*f.db, {QDate(2026, 11, 16), QDate(2026, 12, 16)}, Movements(movements));
    QCOMPARE(yapilan(*rows), expected);
    // Money arrives as money, exactly.
    const MovementTotals totals = totalsOf(*rows);
    // The figures hold only for the full list: debts 100 + 40 = 140, collections 300, so the
    // balance is 140 - 300 = -160.
    if (Movements(movements) == Movements::All) {
        QCOMPARE(totals.borc, Money::fromUnits(140));
        QCOMPARE(totals.tahsilat, Money::fromUnits(300));
        QCOMPARE(totals.bakiye(), Money::fromUnits(-160));
    }
}

void TransactionReportsTest::customerRowsWithAndWithoutRange()
{
    Book f;
    // Without a range every row of the customer, by date and then time.
    QCOMPARE(yapilan(*customerRows(*f.db, f.ali, std::nullopt, Movements::All)),
             (QStringList {"ÖNCE", "PEŞİN (Tahsilat)", "İLK GÜN"}));
    QCOMPARE(yapilan(*customerRows(*f.db, f.ali, DateRange {QDate(2026, 11, 16), QDate(2026, 11, 16)},
                                   Movements::Debts)),
             QStringList {"İLK GÜN"});
    // Key 0 belongs to no customer and must give an empty result rather than everyone's rows.
    QCOMPARE(customerRows(*f.db, 0, std::nullopt, Movements::All)->rowCount(), 0);
}

void TransactionReportsTest::dailyReportListsTodayByNameWithTotals()
{
    Book f;
    const qint64 can = f.customer(QStringLiteral("ÇAĞLA"), QStringLiteral("ER"));
    f.row(can, QStringLiteral("2026-12-16"), QStringLiteral("YAĞ"), 0, 25);
    TransactionReportWindows reports(f.app);
    QVERIFY(reports.printDailyReport());
    const report::Document& doc = reports.dailyPreview().document();
    const QStringList texts = doc.texts(0);
    // Turkish order: C before Ç.
    QVERIFY(texts.indexOf(QStringLiteral("CEM")) >= 0);
    // An order that treated Ç as C would put ÇAĞLA first, since A comes before E; only with Ç as a
    // letter of its own after C does CEM lead.
    QVERIFY(texts.indexOf(QStringLiteral("CEM")) < texts.indexOf(QStringLiteral("ÇAĞLA")));
    QVERIFY(!texts.contains(QStringLiteral("ALİ")));
    // Two rows fall on today, CEM's debt of 40 and ÇAĞLA's collection of 25, which leaves 40 - 25
    // = 15. ALİ has no row today and so is not listed.
    for (const char* t : {"Günlük Rapor", "İşlem Sayısı", "2", "Toplam Bakiye", "15,00 ₺", "TOPLAM", "Cep Telefonu"})
        QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
    f.check();
}

void TransactionReportsTest::emptyDayPrintsHeadingWithZeros()
{
    ReportsFixture f;
    TransactionReportWindows reports(f.app);
    QVERIFY(reports.printDailyReport());
    const report::Document& doc = reports.dailyPreview().document();
    QCOMPARE(doc.pageCount(), 1);
    const QStringList texts = doc.texts(0);
    QVERIFY(texts.contains(QStringLiteral("0")));
    // The three amounts are the totals; they must still be printed when there are no rows to add
    // up.
    QCOMPARE(texts.count(QStringLiteral("0,00 ₺")), 3);
    f.check();
}

void TransactionReportsTest::rangeWindowPreviewsAndCloses()
{
    Book f;
    TransactionReportWindows reports(f.app);
    Tfrmtariharasi& w = reports.rangeWindow();
    Driver d(w);
    // A failing QVERIFY leaves with a bare return, which a lambda returning a value cannot do, so
    // the handler reports trouble by number: -1 for wrong dates, -2 if the dialog stays open after
    // the click.
    f.fake.modal.on(QStringLiteral("Tfrmtariharasi"), [&](QDialog& dialog) {
        dialog.show();
        // A month back from today, both days shown.
        if (d.find<QDateEdit>(QStringLiteral("dtilktarih"))->date() != QDate(2026, 11, 16)) return -1;
        if (d.find<QDateEdit>(QStringLiteral("dtsontarih"))->date() != QDate(2026, 12, 16)) return -1;
        d.find<QRadioButton>(QStringLiteral("rdbtn_borclar"))->setChecked(true);
        d.click(QStringLiteral("Button1"));
        return dialog.isVisible() ? -2 : dialog.result();
    });
    reports.openRangeReport();
    QVERIFY(!w.isVisible());
    const QStringList texts = reports.rangePreview().document().texts(0);
    QVERIFY(texts.contains(QStringLiteral("16.11.2026---16.12.2026")));
    QVERIFY(texts.contains(QStringLiteral("İLK GÜN")));
    QVERIFY(texts.contains(QStringLiteral("SON GÜN")));
    QVERIFY(!texts.contains(QStringLiteral("PEŞİN (Tahsilat)")));
    QVERIFY(!texts.contains(QStringLiteral("SONRA")));
    // Only debts within the month count: 100 of İLK GÜN and 40 of SON GÜN.
    QVERIFY(texts.contains(QStringLiteral("140,00 ₺")));
    f.check();
}

void TransactionReportsTest::excelAppendsExtensionAndKeepsTurkishLetters()
{
    Book f;
    TransactionReportWindows reports(f.app);
    const QString chosen = f.folder.path() + QStringLiteral("/hareket.xlsx");
    // A single answer is queued: it serves the first export, and the second one finds none, which
    // acts as a cancelled dialog.
    f.fake.dialogs.saveAnswers.push_back(chosen);
    QVERIFY(reports.exportRange({QDate(2026, 11, 16), QDate(2026, 12, 16)}, Movements::All));
    // The extension is added to whatever name was chosen, even one that already has it, so the
    // file is hareket.xlsx.xlsx.
    const auto cells = xlsxCells(chosen + QStringLiteral(".xlsx"));
    QCOMPARE(cells.value(QStringLiteral("A1")).text, QStringLiteral("Satılan Ürün/Yapılan İş"));
    QCOMPARE(cells.value(QStringLiteral("G1")).text, QStringLiteral("Borç"));
    QCOMPARE(cells.value(QStringLiteral("A2")).text, QStringLiteral("İLK GÜN"));
    // Amounts must arrive as number cells, not as text, so that a spreadsheet can calculate with
    // them.
    QVERIFY(cells.value(QStringLiteral("G2")).number);
    QCOMPARE(cells.value(QStringLiteral("G2")).text, QStringLiteral("100"));
    QCOMPARE(cells.value(QStringLiteral("F3")).text, QStringLiteral("300"));

    // Cancelling the dialog writes nothing.
    QVERIFY(reports.exportCustomer({f.ali, {}, {}, {}}, std::nullopt, Movements::All));
    QCOMPARE(QDir(f.folder.path()).entryList({QStringLiteral("*.xlsx")}).size(), 1);
    f.check();
}

void TransactionReportsTest::customerWindowSearchesAndResets()
{
    Book f;
    // A customer whose surname is made of the SQL wildcards % and _, used to prove that the search
    // does not treat them as such.
    f.customer(QStringLiteral("ALİM"), QStringLiteral("%_"));
    TransactionReportWindows reports(f.app);
    Tfrmmusterirapor& w = reports.customerWindow();
    // Watches the model as long as the test lasts and reports a failure if a search changes its
    // rows without the proper signals.
    QAbstractItemModelTester tester(&w.customers());
    Driver d(w);
    // Steps are numbered because the handler cannot use the test macros: the assignment records
    // the step and returns it, and the check after the dialog shows which one failed.
    int failedStep = 0;
    f.fake.modal.on(QStringLiteral("Tfrmmusterirapor"), [&](QDialog& dialog) {
        dialog.show();
        if (w.customers().rowCount() != 3) return failedStep = 1;
        d.type(QStringLiteral("Edit1"), QStringLiteral("ali")); // upper-cased as typed
        // Upper-casing follows Turkish rules, where i becomes İ; the usual ALI would not match the
        // stored name.
        if (d.find<QLineEdit>(QStringLiteral("Edit1"))->text() != QStringLiteral("ALİ")) return failedStep = 2;
        if (w.customers().rowCount() != 2) return failedStep = 3;
        d.type(QStringLiteral("Edit2"), QStringLiteral("%")); // taken literally
        // Both ALİ and ALİM match the first box; read as a wildcard, % would keep them both, while
        // taken as a plain character it leaves only ALİM.
        if (w.customers().rowCount() != 1 || w.customers().customerAt(0)->adi != QStringLiteral("ALİM"))
            return failedStep = 4;
        d.find<QLineEdit>(QStringLiteral("Edit2"))->clear();
        d.type(QStringLiteral("Edit2"), QStringLiteral("kaya"));
        if (w.customers().rowCount() != 1) return failedStep = 5;
        // The dates follow the check box; without it the whole account is reported.
        if (d.find<QDateEdit>(QStringLiteral("dtilktarih"))->isEnabled()) return failedStep = 6;
        // Clicked while the check box is still off, so the preview covers ALİ's whole account,
        // ÖNCE included: 50 + 100 - 300 = -150.
        d.click(QStringLiteral("Button1"));
        d.find<QCheckBox>(QStringLiteral("chkboxtarih"))->setChecked(true);
        if (!d.find<QDateEdit>(QStringLiteral("dtilktarih"))->isEnabled()) return failedStep = 7;
        dialog.reject();
        return 0;
    });
    reports.openCustomerReport();
    QCOMPARE(failedStep, 0);
    const QStringList texts = reports.customerPreview().document().texts(0);
    for (const char* t : {"Müşteri Raporu", "ALİ", "KAYA", "(532) 111 22 33", "ÖNCE", "İLK GÜN", "-150,00 ₺"})
        QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
    // Closing empties the searches, clears the range and selects every movement again.
    QCOMPARE(d.find<QLineEdit>(QStringLiteral("Edit1"))->text(), QString());
    QVERIFY(!d.find<QCheckBox>(QStringLiteral("chkboxtarih"))->isChecked());
    QVERIFY(d.find<QRadioButton>(QStringLiteral("rdbtn_tumislemler"))->isChecked());
    f.check();
}

void TransactionReportsTest::customerReportWithoutCustomerHasNoRows()
{
    ReportsFixture f;
    TransactionReportWindows reports(f.app);
    // A default ReportCustomer stands for no choice made. The report is still produced, with no
    // rows and its three totals at zero.
    QVERIFY(reports.previewCustomer(ReportCustomer {}, std::nullopt, Movements::All));
    const QStringList texts = reports.customerPreview().document().texts(0);
    QCOMPARE(texts.count(QStringLiteral("0,00 ₺")), 3);
    f.check();
}

QTEST_MAIN(TransactionReportsTest)
#include "tst_transactions.moc"
