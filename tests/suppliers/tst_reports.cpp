/*
 * Tests the supplier reports at two levels: the row functions, read column by column from the
 * database, and the finished output, read back from the preview's pages or the spreadsheet's
 * cells. The fixture gives one supplier five entries from October and November 2026, and the
 * expected sums build on them. Stored balances have to be recomputed after entries are added,
 * before a statement is read. A preview has to be shown before its text can be read.
 */
#include "ReadBack.h"
#include "SupplierFixture.h"
#include "core/report/PreviewWindow.h"
#include "core/report/TextFlow.h"
#include "suppliers/book/LedgerStore.h"
#include "suppliers/records/SupplierRecord.h"
#include "suppliers/report/SupplierReports.h"

#include <QFile>

using namespace kv;
using kv::test::SupplierFixture;

namespace {

// The base is built first, so app and db are ready for the reports object and for the supplier
// added here.
struct Reports : SupplierFixture {
    SupplierReports reports {app};
    qint64 metal = addSupplier(QStringLiteral("ÇELİK METAL"), QStringLiteral("METAL"), false);

    Reports()
    {
        db->exec(QStringLiteral("UPDATE tblfirma SET Adi = 'GÜNEŞ OTO'"));
        // Balances computed through the store, as the book leaves them.
        addEntry(metal, QStringLiteral("2026-10-20"), QStringLiteral("09:00:00"), 1000, 0);
        // With this payment the balances run 1.000, 700, 900, 950 and 1.350 over the five entries.
        addEntry(metal, QStringLiteral("2026-11-01"), QStringLiteral("08:00:00"), 0, 300);
        addEntry(metal, QStringLiteral("2026-11-15"), QStringLiteral("10:00:00"), 200, 0, QStringLiteral("2026-12-20"));
        // Same day and same due date as the entry above, so that the dues report has two debts to
        // merge.
        addEntry(metal, QStringLiteral("2026-11-15"), QStringLiteral("11:00:00"), 50, 0, QStringLiteral("2026-12-20"));
        // Due after the range that the dues tests ask for, so it must stay out of that report.
        addEntry(metal, QStringLiteral("2026-11-30"), QStringLiteral("10:00:00"), 400, 0, QStringLiteral("2027-02-01"));
        // Runs after the last insert, because the balances come from a walk over all entries.
        recompute(metal);
    }
    void recompute(qint64 supplier) { LedgerStore(*db).recompute(supplier); }
    // The result is dereferenced directly, so the key must belong to an existing supplier.
    SupplierRecord supplier(qint64 k) { return *SupplierStore(*db).read(k); }
    QString text()
    {
        // Reads whatever the preview holds now, so a show call has to come first. All pages are
        // joined, and a test need not know where a page breaks.
        const report::Document& doc = reports.preview().document();
        QStringList all;
        for (int p = 0; p < doc.pageCount(); ++p) all << report::pageLines(doc, p);
        return all.join(QLatin1Char('\n'));
    }
    static QStringList column(const report::ReportData& rows, const QString& name)
    {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QVariant v = rows.value(r, name);
            // Money is written with two decimals and everything else as plain text, so one string
            // list can check either kind of column.
            out << (report::isMoney(v) ? report::toMoney(v).toString(2) : v.toString());
        }
        return out;
    }
};

} // namespace

class ReportsTest : public QObject {
    Q_OBJECT
private slots:
    void statementRangeIncludesBothEndsAndCarriesTheBalance();
    void statementOfOneKind();
    void statementPreviewAndSpreadsheet();
    void creditorsListOnlySuppliersOwedUnlessAsked();
    void duesGroupByDayWithinTheRange();
    void emptyReportsStillPreview();
};

void ReportsTest::statementRangeIncludesBothEndsAndCarriesTheBalance()
{
    Reports f;
    StatementChoice c;
    c.dateRange = true;
    c.from = QDate(2026, 11, 1);
    c.to = QDate(2026, 11, 30);
    const auto rows = statementRows(*f.db, f.metal, c);
    // The entries of 1 and 30 November lie on the two ends and are both included; only the one of
    // 20 October drops out.
    QCOMPARE(Reports::column(*rows, QStringLiteral("Tarih")).size(), 4);
    // The first row of the month is a payment: its balance carries October's debt.
    QCOMPARE(Reports::column(*rows, QStringLiteral("YuruyenBakiye")),
             (QStringList {"700,00", "900,00", "950,00", "1.350,00"}));
    // Totals cover only the rows in range: 200 + 50 + 400 = 650, less 300 is 350. The last running
    // balance is 1.350 because it also carries October's 1000.
    const LedgerTotals t = statementTotals(*rows);
    QCOMPARE(t.borc, kv::test::tl(650));
    QCOMPARE(t.bakiye(), kv::test::tl(350));
    f.check();
}

void ReportsTest::statementOfOneKind()
{
    Reports f;
    // A negative debt tells "above zero" apart from "not zero"; the row must be missing from the
    // debts below.
    f.addEntry(f.metal, QStringLiteral("2026-12-01"), QStringLiteral("09:00:00"), -5, 0); // not above zero
    f.recompute(f.metal);
    StatementChoice c;
    c.kind = StatementChoice::Kind::Debts;
    const auto debts = statementRows(*f.db, f.metal, c);
    QCOMPARE(Reports::column(*debts, QStringLiteral("Borc")), (QStringList {"1.000,00", "200,00", "50,00", "400,00"}));
    // 1000 + 200 + 50 + 400 = 1650, with no payments to subtract and without the -5.
    QCOMPARE(statementTotals(*debts).bakiye(), kv::test::tl(1650));
    c.kind = StatementChoice::Kind::Payments;
    QCOMPARE(Reports::column(*statementRows(*f.db, f.metal, c), QStringLiteral("Odeme")), QStringList {"300,00"});
    f.check();
}

void ReportsTest::statementPreviewAndSpreadsheet()
{
    Reports f;
    // Left as it is, the choice sets no dates and no kind, so all five entries appear.
    StatementChoice c;
    QVERIFY(f.reports.showStatement(f.supplier(f.metal), c));
    const QString text = f.text();
    QVERIFY2(text.contains(QStringLiteral("Hesap Ekstresi")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Tedarikçi Firma : ÇELİK METAL")));
    QVERIFY(text.contains(QStringLiteral("İşlem Sayısı : 5")));
    QVERIFY(text.contains(QStringLiteral("Bakiye : ") + kv::test::tl(1350).format()));
    // The total line drops the decimals: 1.650 - 300 = 1.350.
    QVERIFY(text.contains(QStringLiteral("TOPLAM 1.650 300 1.350")));

    // A name typed with ".xlsx" gets it twice; cancelling writes nothing.
    f.fake.dialogs.saveAnswers.push_back(f.folder.file(QStringLiteral("ekstre.xlsx")));
    const QString path = f.reports.exportStatement(f.metal, c);
    QCOMPARE(path, f.folder.file(QStringLiteral("ekstre.xlsx.xlsx")));
    const auto cells = kv::test::xlsxCells(path);
    QCOMPARE(cells.value(QStringLiteral("A1")).text, QStringLiteral("FaturaNo"));
    QCOMPARE(cells.value(QStringLiteral("B1")).text, QStringLiteral("Açıklama"));
    QCOMPARE(cells.value(QStringLiteral("G1")).text, QStringLiteral("Bakiye"));
    QCOMPARE(cells.value(QStringLiteral("B2")).text, QStringLiteral("KAYIT"));
    // The amount must arrive as a number cell, not as text.
    QVERIFY(cells.value(QStringLiteral("E2")).number);
    // Row 1 holds the headings and rows 2 to 6 the five entries, so nothing may stand in row 7.
    QVERIFY(cells.contains(QStringLiteral("G6")) && !cells.contains(QStringLiteral("A7")));
    // The only queued file name is used up, so this call counts as cancelled and returns an empty
    // path.
    QVERIFY(f.reports.exportStatement(f.metal, c).isEmpty());
    f.check();
}

void ReportsTest::creditorsListOnlySuppliersOwedUnlessAsked()
{
    Reports f;
    // Its debt of 100 is paid in full, so it has entries but is owed nothing.
    const qint64 even = f.addSupplier(QStringLiteral("DENK BOYA"), QStringLiteral("BOYA"));
    f.addEntry(even, QStringLiteral("2026-01-01"), QStringLiteral("09:00:00"), 100, 0);
    f.addEntry(even, QStringLiteral("2026-01-02"), QStringLiteral("09:00:00"), 0, 100);
    f.addSupplier(QStringLiteral("HİÇ HAREKETSİZ"), QStringLiteral("AKÜ"));
    QCOMPARE(Reports::column(*creditorRows(*f.db, QString(), false, false), QStringLiteral("Adi")),
             QStringList {"ÇELİK METAL"});
    // The last flag brings in the supplier with a zero balance, but not the one without entries.
    // BOYA comes before METAL; by name, Ç would come before D.
    QCOMPARE(Reports::column(*creditorRows(*f.db, QString(), false, true), QStringLiteral("Adi")),
             (QStringList {"DENK BOYA", "ÇELİK METAL"})); // by sector
    // With a sector given, ÇELİK METAL is left out although it is owed money.
    QCOMPARE(Reports::column(*creditorRows(*f.db, QStringLiteral("BOYA"), true, true), QStringLiteral("Adi")),
             QStringList {"DENK BOYA"});

    QVERIFY(f.reports.showCreditors(QString(), false, false));
    QVERIFY(f.text().contains(QStringLiteral("Alacaklı Tedarikçi : 1")));
    // A preview needs no printer: only printing asks for one.
    f.fake.printers.names.clear();
    QVERIFY(f.reports.showCreditors(QString(), false, false));
    f.check();
}

void ReportsTest::duesGroupByDayWithinTheRange()
{
    Reports f;
    // A supplier without a sector is still found through its key.
    const qint64 bare = f.addSupplier(QStringLiteral("SEKTÖRSÜZ"));
    f.addEntry(bare, QStringLiteral("2026-12-01"), QStringLiteral("09:00:00"), 80, 0, QStringLiteral("2026-12-16"));
    const auto rows = duesRows(*f.db, QDate(2026, 12, 16), QDate(2027, 1, 16));
    // Ordered by due day, 16 December before 20 December. Neither the names nor the entry dates
    // would give this order.
    QCOMPARE(Reports::column(*rows, QStringLiteral("Adi")), (QStringList {"SEKTÖRSÜZ", "ÇELİK METAL"}));
    // The two debts of 15.11 due on 20.12 make one row with their sum; 01.02.2027 is outside.
    QCOMPARE(Reports::column(*rows, QStringLiteral("ToplamBorc")), (QStringList {"80,00", "250,00"}));
    // This is the supplier's whole balance, not the one at the entry: 1.350, where the walk stood
    // at 950 after the second debt.
    QCOMPARE(Reports::column(*rows, QStringLiteral("Bakiye")), (QStringList {"80,00", "1.350,00"}));
    QVERIFY(f.reports.showDues(QDate(2026, 12, 16), QDate(2027, 1, 16)));
    // Counts the grouped rows, so three debts in range make 2.
    QVERIFY(f.text().contains(QStringLiteral("İşlem Sayısı : 2")));
    f.check();
}

void ReportsTest::emptyReportsStillPreview()
{
    Reports f;
    // Removes the entries but keeps the supplier, so the reports run with nothing to sum.
    f.db->exec(QStringLiteral("DELETE FROM tbltedarikciislem"));
    QVERIFY(f.reports.showDues(QDate(2026, 12, 16), QDate(2027, 1, 16)));
    QVERIFY(f.text().contains(QStringLiteral("İşlem Sayısı : 0")));
    QVERIFY(f.reports.showCreditors(QString(), false, true));
    // A default Money is zero, so the total is still printed when no creditor is listed.
    QVERIFY(f.text().contains(QStringLiteral("Toplam Borç : ") + Money().format()));
    QVERIFY(f.reports.showStatement(f.supplier(f.metal), StatementChoice()));
    QVERIFY(f.text().contains(QStringLiteral("İşlem Sayısı : 0")));
    QVERIFY(f.reports.showSupplierList());
    // The supplier list does not depend on entries. METAL stands twice, as the end of the name and
    // as the sector.
    QVERIFY(f.text().contains(QStringLiteral("1 ÇELİK METAL METAL")));
    f.check();
}

QTEST_MAIN(ReportsTest)
#include "tst_reports.moc"
