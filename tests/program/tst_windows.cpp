// The ways between the customer windows, from the main window's buttons.
#include "ProgramFixture.h"
#include "base/install/AppContext.h"
#include "cheques/windows/Tfrmcekdefteri.h"
#include "cheques/windows/Tfrmcekekle.h"
#include "cheques/windows/Tfrmsenetdefteri.h"
#include "cheques/windows/Tfrmsenetekle.h"
#include "core/report/PreviewWindow.h"
#include "core/windows/Tfrmayarlar.h"
#include "core/windows/Tfrmfirmabilgileri.h"
#include "core/windows/Tfrmhakkinda.h"
#include "core/windows/Tfrmilk.h"
#include "core/windows/Tfrmmain.h"
#include "customers/report/CustomerLists.h"
#include "customers/windows/Tfrmborcekle.h"
#include "customers/windows/Tfrmdefter.h"
#include "customers/windows/Tfrmdetaysecim.h"
#include "customers/windows/Tfrmekstre_ayarla.h"
#include "customers/windows/Tfrmmusteribul.h"
#include "customers/windows/Tfrmmusteriekle.h"
#include "customers/windows/Tfrmtahsilat.h"
#include "program/AppWindows.h"
#include "program/CustomerWindows.h"
#include "program/PaperWindows.h"
#include "program/SupplierWindows.h"
#include "suppliers/windows/Tfrmtdborcekle.h"
#include "suppliers/windows/Tfrmtdodemeekle.h"
#include "suppliers/windows/Tfrmtedarikciekle.h"
#include "suppliers/windows/Tfrmtedarikciguncelle.h"
#include "support/Driver.h"
#include "support/FakePlatform.h"
#include "support/TestFolder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace kv;
using kv::test::Driver;
using kv::test::FakePlatform;
using kv::test::TestFolder;

namespace {

// Two customers whose order by name is also their order by key: ALİ is 7 and ZEKİ is 9. Only
// customer 7 has an account row, a debt, which gives the tests of the account book one row to work
// on.
struct Fixture : kv::test::ProgramFixture {
    Fixture()
    {
        db->exec(QStringLiteral(
                "INSERT INTO tblmusteri (Sirano, Adi, Soyadi) VALUES (7, 'ALİ', 'KAYA'), (9, 'ZEKİ', 'ER');"
                "INSERT INTO tblislem (Islemid, Tarih, Saat, Yapilan, Borc, Tahsilat) "
                "VALUES (7, '2026-12-01', '10:00:00', 'AKÜ', 1000000, 0)"));
    }
    // Looks the button up by object name below the main window. click() emits the signal directly,
    // so a modal handler started by it has finished before this returns and a test can check the
    // results on its next line.
    void click(const char* button) { windows.main().findChild<QToolButton*>(QString::fromLatin1(button))->click(); }
};

} // namespace

// Each test builds its own Fixture, so rows, modal handlers and the clock of one test do not reach
// the next.
class CustomerWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void accountBookButtonOpensTheFinderOverTheBook();
    void newCustomerWithHisAccountOpened();
    void customerButtonsOpenTheirWindows();
    void accountBookOpensItsEntryWindows();
    void entryAndOptionWindowsHaveAFixedDialogBorder();
};

void CustomerWindowsTest::accountBookButtonOpensTheFinderOverTheBook()
{
    Fixture f;
    // Starts false so that a button that opens nothing fails at seen, before the empty mode is
    // compared.
    bool seen = false;
    QString mode;
    bool bookShown = false;
    f.fake.modal.on(QStringLiteral("kv::Tfrmmusteribul"), [&](QDialog& d) {
        seen = true;
        // The mode and the book's visibility are taken before a customer is chosen, which shows
        // that the book was already open beneath the finder and not opened by the choice.
        mode = static_cast<Tfrmmusteribul&>(d).display();
        bookShown = f.windows.customers().accountBook().isVisible();
        // The list is sorted by name: ALİ first. Enter chooses it.
        d.show();
        Driver(d).press(Qt::Key_Return, QStringLiteral("edt_adi"));
        return 1;
    });
    f.click("btn_hesapdefteri");
    QVERIFY(seen);
    QCOMPARE(mode, QStringLiteral("defter"));
    QVERIFY(bookShown);
    // Key 7 shows that the choice made in the finder reached the book, since the test itself never
    // hands the book a customer.
    QCOMPARE(f.windows.customers().accountBook().book().customerKey(), qint64(7));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.fake.problems().join('\n')));
    // The book's own "F1-Müşteri Bul" opens the finder in the same mode.
    seen = false;
    f.windows.customers().finder().setDisplay(QStringLiteral("null"));
    // The handler registered above answers this opening too. As seen was put back to false, only
    // this click can make it true.
    f.windows.customers().accountBook().findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"))->click();
    QVERIFY(seen);
}

void CustomerWindowsTest::newCustomerWithHisAccountOpened()
{
    Fixture f;
    bool bookOpened = false;
    f.fake.modal.on(QStringLiteral("kv::Tfrmmusteriekle"), [&](QDialog& d) {
        d.show();
        Driver drv(d);
        // The tick has to be set before F5, as it is what asks for the account of the customer
        // being saved to be opened afterwards.
        drv.find<QCheckBox>(QStringLiteral("cbbox_hesap"))->setChecked(true);
        // Typed in small letters on purpose: the stored name is expected as YENİ, with the dotted
        // Turkish capital, where plain upper-casing would give YENI.
        drv.type(QStringLiteral("Edit1"), QStringLiteral("yeni"));
        drv.press(Qt::Key_F5);
        return 1;
    });
    // This handler only notes that the book was opened. The customer it was opened for is read
    // from the book itself further down.
    f.fake.modal.on(QStringLiteral("kv::Tfrmdefter"), [&](QDialog&) {
        bookOpened = true;
        return 1;
    });
    f.click("btn_musteriekle");
    QVERIFY(!bookOpened); // one second later
    // The two checks around this step fix the delay from both sides: the book is not open right
    // after the click, and it is open once the fixture's clock has moved on by 1000 ms. No real
    // waiting is needed.
    f.fake.clock.advance(1000);
    QVERIFY(bookOpened);
    // The new customer is taken to have the highest key. Had F5 stored nothing, this would be 9
    // and the name check below would find ZEKİ instead of YENİ.
    const qint64 newest = f.db->scalar(QStringLiteral("Select max(Sirano) From tblmusteri")).toLongLong();
    QCOMPARE(f.windows.customers().accountBook().book().customerKey(), newest);
    QCOMPARE(f.db->scalar(QStringLiteral("Select Adi From tblmusteri Where Sirano = :s"),
                          {{QStringLiteral("s"), newest}})
                     .toString(),
             QStringLiteral("YENİ"));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.fake.problems().join('\n')));
}

void CustomerWindowsTest::customerButtonsOpenTheirWindows()
{
    Fixture f;
    QStringList opened;
    // Each handler notes its window's name and returns 0 without showing the dialog, so only the
    // way from button to window is tested. name is captured by value because it changes with each
    // turn of the loop, opened by reference because all handlers fill the same list.
    for (const char* name :
         {"kv::Tfrmmusteriekle", "kv::Tfrmduzelt", "kv::Tfrmkasa", "kv::Tfrmurunekle", "kv::Tfrmurunduzelt"})
        f.fake.modal.on(QString::fromLatin1(name), [&opened, name](QDialog&) {
            opened << QString::fromLatin1(name);
            return 0;
        });
    f.click("btn_hizli_musteriekle");
    f.click("btn_musteriduzelt");
    f.click("btn_kasadefteri");
    f.click("btn_urunekle");
    f.click("btn_urunduzelt");
    // Compared as a whole list, so a window opened twice, left out or opened by the wrong button
    // fails just as a missing one does.
    QCOMPARE(opened, (QStringList {QStringLiteral("kv::Tfrmmusteriekle"), QStringLiteral("kv::Tfrmduzelt"),
                                   QStringLiteral("kv::Tfrmkasa"), QStringLiteral("kv::Tfrmurunekle"),
                                   QStringLiteral("kv::Tfrmurunduzelt")}));
    // No printer: the customer list is previewed all the same, without a message.
    f.fake.printers.names.clear();
    f.click("btn_musterilistesi");
    // The preview is not caught by a modal handler; it is an ordinary window that stays open after
    // the click, so its visibility can be asked for directly.
    report::PreviewWindow& preview = f.windows.customers().lists().preview();
    QVERIFY(preview.isVisible());
    preview.close();
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.fake.problems().join('\n')));
}

void CustomerWindowsTest::accountBookOpensItsEntryWindows()
{
    Fixture f;
    QStringList opened;
    // The handlers write short marks instead of class names. They return 0 and store nothing, so
    // the account still has its single row when the third button is pressed.
    f.fake.modal.on(QStringLiteral("kv::Tfrmtahsilat"), [&](QDialog&) {
        opened << QStringLiteral("tahsilat");
        return 0;
    });
    f.fake.modal.on(QStringLiteral("kv::Tfrmborcekle"), [&](QDialog&) {
        opened << QStringLiteral("borc");
        return 0;
    });
    f.fake.modal.on(QStringLiteral("kv::Tfrmislemdetay"), [&](QDialog&) {
        opened << QStringLiteral("detay");
        return 0;
    });
    Tfrmdefter& book = f.windows.customers().accountBook();
    book.show();
    // Hands the customer over directly, in place of a choice in the finder, for which this test
    // registers no handler. It comes before the clicks because the entry windows work on the
    // book's current customer.
    book.customerPicked(7);
    book.findChild<QAbstractButton*>(QStringLiteral("SpeedButton2"))->click(); // F2-Borç Ekle
    book.findChild<QAbstractButton*>(QStringLiteral("SpeedButton3"))->click(); // F3-Tahsilat
    book.findChild<QAbstractButton*>(QStringLiteral("SpeedButton6"))->click(); // F4-İşlem Detayı on the debt row
    // The order is that of the clicks, not that in which the handlers were registered: the debt
    // window comes first although its handler is the second.
    QCOMPARE(opened, (QStringList {QStringLiteral("borc"), QStringLiteral("tahsilat"), QStringLiteral("detay")}));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.fake.problems().join('\n')));
}

// A window the user is not meant to stretch gets a border the window manager draws without
// a resize handle or a maximise box; a dragged handle under its status bar looked like a
// stray line.
void CustomerWindowsTest::entryAndOptionWindowsHaveAFixedDialogBorder()
{
    Fixture f;
    // Each window is paired with the text that QVERIFY2 prints when a check fails, since a line
    // number alone would not tell which window of the loop it was. The texts are const char*
    // because that is what the macro takes.
    const QList<QPair<const char*, QWidget*>> fixed = {
            {"Müşteri Ekle", &f.windows.customers().addWindow()},
            {"Borç Ekle", &f.windows.customers().debtWindow()},
            {"Tahsilat", &f.windows.customers().collectionWindow()},
            {"Hesap Defteri Rapor Yazdırma", &f.windows.customers().statementWindow()},
            {"Borçlu Listesi Yazdır", &f.windows.customers().debtorListWindow()},
            {"Ayarlar", &f.windows.settings()},
            {"Firma Bilgileri", &f.windows.company()},
            {"Hakkında", &f.windows.about()},
            {"İlk Kullanım", &f.windows.firstUse()},
            {"Tedarikçi Ekle", &f.windows.suppliers().addWindow()},
            {"Tedarikçi Güncelle", &f.windows.suppliers().changeWindow()},
            {"Tedarikçi Borç Ekle", &f.windows.suppliers().debtWindow()},
            {"Tedarikçi Ödeme Ekle", &f.windows.suppliers().paymentWindow()},
            {"Çek Ekle", &f.windows.papers().chequeBook().entryWindow()},
            {"Senet Ekle", &f.windows.papers().noteBook().entryWindow()},
    };
    for (const auto& [name, window] : fixed) {
        // Shown before measuring, so that the layout has been applied and the sizes are those the
        // user gets.
        window->show();
        // Equal minimum and maximum sizes are how Qt expresses a fixed size; the next check makes
        // sure the window really has that size.
        QVERIFY2(window->minimumSize() == window->maximumSize(), name);
        QVERIFY2(window->size() == window->minimumSize(), name);
        QVERIFY2(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), name);
        QVERIFY2(!window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint), name);
        // The close button must be asked for along with the others being left out, or the user
        // would have no button in the title bar to close the window with.
        QVERIFY2(window->windowFlags().testFlag(Qt::WindowCloseButtonHint), name);
        // Every box still gets the room its layout asks for.
        QVERIFY2(window->size().width() >= window->minimumSizeHint().width(), name);
        QVERIFY2(window->size().height() >= window->minimumSizeHint().height(), name);
        window->hide();
    }
    // A window sized by its boxes still shows a whole IBAN.
    QWidget& cheque = f.windows.papers().chequeBook().entryWindow();
    cheque.show();
    auto* iban = cheque.findChild<QLineEdit*>(QStringLiteral("mskedt_iban"));
    // displayText() is the text as the box draws it, including the blanks of an input mask if it
    // has one, so the width is tested even with nothing typed. The box must be wider than the
    // text, not just equal.
    QVERIFY(iban->width() > iban->fontMetrics().horizontalAdvance(iban->displayText()));
    cheque.hide();
    // A window with a grid stays one the user can stretch.
    QWidget& book = f.windows.customers().accountBook();
    book.show();
    // The reverse of the check in the loop above: a difference in either width or height is enough
    // to pass.
    QVERIFY(book.minimumSize() != book.maximumSize());
    book.hide();
}

// Expands to the main() that runs the private slots of the class as tests; the moc code included
// after it is needed because the class is declared in a .cpp file.
QTEST_MAIN(CustomerWindowsTest)
#include "tst_windows.moc"
