/*
 * Tests the collection window together with the account book window that opens it, using key
 * presses, menu actions and the texts on screen. A test seeds rows, opens the book on the customer
 * and registers steps with whenShown(); the steps run at the moment the collection window would
 * start its modal loop. Control then returns to the test, which compares the stored rows, the
 * book, the sounds and the receipt preview. Both windows work on the same AccountBook, so a
 * correction has to be started in the book before the collection window shows it.
 */
#include "CollectionFixture.h"
#include "core/report/PreviewWindow.h"
#include "core/report/TextFlow.h"
#include "customers/windows/Tfrmdefter.h"
#include "customers/windows/Tfrmtahsilat.h"
#include "support/Driver.h"
#include "support/TableRows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>

using namespace kv;
using kv::test::CollectionFixture;
using kv::test::Driver;
using kv::test::tableRows;

namespace {

// The account book with the collection window wired to it, as the program does.
struct Window : CollectionFixture {
    Tfrmdefter defter {app};
    Tfrmtahsilat tahsilat {app, defter.book(), &defter};
    Driver d {defter};
    qint64 customer = addCustomer(QStringLiteral("AHMET"), QStringLiteral("YILMAZ"));

    Window()
    {
        // The callbacks are how the book window reaches the collection window. The one for debts
        // fails the test, because the rows corrected here are collections and must not be taken
        // for debts.
        AccountBookWindows windows;
        windows.collectionEntry = [this] { tahsilat.openNew(); };
        windows.collectionCorrection = [this](const AccountRow& row) { tahsilat.openCorrection(row); };
        windows.debtCorrection = [](const AccountRow&) { QFAIL("a collection opened as a debt"); };
        defter.setWindows(std::move(windows));
        setAutoIncome(true);
    }
    // Rows that the book should show are added before this call, since picking the customer is
    // what loads them.
    void open()
    {
        defter.show();
        defter.customerPicked(customer);
    }
    // Runs what the test does with the collection window in place of its modal loop.
    void whenShown(const std::function<void(Driver&)>& steps)
    {
        // The handler runs after whenShown() has returned, so it keeps its own copy of the steps.
        // Locals that the steps capture by reference must live until the window has been opened.
        // The handler stays registered, so a second opening runs the same steps.
        fake.modal.on(QStringLiteral("Tfrmtahsilat"), [steps](QDialog& dialog) {
            dialog.show();
            Driver t(dialog);
            steps(t);
            // Becomes the result of the modal call, for example Accepted after a successful F5.
            // Steps may also leave the window open, and then hide() is what puts it away.
            const int result = dialog.result();
            dialog.hide();
            return result;
        });
    }
    // Where the focus stands in the window (also while another window is active).
    static QString focusIn(Driver& t)
    {
        QWidget* f = t.find<QWidget>(QStringLiteral("Tfrmtahsilat"))->focusWidget();
        return f ? f->objectName() : QString();
    }
    static QString text(Driver& t, const char* name) { return t.find<QLineEdit>(QLatin1String(name))->text(); }
    static void enter(Driver& t, const QString& aciklama, const QString& amount)
    {
        // Clearing first matters because the boxes may already hold text: after F10 the amount box
        // reads 0,00, and typing would add to that.
        t.find<QLineEdit>(QStringLiteral("edt_aciklama"))->clear();
        t.type(QStringLiteral("edt_aciklama"), aciklama);
        t.find<QLineEdit>(QStringLiteral("Edit2"))->clear();
        t.type(QStringLiteral("Edit2"), amount);
    }
    QStringList receiptLines() { return report::pageLines(tahsilat.receipt().preview().document(), 0); }
};

} // namespace

class TahsilatTest : public QObject {
    Q_OBJECT
private slots:
    void f10StaysAndF5ClosesWithItsCashRow();
    void descriptionRoomOfOneLine_data();
    void descriptionRoomOfOneLine();
    void timeRunsOnlyForANewCollection();
    void correctionShowsTheBalanceAfterIt_data();
    void correctionShowsTheBalanceAfterIt();
    void receiptPreviewsWithoutPrinter();
    void failedSaveKeepsTheWindowAndItsFields();
    void correctionOfARowDeletedMeanwhileWritesNothing();
};

void TahsilatTest::f10StaysAndF5ClosesWithItsCashRow()
{
    Window w;
    w.open();
    // A check that fails inside the steps leaves only the lambda. Values needed afterwards are
    // therefore carried out in locals and compared once the window is done.
    bool stayed = false;
    QStringList afterF10;
    w.whenShown([&](Driver& t) {
        QCOMPARE(Window::focusIn(t), QStringLiteral("edt_aciklama"));
        QCOMPARE(t.find<QDateEdit>(QStringLiteral("dtp_tarih"))->text(), QStringLiteral("16.12.2026"));
        QCOMPARE(t.find<QComboBox>(QStringLiteral("cmbox_paratipi"))->currentText(), QStringLiteral("Nakit"));
        // The two buttons are shown but cannot be pressed.
        for (const char* name : {"btn_senetdefterindeekle", "btn_cekekle"}) {
            QVERIFY(t.find<QPushButton>(QLatin1String(name))->isVisible());
            QVERIFY(!t.find<QPushButton>(QLatin1String(name))->isEnabled());
        }
        // The receipt box is ticked before F10, so the missing preview below is due to the key and
        // not to the box.
        t.find<QCheckBox>(QStringLiteral("CheckBox1"))->setChecked(true);
        // Typed in small letters and stored in capitals by Turkish rules: "ı" becomes "I" here,
        // and "i" becomes "İ" in "DEĞİŞİMİ" below.
        Window::enter(t, QStringLiteral("fren balatası"), QStringLiteral("150,5"));
        t.press(Qt::Key_F10);
        stayed = t.find<QWidget>(QStringLiteral("Tfrmtahsilat"))->isVisible();
        QVERIFY(!w.tahsilat.receipt().preview().isVisible()); // F10 never prints
        afterF10 = {Window::text(t, "edt_aciklama"), Window::text(t, "Edit2"), Window::focusIn(t)};
        QCOMPARE(w.cashRows(), QStringList {});

        // The window stayed open after F10, so this is a second collection from the same opening,
        // this time closed with F5.
        Window::enter(t, QStringLiteral("yağ değişimi"), QStringLiteral("75"));
        t.find<QComboBox>(QStringLiteral("cmbox_paratipi"))->setCurrentText(QStringLiteral("Kart"));
        t.press(Qt::Key_F5);
    });
    // F3 in the book opens the collection window and returns only after the steps above have
    // finished.
    w.d.press(Qt::Key_F3);
    QVERIFY(stayed);
    QCOMPARE(afterF10, (QStringList {QString(), QStringLiteral("0,00"), QStringLiteral("edt_aciklama")}));
    // The two saves followed each other directly, so the F10 row is the one numbered just before
    // the last.
    const qint64 last = w.lastRow();
    QCOMPARE(w.accountRow(last - 1),
             QStringLiteral("2026-12-16|10:00:00|FREN BALATASI (Tahsilat)|0,00|150,50|-150,50"));
    // The second balance continues from the first: -150,50 - 75,00 = -225,50.
    QCOMPARE(w.accountRow(last), QStringLiteral("2026-12-16|10:00:00|YAĞ DEĞİŞİMİ (Tahsilat)|0,00|75,00|-225,50"));
    QCOMPARE(w.cashRows(), QStringList {QStringLiteral(
                                   "2026-12-16|2026-12-16 10:00:00|Giren|Kart|AHMET YILMAZ YAĞ DEĞİŞİMİ|75,00|0,00")});
    // One sound for each of the two saves, with or without a cash-book row.
    QCOMPARE(w.fake.sound.played, (QStringList {w.soundFile(), w.soundFile()}));
    QCOMPARE(w.d.find<QLineEdit>(QStringLiteral("edt_bakiye"))->text(), QStringLiteral("-225,50 ₺"));
    QVERIFY(w.tahsilat.receipt().preview().isVisible());
    const QStringList receipt = w.receiptLines();
    QVERIFY2(receipt.contains(QStringLiteral("Cep : (532)111-2233 Net Bakiye : -225,50 ₺")),
             qPrintable(receipt.join('\n')));
    QVERIFY2(receipt.contains(QStringLiteral("YAĞ DEĞİŞİMİ 16.12.2026 10:00:00 75,00 ₺")),
             qPrintable(receipt.join('\n')));

    // The menu's entry opens it again: emptied, with the money type and the receipt box
    // kept; Esc writes nothing.
    QStringList reopened;
    w.whenShown([&](Driver& t) {
        reopened = {Window::text(t, "edt_aciklama"), t.find<QComboBox>(QStringLiteral("cmbox_paratipi"))->currentText(),
                    t.find<QCheckBox>(QStringLiteral("CheckBox1"))->isChecked() ? QStringLiteral("işaretli")
                                                                                : QStringLiteral("boş")};
        t.press(Qt::Key_Escape);
    });
    // This opening runs the newly registered steps. Escape must leave the count at the two rows
    // already saved.
    w.d.find<QAction>(QStringLiteral("mn_tahsilatekle"))->trigger();
    QCOMPARE(reopened, (QStringList {QString(), QStringLiteral("Kart"), QStringLiteral("işaretli")}));
    QCOMPARE(w.rows(QStringLiteral("tblislem")), 2);
    w.check();
}

void TahsilatTest::descriptionRoomOfOneLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("refused");
    const QString room(39, QLatin1Char('A'));
    // 40 typed characters are cut to 39 with a message, while 41 characters of which two are
    // leading spaces are kept whole.
    QTest::newRow("the fortieth character") << room + QStringLiteral("B") << room << true;
    QTest::newRow("outer spaces do not count") << QStringLiteral("  ") + room << QStringLiteral("  ") + room << false;
}

void TahsilatTest::descriptionRoomOfOneLine()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, refused);
    Window w;
    w.open();
    if (refused)
        w.fake.messages.expect(QStringLiteral("Bir Satırlık İşlem Kaydı için Ayrılan Yeri Doldurdunuz. Başka Bir İşlem "
                                              "için F10+Ekle Butonunu Kullanarak Yeni Kayıt Girebilirsiniz"),
                               QStringLiteral("Uyarı"), MsgIcon::Error);
    QString shown;
    QString focus;
    w.whenShown([&](Driver& t) {
        t.type(QStringLiteral("edt_aciklama"), typed);
        shown = Window::text(t, "edt_aciklama");
        focus = Window::focusIn(t);
    });
    w.tahsilat.openNew();
    QCOMPARE(shown, kept);
    // After the refusal the focus moves on to the amount box; without one it stays in the
    // description.
    QCOMPARE(focus, refused ? QStringLiteral("Edit2") : QStringLiteral("edt_aciklama"));
    w.check();
}

void TahsilatTest::timeRunsOnlyForANewCollection()
{
    Window w;
    const qint64 row = w.collection(w.customer, QStringLiteral("2026-12-11"), 300, -300);
    w.open();
    QStringList times;
    // Reads the time before and after the fake clock moves on by two seconds. The steps are
    // registered once and serve both openings, so the list ends up with four times.
    const auto readTimes = [&](Driver& t) {
        times << t.find<QTimeEdit>(QStringLiteral("dtp_saat"))->text();
        w.fake.clock.advance(2000);
        times << t.find<QTimeEdit>(QStringLiteral("dtp_saat"))->text();
    };
    w.whenShown(readTimes);
    w.tahsilat.openNew();
    // A timer still active here would go on changing the time box of a closed window, and the
    // correction opened next has to keep its own time.
    QCOMPARE(w.fake.clock.activeTimers(), 0); // stopped with the window
    // The test does by hand what the book's menu does: it puts the book into correction first and
    // then hands the row to the window.
    QVERIFY(w.defter.book().startCorrection(row));
    w.tahsilat.openCorrection(*w.defter.book().findRow(row));
    // A new collection follows the clock from 10:00:00 to 10:00:02, while a correction keeps the
    // row's stored 09:00:00.
    QCOMPARE(times, (QStringList {"10:00:00", "10:00:02", "09:00:00", "09:00:00"}));
    QCOMPARE(w.defter.book().durum(), AccountBook::okState()); // closed without saving
    w.check();
}

void TahsilatTest::correctionShowsTheBalanceAfterIt_data()
{
    QTest::addColumn<bool>("f5");
    QTest::newRow("F5 prints the receipt") << true;
    QTest::newRow("F10 saves the correction alone") << false;
}

void TahsilatTest::correctionShowsTheBalanceAfterIt()
{
    QFETCH(bool, f5);
    Window w;
    w.debt(w.customer, QStringLiteral("2026-12-10"), 1000, 1000);
    const qint64 row = w.collection(w.customer, QStringLiteral("2026-12-11"), 300, 700);
    w.open();
    // Rows count from 0, so this is the collection that follows the debt. The correction action
    // works on the selected row.
    w.d.find<QTableView>(QStringLiteral("DBGrid1"))->selectRow(1);
    QStringList filled;
    bool addEnabled = true;
    QString durum;
    w.whenShown([&](Driver& t) {
        filled = {Window::text(t, "edt_aciklama"), Window::text(t, "Edit2"),
                  t.find<QDateEdit>(QStringLiteral("dtp_tarih"))->text(),
                  t.find<QTimeEdit>(QStringLiteral("dtp_saat"))->text()};
        addEnabled = t.find<QPushButton>(QStringLiteral("SpeedButton1"))->isEnabled();
        durum = w.defter.book().durum();
        t.find<QCheckBox>(QStringLiteral("CheckBox1"))->setChecked(true);
        t.find<QLineEdit>(QStringLiteral("Edit2"))->clear();
        t.type(QStringLiteral("Edit2"), QStringLiteral("450"));
        // In a correction F10 saves and closes the window too, unlike for a new collection, where
        // it stays open for the next one.
        t.press(f5 ? Qt::Key_F5 : Qt::Key_F10);
        QVERIFY(!t.find<QWidget>(QStringLiteral("Tfrmtahsilat"))->isVisible());
    });
    w.d.find<QAction>(QStringLiteral("mn_duzelt"))->trigger();

    // The description comes back without its "(Tahsilat)" ending. Left in, the ending would be
    // added a second time on saving.
    QCOMPARE(filled, (QStringList {"NAKİT", "300,00", "11.12.2026", "09:00:00"}));
    QVERIFY(!addEnabled);
    QCOMPARE(durum, AccountBook::editState());
    // 1000 owed less the corrected 450 gives 550.
    QCOMPARE(w.accountRow(row), QStringLiteral("2026-12-11|09:00:00|NAKİT (Tahsilat)|0,00|450,00|550,00"));
    // Automatic income is on and F5 is one of the keys, yet a correction adds no cash-book row and
    // plays no sound.
    QCOMPARE(w.cashRows(), QStringList {});
    QVERIFY(w.fake.sound.played.isEmpty());
    QCOMPARE(w.defter.book().durum(), AccountBook::okState());
    // The add button, disabled for the correction, must be back for the next new collection.
    QVERIFY(w.tahsilat.findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->isEnabled());
    // The receipt box was ticked in both cases, so the key alone decides whether the preview
    // appears.
    QCOMPARE(w.tahsilat.receipt().preview().isVisible(), f5);
    if (f5) {
        const QStringList lines = w.receiptLines();
        QVERIFY2(lines.contains(QStringLiteral("Cep : (532)111-2233 Net Bakiye : 550,00 ₺")),
                 qPrintable(lines.join('\n')));
        QVERIFY2(lines.contains(QStringLiteral("NAKİT 11.12.2026 09:00:00 450,00 ₺")), qPrintable(lines.join('\n')));
    }
    w.check();
}

void TahsilatTest::receiptPreviewsWithoutPrinter()
{
    Window w;
    // With no printers in the list, saving and previewing must still work; only printing may be
    // refused.
    w.fake.printers.names.clear();
    w.open();
    int result = -1;
    w.whenShown([&](Driver& t) {
        t.find<QCheckBox>(QStringLiteral("CheckBox1"))->setChecked(true);
        Window::enter(t, QStringLiteral("NAKİT"), QStringLiteral("100"));
        t.press(Qt::Key_F5);
    });
    result = w.tahsilat.openNew();
    // The missing printer does not turn the save into a failure: the window closes as accepted,
    // with its account row and its cash-book row stored.
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(w.accountRow(w.lastRow()), QStringLiteral("2026-12-16|10:00:00|NAKİT (Tahsilat)|0,00|100,00|-100,00"));
    QCOMPARE(w.cashRows().size(), 1);
    // The receipt needs no printer to be seen or saved; printing it says where to add one.
    report::PreviewWindow& preview = w.tahsilat.receipt().preview();
    QVERIFY(preview.isVisible());
    QVERIFY(preview.document().pageCount() > 0);
    w.fake.messages.expect(test::NoPrinterReport, QStringLiteral("Yazıcı Uyarısı"), MsgIcon::Information);
    // print() reports the refusal by returning false after showing the expected message, and the
    // preview stays open until the test closes it.
    QVERIFY(!preview.print());
    preview.close();
    w.check();
}

void TahsilatTest::failedSaveKeepsTheWindowAndItsFields()
{
    Window w;
    w.open();
    // The cash-book row is the part that fails, so F5 is the key to test with; F10 would not touch
    // that table.
    w.lockCashBook();
    w.fake.messages.expect(QStringLiteral("kasa yazılamadı"), QStringLiteral("Hata"), MsgIcon::Error);
    QStringList after;
    w.whenShown([&](Driver& t) {
        Window::enter(t, QStringLiteral("NAKİT"), QStringLiteral("100"));
        t.press(Qt::Key_F5);
        after = {Window::text(t, "edt_aciklama"), Window::text(t, "Edit2"),
                 t.find<QWidget>(QStringLiteral("Tfrmtahsilat"))->isVisible() ? QStringLiteral("açık")
                                                                              : QStringLiteral("kapalı")};
    });
    w.tahsilat.openNew();
    // The amount still reads "100" as typed, not "100,00" or "0,00", so the user can try again
    // without entering anything anew.
    QCOMPARE(after, (QStringList {"NAKİT", "100", "açık"}));
    // The account row that goes with the failed cash-book row must not remain either.
    QCOMPARE(w.rows(QStringLiteral("tblislem")), 0);
    QVERIFY(w.fake.sound.played.isEmpty());
    w.check();
}

void TahsilatTest::correctionOfARowDeletedMeanwhileWritesNothing()
{
    Window w;
    w.debt(w.customer, QStringLiteral("2026-12-10"), 1000, 1000);
    const qint64 row = w.collection(w.customer, QStringLiteral("2026-12-11"), 300, 700);
    w.open();
    w.d.find<QTableView>(QStringLiteral("DBGrid1"))->selectRow(1);
    QStringList before;
    bool stayedOpen = false;
    w.whenShown([&](Driver& t) {
        // Another connection deletes the row after the window has read it.
        w.folder.open()->exec(QStringLiteral("DELETE FROM tblislem WHERE Sirano = :s"), {{QStringLiteral("s"), row}});
        // Taken after the deletion, so that any difference later on can come only from the save
        // itself.
        before = tableRows(*w.db, QStringLiteral("tblislem")) + tableRows(*w.db, QStringLiteral("tblkasa"));
        // With the box ticked, F5 would normally bring up the receipt, which makes its absence
        // below meaningful.
        t.find<QCheckBox>(QStringLiteral("CheckBox1"))->setChecked(true);
        t.find<QLineEdit>(QStringLiteral("Edit2"))->clear();
        t.type(QStringLiteral("Edit2"), QStringLiteral("450"));
        w.fake.messages.expect(QStringLiteral("Düzeltilecek tahsilat kaydı bulunamadı; silinmiş olabilir."),
                               QStringLiteral("Hata"), MsgIcon::Error);
        t.press(Qt::Key_F5);
        stayedOpen = t.find<QWidget>(QStringLiteral("Tfrmtahsilat"))->isVisible();
    });
    w.d.find<QAction>(QStringLiteral("mn_duzelt"))->trigger();
    QCOMPARE(before.size(), 1); // the debt alone
    // Both tables must be exactly as before: the deleted row is not written anew, the debt keeps
    // its balance and the cash book gains nothing.
    QCOMPARE(tableRows(*w.db, QStringLiteral("tblislem")) + tableRows(*w.db, QStringLiteral("tblkasa")), before);
    QVERIFY(stayedOpen);
    QVERIFY(!w.tahsilat.receipt().preview().isVisible());
    QVERIFY(w.fake.sound.played.isEmpty());
    w.check();
}

QTEST_MAIN(TahsilatTest)
#include "tst_tahsilat.moc"
