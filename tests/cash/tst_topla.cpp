/*
 * Drives the cash book window through its totals dialog to the printed report, and checks that all
 * three agree on the listed rows. Rows are written to the database, the window is shown with a
 * December date range, and its print button opens the dialog, where a callback reads the boxes and
 * may press the dialog's own print button. That second press fills the preview, whose document the
 * tests then read as lists of texts per page.
 */
#include "KasaFixture.h"
#include "cash/windows/CashRowsModel.h"
#include "cash/windows/Tfrmtopla.h"
#include "core/report/PreviewWindow.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>

using namespace kv;
using kv::test::Driver;

namespace {

// Cash book window on a database whose company record is filled in, since the report prints these
// values around the list.
struct Window : kv::test::KasaFixture {
    Window()
    {
        db->exec(QStringLiteral("UPDATE tblfirma SET Adi='GÜNEŞ OTO SERVİS', Email='servis@gunes.com.tr', "
                                "Adres='SANAYİ SİTESİ 4. BLOK', Web='www.gunes.com.tr', Telefon='(312)555-1234', "
                                "VergiDairesi='ÇANKAYA', VergiNo='1234567890'"));
    }
    // December on the cash book, money type "Tümü".
    void showDecember()
    {
        // The rows must be in the table before this is called, as the tests do; the two dates then
        // limit the list to December.
        kasa.show();
        d.find<QDateEdit>(QStringLiteral("dtpilktarih"))->setDate(QDate(2026, 12, 1));
        d.find<QDateEdit>(QStringLiteral("dtpsontarih"))->setDate(QDate(2026, 12, 31));
    }
    // December holds 100 and 50.25 in and 40 out, which gives the totals 150.25, 40 and 110.25.
    // The November row of 1000 would show up at once in any total that ignored the dates.
    void sample()
    {
        in(QStringLiteral("2026-12-01"), QStringLiteral("İLK GÜN"), 100, QStringLiteral("Nakit"),
           QStringLiteral("09:05:30"));
        // Written straight to the table with a raw amount: 502500 ten-thousandths are 50.25.
        db->exec(QStringLiteral("INSERT INTO tblkasa (Tarih, Saat, Tur, Aciklama, Giren, Cikan, Tip) VALUES "
                                "('2026-12-02', '2026-12-02 10:00:00', 'Giren', 'POS', 502500, 0, 'Kart')"));
        out(QStringLiteral("2026-12-31"), QStringLiteral("SON GÜN"), 40, QStringLiteral("Nakit"),
            QStringLiteral("23:59:00"));
        in(QStringLiteral("2026-11-30"), QStringLiteral("KASIM"), 1000);
    }
    // Opens the totals dialog; action runs inside it and its boxes are read when it opens.
    QStringList openTotals(const std::function<void(QDialog&)>& action = {})
    {
        QStringList boxes;
        // The handler must be set before the click below, because the dialog runs during that
        // click. It captures boxes and action by reference, which is sound only because both
        // outlive the click.
        fake.modal.on(QStringLiteral("Tfrmtopla"), [&](QDialog& dialog) {
            dialog.show();
            Driver t(dialog);
            for (const char* name : {"edt_toplamgiren", "edt_toplamcikan", "edt_kalanmiktar"})
                boxes << t.find<QLineEdit>(QLatin1String(name))->text();
            // The fourth entry names the widget with the focus, or is empty when none has it, so a
            // test can check where the dialog starts.
            boxes << (dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString());
            // Runs after the boxes are read, so whatever the action types does not appear in the
            // returned list.
            if (action) action(dialog);
            dialog.hide();
            return int(QDialog::Rejected);
        });
        d.click(QStringLiteral("btn_yazdir"));
        return boxes;
    }
    const report::Document& printed() { return kasa.totalsWindow().preview().document(); }
};

// Presses the dialog's print button. The cash book window has a button of the same name, which
// opens the dialog, so the Driver must be made on the dialog.
void print(QDialog& dialog)
{
    Driver(dialog).click(QStringLiteral("btn_yazdir"));
}

} // namespace

class ToplaTest : public QObject {
    Q_OBJECT
private slots:
    void totalsAreThoseOfTheListedRows();
    void previewsWithoutPrinter();
    void editedTotalPrintsAsEditedWhileTheSummarySumsTheRows();
    void longListKeepsTheHeadingOnTheFirstPage();
};

void ToplaTest::totalsAreThoseOfTheListedRows()
{
    Window w;
    w.sample();
    w.showDecember();
    const QStringList boxes = w.openTotals();
    QCOMPARE(boxes, (QStringList {QStringLiteral("150,25 ₺"), QStringLiteral("40,00 ₺"), QStringLiteral("110,25 ₺"),
                                  QStringLiteral("btn_yazdir")}));
    // The same as the grid's rows add up to.
    Money in, out;
    // Adds up the rows the book holds and formats them like the boxes, so the totals are checked
    // against the list as well as against fixed texts.
    for (const CashMovement& m : w.kasa.book().rows()) {
        in += m.giren;
        out += m.cikan;
    }
    QCOMPARE(in.format(), boxes[0]);
    QCOMPARE(out.format(), boxes[1]);
    // Three of the four sample rows; the November one is left out.
    QCOMPARE(w.kasa.model()->rowCount(), 3);
    w.check();
}

void ToplaTest::previewsWithoutPrinter()
{
    Window w;
    w.sample();
    w.showDecember();
    // With no printer names left, the preview must still open with its one page. Only print()
    // below is refused, and its message has to be announced before that call.
    w.fake.printers.names.clear();
    w.openTotals(print);
    report::PreviewWindow& preview = w.kasa.totalsWindow().preview();
    QVERIFY(preview.isVisible());
    QCOMPARE(w.printed().pageCount(), 1);
    // Printing it gives the cash book's own no-printer message.
    w.fake.messages.expect(QStringLiteral("Bilgisayarınızda yüklü veya varsayılan yazıcı yok.\nRaporu yazdırabilmek "
                                          "için masaüstünün Ayarlar > Yazıcılar ekranından ya da CUPS yönetim "
                                          "sayfasından (http://localhost:631) varsayılan yazıcı belirleyiniz yada "
                                          "bilgisayarınıza yazıcı ekleyiniz.\nRaporu yazıcı olmadan da \"Kaydet\" "
                                          "ile PDF, Excel, RTF veya Word dosyası olarak saklayabilirsiniz."),
                           QStringLiteral("Yazıcı Hatası"), MsgIcon::Information);
    QVERIFY(!preview.print());
    preview.close();
    w.check();
}

void ToplaTest::editedTotalPrintsAsEditedWhileTheSummarySumsTheRows()
{
    Window w;
    w.sample();
    w.showDecember();
    // The box is emptied first so that the typed text stands alone. It is not a plain number,
    // which shows that the report takes the box's text as it is.
    w.openTotals([](QDialog& dialog) {
        Driver t(dialog);
        t.find<QLineEdit>(QStringLiteral("edt_toplamgiren"))->clear();
        t.type(QStringLiteral("edt_toplamgiren"), QStringLiteral("999,99 TL elden"));
        print(dialog);
    });
    QVERIFY(w.kasa.totalsWindow().preview().isVisible());
    const report::Document& doc = w.printed();
    QCOMPARE(doc.pageCount(), 1);
    // A4 upright in millimetres, with margins of 10.
    QCOMPARE(doc.pageSetup.width(), 210.0);
    QCOMPARE(doc.pageSetup.height(), 297.0);
    QCOMPARE(doc.pageSetup.left(), 10.0);
    QCOMPARE(doc.pageSetup.bottom(), 10.0);
    const QStringList texts = doc.texts(0);
    // Each text is only looked up on the page, so the order of this list does not matter and
    // repeated texts are not counted.
    const QStringList expected {QStringLiteral("Kasa Raporu"),
                                QStringLiteral("Firma Adı"),
                                QStringLiteral("GÜNEŞ OTO SERVİS"),
                                QStringLiteral("Rapor Tarihi"),
                                QStringLiteral("16.12.2026 10:00:00"),
                                QStringLiteral("Rapor Tarih Aralığı"),
                                QStringLiteral("01.12.2026 --- 31.12.2026"),
                                QStringLiteral("Toplan Giren"),
                                QStringLiteral("999,99 TL elden"),
                                QStringLiteral("Toplam Çıkan"),
                                QStringLiteral("40,00 ₺"),
                                QStringLiteral("Kalan Miktar"),
                                QStringLiteral("110,25 ₺"),
                                QStringLiteral("No"),
                                QStringLiteral("Tarih"),
                                QStringLiteral("Saat"),
                                QStringLiteral("Tür"),
                                QStringLiteral("Tip"),
                                QStringLiteral("Açıklama"),
                                QStringLiteral("Giren"),
                                QStringLiteral("Çıkan"),
                                QStringLiteral("1"),
                                QStringLiteral("01.12.2026"),
                                QStringLiteral("09:05"),
                                QStringLiteral("İLK GÜN"),
                                QStringLiteral("100,00 ₺"),
                                QStringLiteral("2"),
                                QStringLiteral("50,25 ₺"),
                                QStringLiteral("Kart"),
                                QStringLiteral("3"),
                                QStringLiteral("31.12.2026"),
                                QStringLiteral("23:59"),
                                QStringLiteral("SON GÜN"),
                                QStringLiteral("TOPLAM"),
                                QStringLiteral("150,25"),
                                QStringLiteral("40"),
                                QStringLiteral("Email"),
                                QStringLiteral("servis@gunes.com.tr"),
                                QStringLiteral("Adres"),
                                QStringLiteral("SANAYİ SİTESİ 4. BLOK"),
                                QStringLiteral("Web Sitesi"),
                                QStringLiteral("Telefon"),
                                QStringLiteral("Vergi Dairesi"),
                                QStringLiteral("ÇANKAYA"),
                                QStringLiteral("Vergi No"),
                                QStringLiteral("1234567890")};
    for (const QString& t : expected) QVERIFY2(texts.contains(t), qPrintable(t));
    // Rows of the other month and the printed boxes' old text stay out.
    QVERIFY(!texts.contains(QStringLiteral("KASIM")));
    // contains compares whole texts, so the summary's "150,25" without the currency sign does not
    // match. Only the old content of the edited box would.
    QVERIFY(!texts.contains(QStringLiteral("150,25 ₺")));
    // The list runs from the oldest row to the newest.
    QVERIFY(texts.indexOf(QStringLiteral("İLK GÜN")) < texts.indexOf(QStringLiteral("SON GÜN")));
    w.check();
}

void ToplaTest::longListKeepsTheHeadingOnTheFirstPage()
{
    Window w;
    // Days run from 01 to 28 and start over, so i = 28 falls on 01 again and each date is valid in
    // December. Every row is worth 1, which makes the sum equal to the number of rows.
    for (int i = 0; i < 120; ++i)
        w.in(QStringLiteral("2026-12-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
             QStringLiteral("SATIR %1").arg(i + 1), 1);
    w.showDecember();
    w.openTotals(print);
    const report::Document& doc = w.printed();
    // At least three pages are needed so that one of them is neither first nor last.
    QVERIFY(doc.pageCount() >= 3);
    for (int page = 0; page < doc.pageCount(); ++page) {
        const QStringList texts = doc.texts(page);
        // The title and the company details belong on every page, the date range and column
        // headings only on the first, and the total only on the last. Comparing with first and
        // last also fails when a text turns up on a page where it should not be.
        const bool first = page == 0, last = page == doc.pageCount() - 1;
        QCOMPARE(texts.first(), QStringLiteral("Kasa Raporu"));
        QVERIFY(texts.contains(QStringLiteral("Vergi Dairesi")));
        QCOMPARE(texts.contains(QStringLiteral("Rapor Tarih Aralığı")), first);
        QCOMPARE(texts.contains(QStringLiteral("Açıklama")), first);
        QCOMPARE(texts.contains(QStringLiteral("TOPLAM")), last);
    }
    // Whole texts are counted here too, so the description "SATIR 120" does not add to the two
    // matches.
    const QStringList lastPage = doc.texts(doc.pageCount() - 1);
    // The last row's number and the sum of the 120 rows.
    QCOMPARE(lastPage.count(QStringLiteral("120")), 2);
    w.check();
}

QTEST_MAIN(ToplaTest)
#include "tst_topla.moc"
