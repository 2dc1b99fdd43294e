// Every report of the program, opened from the window and button a user opens it with: its
// preview comes up in front, active, and answers at once, also over the modal windows that
// opened it; "Kapat" is pressed through the window system, which drops a click on a window
// that a modal one still blocks.
#include "ProgramFixture.h"
#include "core/report/PreviewWindow.h"
#include "core/windows/Tfrmmain.h"
#include "customers/windows/Tfrmdefter.h"
#include "program/CustomerWindows.h"
#include "program/SupplierWindows.h"
#include "suppliers/windows/Tfrmtedarikcidefteri.h"
#include "support/Driver.h"
#include "workorders/orders/WorkOrderStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using namespace kv;
using kv::test::Driver;

namespace {

// A workshop with one of everything a report can show, due today (16.12.2026).
struct Workshop : kv::test::ProgramFixture {
    // Steps run inside handlers, where a failed QVERIFY would not end the test. They write to
    // these two lists instead, and the test checks both at its very end, so one run reports the
    // trouble of many reports.
    QStringList answered; // the reports whose preview answered, in order
    QStringList problems;

    Workshop()
    {
        // The rows lean on each other through their keys: Islemid and Musid 7 belong to customer
        // 7, TedarikciKimlik 3 to supplier 3. The customer was charged 1000000 (100,00) and paid
        // 200000 (20,00), so 80,00 stays open, and the supplier's 100,00 is wholly unpaid. The
        // product has 2 in stock against a Gmiktar of 5. Moving a date or settling a balance can
        // empty a list that the test expects to open.
        db->exec(QStringLiteral(
                "UPDATE tblfirma SET Adi='OTO KARVOLA';"
                "UPDATE tblayar SET Gstok=1, Gmiktar=5;"
                "INSERT INTO tblmusteri (Sirano, Adi, Soyadi, Cep, TcNo, BakimTarihi) "
                "VALUES (7, 'ALİ', 'KAYA', '(532)111-2233', '34 ABC 12', '2026-12-20');"
                "INSERT INTO tblislem (Islemid, Tarih, Saat, Yapilan, Fiyat, Adet, Borc, Tahsilat, OdemeSozuTarihi) VALUES "
                "(7, '2026-12-16', '2026-12-16 09:00:00', 'FREN', 1000000, 1, 1000000, 0, '2026-12-16'),"
                "(7, '2026-12-16', '2026-12-16 09:30:00', 'NAKİT (Tahsilat)', 0, 0, 0, 200000, NULL);"
                "INSERT INTO tbltedarikci (Kimlik, Adi, Sektoru) VALUES (3, 'AKSU', 'BOYA');"
                "INSERT INTO tbltedarikciislem (TedarikciKimlik, Tarih, Saat, Aciklama, Borc, Odeme, OdemeSozuTarihi) "
                "VALUES (3, '2026-12-16', '2026-12-16 10:00:00', 'FATURA', 1000000, 0, '2026-12-16');"
                "INSERT INTO tblcek (CekTuru, KesideTarihi, Tutar, Alacakli, HesapSahibi, Durumu) "
                "VALUES ('Alınan', '2026-12-16', 5000000, 'OTO KARVOLA', 'AHMET', 'Tahsil Edilmedi');"
                "INSERT INTO tblsenet (SenetTuru, OdemeTarihi, Tutar, Alacakli, BorcluAdi, Durumu) "
                "VALUES ('Alınan', '2026-12-16', 1230000, 'OTO KARVOLA', 'ZEKİ', 'Ödenmedi');"
                "INSERT INTO tblstok (Adi, Adet, SatisFiyati) VALUES ('YAĞ FİLTRESİ', 2, 3200000);"
                "INSERT INTO tblisemirleri (Musid, EmirNo, Km, Sikayet, Tarih, Pasif) "
                "VALUES (7, 'EN-1', '120.000', 'FREN SESİ', '2026-12-16 10:00:00', 0);"
                "INSERT INTO tblkasa (Tarih, Saat, Tur, Aciklama, Giren, Cikan, Tip) "
                "VALUES ('2026-12-16', '2026-12-16 09:00:00', 'Giren', 'FREN', 1000000, 0, 'Nakit');"));
        // The order needs a line for its detail window to show. With a quantity of 1, the line's
        // total is simply its price of 100.
        LineItem line;
        line.adi = QStringLiteral("BALATA");
        line.fiyat = Money::fromUnits(100);
        line.miktar = 1;
        line.tutar = line.fiyat;
        // The 1 is taken as the key of the work order inserted above, the first row of its table.
        WorkOrderStore(*db).appendLine(1, line);
    }

    // A modal window run as the program runs it: modal over the application while the steps
    // act in it, closed after them unless they closed it.
    void onModal(const QString& name, std::function<void(QDialog&)> steps)
    {
        fake.modal.on(name, [steps](QDialog& dialog) {
            // Modality has to be set while the window is hidden, as Qt applies it on showing. It
            // matters here: a preview that does not rise above this block would refuse the real
            // click in closePreview.
            dialog.setWindowModality(Qt::ApplicationModal);
            dialog.show();
            dialog.activateWindow();
            // Lets the window be shown and become active before the steps press anything, so that
            // a preview has to take the activation away from it.
            QApplication::processEvents();
            steps(dialog);
            if (dialog.isVisible()) dialog.reject();
            return dialog.result();
        });
    }

    void mainButton(const char* name) { windows.main().findChild<QToolButton*>(QLatin1String(name))->click(); }

    // The preview just opened for report: the one preview shown, the active window, and its
    // "Kapat" answers a real click.
    void closePreview(const QString& report)
    {
        // Showing and activating the preview takes events. They are handled first, so the checks
        // below see the settled state.
        QApplication::processEvents();
        QList<report::PreviewWindow*> shown;
        // Closed previews may still exist as hidden top-level widgets, so only visible ones count.
        // None at all means the button opened nothing, and two mean an earlier one was left open.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<report::PreviewWindow*>(w); p && p->isVisible()) shown << p;
        if (shown.size() != 1) {
            problems << QStringLiteral("%1: %2 previews shown").arg(report).arg(shown.size());
            // Leftover previews are closed so that one failure does not make the count wrong for
            // each report that follows.
            for (report::PreviewWindow* p : shown) p->close();
            return;
        }
        report::PreviewWindow* preview = shown.front();
        // A wrong active window is noted but does not end the check. The report can still reach
        // answered, which is why the test looks at problems as well as at the count.
        if (QApplication::activeWindow() != preview)
            problems << QStringLiteral("%1: the preview is not the active window (%2 is)")
                                .arg(report, QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                                          : QStringLiteral("none"));
        auto* close = preview->findChild<QAbstractButton*>(QStringLiteral("btn_kapat"));
        // The event is aimed at the native window, not at the button, so the button's centre is
        // converted to the preview's coordinates. Calling click() on the button would get past the
        // modal block and prove nothing.
        QTest::mouseClick(preview->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          close->mapTo(preview, close->rect().center()));
        QApplication::processEvents();
        // A preview still visible means the click was dropped. It is closed by hand so that the
        // remaining reports can be tried.
        if (preview->isVisible()) {
            problems << QStringLiteral("%1: \"Kapat\" did not answer: the preview is blocked").arg(report);
            preview->close();
            return;
        }
        answered << report;
    }

    // Presses the button a user sees with this caption.
    static void press(QWidget& window, const QString& caption)
    {
        // Captions are compared exactly, and hidden buttons with the same caption are passed over.
        // A missing caption throws at once, while a disabled button ignores the click and shows up
        // later as "0 previews shown".
        for (auto* b : window.findChildren<QAbstractButton*>())
            if (b->text() == caption && b->isVisible()) {
                b->click();
                return;
            }
        throw std::runtime_error("no button " + caption.toStdString() + " in " + window.objectName().toStdString());
    }

    // Takes the first table found in the window, whatever its name. Reports on a single record
    // need this call before their button is pressed.
    static void selectFirstRow(QWidget& window)
    {
        auto* grid = window.findChild<QTableView*>();
        grid->setCurrentIndex(grid->model()->index(0, 0));
    }
};

} // namespace

class PreviewsTest : public QObject {
    Q_OBJECT
private slots:
    void everyReportAnswersAtOnce();
};

// Within each section the handlers come first and the press that opens their window last, because
// a modal window runs its handler during that press. Nested windows need both handlers in place
// beforehand.
void PreviewsTest::everyReportAnswersAtOnce()
{
    Workshop w;
    // The report names hold Turkish letters, so they are read as UTF-8, while the plain ASCII
    // button names can go through QLatin1String.
    const auto report = [&w](const char* name) { return QString::fromUtf8(name); };

    // The start-up reminders, modal over the main window at its first showing, each row's list.
    w.onModal(QStringLiteral("Tfrmhatirlatma"), [&](QDialog& d) {
        // All six lists are opened from one showing of the reminder window, so it has to work
        // again after each preview closes.
        const char* rows[][2] = {{"btn_hesapdefteri", "Hatırlatma: Ödeme Sözü Listesi"},
                                 {"btn_tedarikcidefteri", "Hatırlatma: Vadeli Borçlar Listesi"},
                                 {"btn_senetdefteri", "Hatırlatma: Senet Listesi"},
                                 {"btn_cekdefteri", "Hatırlatma: Çek Listesi"},
                                 {"btn_bakim", "Hatırlatma: Bakımı Gelenler Listesi"},
                                 {"btn_stokazalan", "Hatırlatma: Stok Azalan Ürünler"}};
        for (const auto& [button, name] : rows) {
            Driver(d).click(QLatin1String(button));
            w.closePreview(report(name));
        }
    });
    w.windows.main().show(); // its first showing runs the reminders
    QApplication::processEvents();

    // Straight from the main window.
    const std::pair<const char*, const char*> direct[] = {
            {"btn_musterilistesi", "Müşteri Listesi"},   {"btn_urunlistesi", "Ürün Listesi"},
            {"btn_gunlukrapor", "Günlük Rapor"},         {"btn_genelrapor", "Genel Rapor"},
            {"btn_alacaklilistesi", "Alacaklı Listesi"}, {"btn_tedarikcilistesi", "Tedarikçi Listesi"}};
    // No modal window is open here, so each preview stands directly over the main window.
    for (const auto& [button, name] : direct) {
        w.mainButton(button);
        w.closePreview(report(name));
    }

    // Through a choice window, modal, its "Raporla".
    const std::tuple<const char*, const char*, const char*> chosen[] = {
            {"btn_islembazindarapor", "Tfrmtariharasi", "İşlem Bazında Rapor"},
            {"btn_borclulistesi", "Tfrmdetaysecim", "Borçlu Listesi"},
            {"btn_odemesigelenler", "TfrmOdemeListesi", "Ödeme Sözü Listesi"},
            {"btn_bakimigelenler", "Tfrmbakimigelenler", "Bakımı Gelenler Listesi"},
            {"btn_ozelliste", "Tfrmozelliste", "Özel Liste"},
            {"btn_alacaklitedarikciler", "Tfrmtddetaysecim", "Alacaklı Tedarikçiler"},
            {"btn_vadeliborclar", "Tfrmgelenodemeler", "Vadeli Borçlar Listesi"},
            {"btn_sorgululiste", "Tfrmsonkullanma", "Sorgulu Ürün Listesi"}};
    for (const auto& [button, window, name] : chosen) {
        // Registered and used within the same turn of the loop: the mainButton call below opens
        // the window. The name is copied into the handler, which stays registered after the turn
        // ends.
        w.onModal(QLatin1String(window), [&, name](QDialog& d) {
            Workshop::press(d, QStringLiteral("Raporla"));
            w.closePreview(report(name));
        });
        w.mainButton(button);
    }
    w.onModal(QStringLiteral("Tfrmmusterirapor"), [&](QDialog& d) {
        // This report is about one customer, so a row is chosen before "Raporla".
        Workshop::selectFirstRow(d);
        Workshop::press(d, QStringLiteral("Raporla"));
        w.closePreview(report("Müşteri Bazında Rapor"));
    });
    w.mainButton("btn_musteribazindarapor");

    // The cheque and note books, modal.
    w.onModal(QStringLiteral("Tfrmcekdefteri"), [&](QDialog& d) {
        Workshop::press(d, QStringLiteral("Listeyi Yazdır"));
        w.closePreview(report("Çek Listesi"));
    });
    w.mainButton("btn_cekdefteri");
    w.onModal(QStringLiteral("Tfrmsenetdefteri"), [&](QDialog& d) {
        Workshop::press(d, QStringLiteral("Listeyi Yazdır"));
        w.closePreview(report("Senet Listesi"));
        // The second report comes from the same open book, which shows that the book takes input
        // again once the list's preview is gone.
        Workshop::selectFirstRow(d);
        Workshop::press(d, QStringLiteral("Seçili Senedi Yazdır"));
        w.closePreview(report("Senet"));
    });
    w.mainButton("btn_senetdefteri");

    // The cash book and its totals window, both modal.
    w.onModal(QStringLiteral("Tfrmtopla"), [&](QDialog& d) {
        Workshop::press(d, QStringLiteral("Yazdır"));
        w.closePreview(report("Kasa Raporu"));
    });
    // The cash book's button does not open the preview itself but the totals window, whose handler
    // above presses "Yazdır". That preview therefore has two modal windows beneath it.
    w.onModal(QStringLiteral("Tfrmkasa"), [&](QDialog& d) { Workshop::press(d, QStringLiteral("Listeyi Yazdır")); });
    w.mainButton("btn_kasadefteri");

    // The work orders: the list and, from the lines, the printed form.
    w.onModal(QStringLiteral("Tfrmisemirleridetay"), [&](QDialog& d) {
        Workshop::press(d, QStringLiteral("Yazdır"));
        w.closePreview(report("İş Emri"));
    });
    w.onModal(QStringLiteral("Tfrmisemirleri"), [&](QDialog& d) {
        Workshop::press(d, QStringLiteral("Listeyi Yazdır"));
        w.closePreview(report("İş Emri Listesi"));
        Workshop::selectFirstRow(d);
        // Opens the detail window over the list, and its handler above closes the printed form
        // before this press returns.
        Workshop::press(d, QStringLiteral("İş Emri Detayı"));
    });
    w.mainButton("btn_isemirleri");

    // The account book, over which the statement, the line items and the receipt open.
    w.onModal(QStringLiteral("Tfrmmusteribul"),
              [](QDialog& d) { Driver(d).press(Qt::Key_Return, QStringLiteral("edt_adi")); });
    w.onModal(QStringLiteral("Tfrmekstre_ayarla"), [&](QDialog& d) {
        Workshop::press(d, QStringLiteral("Raporla"));
        w.closePreview(report("Hesap Ekstresi"));
    });
    w.onModal(QStringLiteral("Tfrmislemdetay"), [&](QDialog& d) {
        Workshop::press(d, QStringLiteral("Yazdır"));
        w.closePreview(report("İşlem Detayı"));
    });
    w.onModal(QStringLiteral("Tfrmtahsilat"), [](QDialog& d) {
        Driver drv(d);
        drv.find<QCheckBox>(QStringLiteral("CheckBox1"))->setChecked(true);
        drv.type(QStringLiteral("edt_aciklama"), QStringLiteral("nakit"));
        // The box is emptied before typing, so that "50" replaces the amount already there instead
        // of being added to it.
        drv.find<QLineEdit>(QStringLiteral("Edit2"))->clear();
        drv.type(QStringLiteral("Edit2"), QStringLiteral("50"));
        // F5 saves the collection. The receipt's preview is not closed in this handler but after
        // the collection window has returned, further down.
        drv.press(Qt::Key_F5);
    });
    w.mainButton("btn_hesapdefteri");
    {
        // The account book is not run through a modal handler: it stays open after the main
        // window's button returns, and the steps act on it from outside.
        QWidget& book = w.windows.customers().accountBook();
        Driver drv(book);
        drv.press(Qt::Key_F8);
        // The line items belong to one transaction, so a row must be current before the next
        // button is pressed.
        Workshop::selectFirstRow(book);
        drv.click(QStringLiteral("SpeedButton6")); // F4-İşlem Detayı
        drv.click(QStringLiteral("SpeedButton3")); // F3-Tahsilat, saved with a receipt
        w.closePreview(report("Tahsilat Dekontu"));
        book.close();
    }

    // The supplier book, over which its statement's choice window opens modally.
    w.onModal(QStringLiteral("Tfrmtedarikcibul"), [](QDialog& d) { d.reject(); }); // the first supplier
    w.onModal(QStringLiteral("Tfrmtdtariharasi"), [&](QDialog& d) {
        Workshop::press(d, QStringLiteral("Raporla"));
        w.closePreview(report("Tedarikçi Hesap Ekstresi"));
    });
    w.mainButton("btn_tedarikcidefteri");
    Workshop::press(w.windows.suppliers().accountBook(), QStringLiteral("Yazdır"));
    // Like the customers' account book, this one stays open until it is closed here, before the
    // settings are opened from the main window.
    w.windows.suppliers().accountBook().close();

    // The settings' recovery sheet.
    w.onModal(QStringLiteral("Tfrmayarlar"), [&](QDialog& d) {
        Workshop::press(d, QStringLiteral("Kurtarma Sayfası"));
        w.closePreview(report("Kurtarma Sayfası"));
    });
    w.mainButton("btn_ayarlar");

    // Recorded problems come first because they name the report and what went wrong. The count
    // alone would say no more than that something is missing.
    QVERIFY2(w.problems.isEmpty(), qPrintable(w.problems.join(QLatin1Char('\n'))));
    QVERIFY2(w.fake.problems().isEmpty(), qPrintable(w.fake.problems().join(QLatin1Char('\n'))));
    // Guards against a step that silently did nothing: 6 reminders, 6 direct, 8 through choice
    // windows, 1 per customer, 3 from the cheque and note books, 1 cash, 2 work orders, 3 from the
    // account book, 1 supplier statement and 1 recovery sheet make 32. A new report has to raise
    // this number.
    QVERIFY2(w.answered.size() == 32, qPrintable(w.answered.join(QLatin1Char('|'))));
}

QTEST_MAIN(PreviewsTest)
#include "tst_previews.moc"
