/*
 * Drives the debt window and the account book with keys, clicks and typed text, then checks both
 * what the boxes show and what the tables hold. Window runs a debt window over the fixture's book:
 * it registers a body with the fake modal runner, and opening the window runs that body while the
 * window is up. BookWindow adds an account book window whose hooks open a second debt window on
 * its own book. Expected messages are announced before the key or click that raises them, and time
 * moves when a test advances the fake clock.
 */
#include "DebtFixture.h"
#include "customers/debt/DebtSaving.h"
#include "customers/windows/Tfrmborcekle.h"
#include "customers/windows/Tfrmdefter.h"
#include "support/Driver.h"

#include "core/ui/AmountBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

using namespace kv;
using kv::test::DebtFixture;
using kv::test::Driver;

namespace {

const QString errorTitle = QStringLiteral("Hata");

// What a box shows, whatever its kind.
QString shown(const Driver& d, const char* name)
{
    const QString n = QLatin1String(name);
    QWidget* w = d.find(n);
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) return memo->toPlainText();
    // QDateEdit and QTimeEdit both derive from QDateTimeEdit, so this one cast serves the date and
    // the time boxes.
    if (auto* date = qobject_cast<QDateTimeEdit*>(w)) return date->text();
    // A tick becomes text, and no tick an empty string, so that a check box fits into the same
    // string lists as the other boxes.
    if (auto* check = qobject_cast<QCheckBox*>(w)) return check->isChecked() ? QStringLiteral("✓") : QString();
    if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
    return d.find<QLineEdit>(n)->text();
}

// Replaces what a box holds, typing as the user does.
void retype(const Driver& d, const char* name, const QString& typed)
{
    const QString n = QLatin1String(name);
    d.type(n, QString()); // the focus first: leaving the box before runs its rules
    if (auto* combo = qobject_cast<QComboBox*>(d.find(n)))
        combo->setEditText(QString());
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(d.find(n)))
        memo->clear();
    else
        d.find<QLineEdit>(n)->clear();
    // The new text goes in through the driver, so the box's own key rules apply: "12a5" in the
    // kilometres ends as "125". Tests that want to get past those rules call setText instead.
    d.type(n, typed);
}

// The debt window over the fixture's account book, run as a modal window whose body the
// test gives.
struct Window : DebtFixture {
    // The fixture part is complete by now, so the window gets a book that already has its customer
    // loaded. The driver below refers to this window and must stay declared after it.
    Tfrmborcekle debt {app, book};
    Driver d {debt};
    // Five in stock at 40 each; the amounts and stock levels in the tests are worked out from
    // these two numbers.
    qint64 filtre = addProduct(QStringLiteral("FİLTRE"), 5, 40);
    bool leftOpen = false;

    // The handler is registered before open is called, because the window asks for its modal run
    // from inside open. A QVERIFY or QCOMPARE that fails within body leaves the body alone; the
    // handler then goes on and still closes the window.
    int run(const std::function<int()>& open, const std::function<void()>& body)
    {
        fake.modal.on(QStringLiteral("Tfrmborcekle"), [this, body](QDialog& dialog) {
            dialog.show();
            body();
            leftOpen = dialog.isVisible();
            // leftOpen is noted before this reject, so a test can tell a window closed by its own
            // key or button from one closed here.
            if (leftOpen) dialog.reject();
            return dialog.result();
        });
        return open();
    }
    int openNew(const std::function<void()>& body)
    {
        return run([this] { return debt.openNew(); }, body);
    }
    QString text(const char* name) const { return shown(d, name); }
    // The leading :: is needed: the member hides the free function, and a plain call would look at
    // the member alone.
    void retype(const char* name, const QString& typed) const { ::retype(d, name, typed); }
    void press(Qt::Key key, const char* name = "") const { d.press(key, QLatin1String(name)); }
    void trigger(const QString& action) const { d.find<QAction>(action)->trigger(); }
    QString focus() const { return debt.focusWidget() ? debt.focusWidget()->objectName() : QString(); }
    int rows() const { return db->scalar(QStringLiteral("SELECT count(*) FROM tblislem")).toInt(); }
};

// The account book with a debt window on its hooks, as the program wires them.
struct BookWindow : Window {
    Tfrmdefter defter {app};
    // This window works on the book inside defter, not on the fixture's, so a saved debt shows up
    // in defter's totals and rows.
    Tfrmborcekle onBook {app, defter.book(), &defter};
    // Hides the fixture's AccountBook of the same name: in a BookWindow, book is the driver and
    // the account book is defter.book().
    Driver book {defter};

    BookWindow()
    {
        AccountBookWindows windows;
        windows.debtEntry = [this] { onBook.openNew(); };
        windows.debtCorrection = [this](const AccountRow& row) { onBook.openCorrection(row); };
        windows.collectionCorrection = [](const AccountRow&) {}; // "Düzelt" wants both
        defter.setWindows(std::move(windows));
    }
};

} // namespace

// Each test builds its own Window or BookWindow, so rows, stock, clock and messages don't carry
// over from one test to the next.
class BorcekleTest : public QObject {
    Q_OBJECT
private slots:
    void newEntryStartsEmptyWithTheRunningTime();
    void keysMoveBetweenTheBoxes();
    void priceAndAmountFollowProductAndQuantity();
    // Qt Test pairs this with the slot of the same name without "_data" and runs that one once for
    // each row added here.
    void zeroAmountRefusedAtEveryDecimals_data();
    void zeroAmountRefusedAtEveryDecimals();
    void largeAmountsStayExact();
    void f10SavesAndStaysForTheNext();
    void stockQuestionNoKeepsTheWindow();
    void accountBookOpensTheWindow();
    void correctionFromTheBook();
};

// The boxes are read into lists while the window is open and compared once it is closed, since
// closing empties the product list.
void BorcekleTest::newEntryStartsEmptyWithTheRunningTime()
{
    Window w;
    w.addProduct(QStringLiteral("ÇAMURLUK"), 1);
    w.addProduct(QStringLiteral("AKÜ"), 1);
    QStringList boxes, products;
    QString focus, caption;
    const int result = w.openNew([&] {
        caption = w.debt.windowTitle();
        for (const char* name : {"edt_sikayet", "edt_km", "ComboBox1", "moneyedt_fiyat", "edt_adet", "moneyedt_borc",
                                 "CheckBox1", "DateTimePicker2", "dtp_tarih", "dtp_saat", "mm_islemaciklama"})
            boxes << w.text(name);
        QVERIFY(!w.d.find(QStringLiteral("DateTimePicker2"))->isEnabled());
        focus = w.focus();
        auto* combo = w.d.find<QComboBox>(QStringLiteral("ComboBox1"));
        for (int i = 0; i < combo->count(); ++i) products << combo->itemText(i);
        for (const char* b : {"SpeedButton1", "SpeedButton2", "SpeedButton3"}) boxes << w.text(b);
        // Three seconds on the fake clock take the time box from 10:00:00 to 10:00:03, which shows
        // that it follows the clock while the window is open.
        w.fake.clock.advance(3000);
        boxes << w.text("dtp_saat");
        // Ticking the promise enables its date.
        w.d.click(QStringLiteral("CheckBox1"));
        QVERIFY(w.d.find(QStringLiteral("DateTimePicker2"))->isEnabled());
        w.press(Qt::Key_Escape);
    });
    QCOMPARE(caption, QStringLiteral("Borç Ekle"));
    // Eleven boxes in the order of the loop above, then the three button captions, then the time
    // after the clock moved.
    QCOMPARE(boxes, (QStringList {"", "", "", "0,00", "1", "0,00", "", "16.12.2026", "16.12.2026", "10:00:00", "",
                                  "F10+Ekle", "F5-Kaydet", "ESC-İptal", "10:00:03"}));
    QCOMPARE(focus, QStringLiteral("edt_sikayet"));
    // The products were added as FİLTRE, ÇAMURLUK, AKÜ, so the list is sorted, with Ç between A
    // and F and not after Z.
    QCOMPARE(products, (QStringList {"AKÜ", "ÇAMURLUK", "FİLTRE"}));
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(!w.leftOpen);
    // Closed: the time stops and the product list is emptied; nothing was written.
    QCOMPARE(w.fake.clock.activeTimers(), 0);
    QCOMPARE(w.d.find<QComboBox>(QStringLiteral("ComboBox1"))->count(), 0);
    QCOMPARE(w.rows(), 0);
    // The next showing starts afresh, unticked.
    w.openNew([&] {
        QCOMPARE(w.text("CheckBox1"), QString());
        QCOMPARE(w.d.find<QComboBox>(QStringLiteral("ComboBox1"))->count(), 3);
        // The first showing ended with Escape, this one ends with the button; leftOpen then shows
        // that the click did close the window.
        w.d.click(QStringLiteral("SpeedButton3"));
    });
    QVERIFY(!w.leftOpen);
    w.check();
}

void BorcekleTest::keysMoveBetweenTheBoxes()
{
    Window w;
    w.addProduct(QStringLiteral("AKÜ"), 1);
    QStringList order;
    w.openNew([&] {
        // Enter moves on from a memo too, without a line break.
        w.d.type(QStringLiteral("edt_sikayet"), QStringLiteral("fren"));
        w.press(Qt::Key_Return);
        // Text typed in small letters is held in capitals.
        QCOMPARE(w.text("edt_sikayet"), QStringLiteral("FREN"));
        order << w.focus();
        // Nine more presses after the first walk the full circle back to edt_sikayet. Return and
        // the keypad's Enter take turns, so both keys are covered.
        for (int i = 0; i < 9; ++i) {
            w.press(i % 2 ? Qt::Key_Enter : Qt::Key_Return);
            order << w.focus();
        }
        // The arrows move between boxes, also out of the product list and the pickers.
        w.press(Qt::Key_Up, "ComboBox1");
        QCOMPARE(w.focus(), QStringLiteral("edt_km"));
        w.press(Qt::Key_Down, "ComboBox1");
        QCOMPARE(w.focus(), QStringLiteral("moneyedt_fiyat"));
        // Still empty: the arrow moved the focus and did not pick a product. The unchanged date
        // further down shows the same for the picker, where an arrow would normally step the
        // value.
        QCOMPARE(w.text("ComboBox1"), QString());
        w.press(Qt::Key_Down, "dtp_tarih");
        QCOMPARE(w.focus(), QStringLiteral("dtp_saat"));
        QCOMPARE(w.text("dtp_tarih"), QStringLiteral("16.12.2026"));

        // The quantity takes digits and the comma only; kilometres digits only.
        w.retype("edt_adet", QStringLiteral("2a,5.-"));
        QCOMPARE(w.text("edt_adet"), QStringLiteral("2,5"));
        w.retype("edt_km", QStringLiteral("12a5"));
        QCOMPARE(w.text("edt_km"), QStringLiteral("125"));
        w.press(Qt::Key_Escape);
    });
    // The promise date is skipped while unticked.
    QCOMPARE(order, (QStringList {"edt_km", "ComboBox1", "moneyedt_fiyat", "edt_adet", "moneyedt_borc", "CheckBox1",
                                  "dtp_tarih", "dtp_saat", "mm_islemaciklama", "edt_sikayet"}));
    w.check();
}

void BorcekleTest::priceAndAmountFollowProductAndQuantity()
{
    Window w;
    w.openNew([&] {
        w.d.type(QStringLiteral("ComboBox1"), QStringLiteral("filtre"));
        QCOMPARE(w.text("ComboBox1"), QStringLiteral("FİLTRE"));
        QCOMPARE(w.text("moneyedt_fiyat"), QStringLiteral("40,00"));
        QCOMPARE(w.text("moneyedt_borc"), QStringLiteral("40,00"));
        w.retype("edt_adet", QStringLiteral("3"));
        QCOMPARE(w.text("moneyedt_borc"), QStringLiteral("120,00"));
        // 12,50 × 3 = 37,50: a price typed by hand replaces the product's 40,00 and the amount is
        // worked out again.
        w.retype("moneyedt_fiyat", QStringLiteral("12,5"));
        QCOMPARE(w.text("moneyedt_borc"), QStringLiteral("37,50"));
        // Typed over, the amount stays what the user made it until price or quantity change.
        w.retype("moneyedt_borc", QStringLiteral("35"));
        w.press(Qt::Key_Return);
        QCOMPARE(w.text("moneyedt_borc"), QStringLiteral("35,00"));

        // A trailing space is another text: no product, the price is emptied.
        w.d.type(QStringLiteral("ComboBox1"), QStringLiteral(" "));
        QCOMPARE(w.text("moneyedt_fiyat"), QStringLiteral("0,00"));
        QCOMPARE(w.text("moneyedt_borc"), QStringLiteral("0,00"));
        // FİLTRE is the only product here, so index 0 is it. The quantity is still 3, hence 40,00
        // × 3 = 120,00.
        w.d.find<QComboBox>(QStringLiteral("ComboBox1"))->setCurrentIndex(0); // chosen from the list
        QCOMPARE(w.text("moneyedt_fiyat"), QStringLiteral("40,00"));
        QCOMPARE(w.text("moneyedt_borc"), QStringLiteral("120,00"));

        // An empty quantity: a price change asks for it, and leaving the box keeps the focus there.
        w.d.find<QLineEdit>(QStringLiteral("edt_adet"))->clear();
        w.fake.messages.expect(DebtSaving::noQuantityText(), ApplicationTitle, MsgIcon::None);
        // Typing nothing just moves the focus to the price box. The price is then set in one step,
        // so the question for the quantity comes once and not for each key.
        w.d.type(QStringLiteral("moneyedt_fiyat"), QString());
        w.d.find<QLineEdit>(QStringLiteral("moneyedt_fiyat"))->setText(QStringLiteral("45,00"));
        w.fake.messages.expect(DebtSaving::noQuantityText(), ApplicationTitle, MsgIcon::None);
        w.press(Qt::Key_Return, "edt_adet");
        QCOMPARE(w.focus(), QStringLiteral("edt_adet"));

        // A quantity that is no number (pasted) waits while typed, then is told.
        w.d.find<QLineEdit>(QStringLiteral("edt_adet"))->setText(QStringLiteral(","));
        w.fake.messages.expect(DebtSaving::badQuantityText(), errorTitle, MsgIcon::Error);
        w.press(Qt::Key_Return, "edt_adet");
        QCOMPARE(w.focus(), QStringLiteral("edt_adet"));
        w.fake.messages.expect(DebtSaving::badQuantityText(), errorTitle, MsgIcon::Error);
        w.press(Qt::Key_F5);
        QVERIFY(w.debt.isVisible());
        QCOMPARE(w.rows(), 0);

        // The price of 45,00 set while the quantity was missing has been kept: 45,00 × 2 = 90,00.
        w.retype("edt_adet", QStringLiteral("2"));
        w.press(Qt::Key_Return);
        QCOMPARE(w.text("moneyedt_borc"), QStringLiteral("90,00"));
        w.press(Qt::Key_Escape);
    });
    QCOMPARE(w.rows(), 0);
    QCOMPARE(w.stock(w.filtre), 5.0);
    w.check();
}

void BorcekleTest::zeroAmountRefusedAtEveryDecimals_data()
{
    // Every row comes from the same input, price 0,3333 and quantity 3. With 2 decimals the price
    // is held as 0,33 and the amount is 0,99; with 4 it stays 0,3333 and gives 0,9999. The last
    // column has money with four decimals whatever the choice, as stored() writes it.
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("zero");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("stored");
    QTest::newRow("2") << 2 << "0,00"
                       << "0,99"
                       << "0,3300|3|0,9900";
    QTest::newRow("3") << 3 << "0,000"
                       << "0,999"
                       << "0,3330|3|0,9990";
    QTest::newRow("4") << 4 << "0,0000"
                       << "0,9999"
                       << "0,3333|3|0,9999";
}

void BorcekleTest::zeroAmountRefusedAtEveryDecimals()
{
    QFETCH(int, decimals);
    QFETCH(QString, zero);
    QFETCH(QString, amount);
    QFETCH(QString, stored);
    Window w;
    w.openNew([&] {
        // The number completes the action's name, such as mnu_fiyat2hane and mnu_borc2hane. Price
        // and amount have separate choices, so both are set.
        w.trigger(QStringLiteral("mnu_fiyat%1hane").arg(decimals));
        w.trigger(QStringLiteral("mnu_borc%1hane").arg(decimals));
        QCOMPARE(w.text("moneyedt_borc"), zero);
        QCOMPARE(w.text("moneyedt_fiyat"), zero);
        w.d.type(QStringLiteral("ComboBox1"), QStringLiteral("işçilik"));
        w.retype("moneyedt_borc", zero);
        // F5, F10 and the button are three ways to save, and each must refuse the zero amount with
        // its own message.
        for (Qt::Key key : {Qt::Key_F5, Qt::Key_F10}) {
            w.fake.messages.expect(DebtSaving::emptyText(), errorTitle, MsgIcon::Error);
            w.press(key);
        }
        w.fake.messages.expect(DebtSaving::emptyText(), errorTitle, MsgIcon::Error);
        w.d.click(QStringLiteral("SpeedButton1"));
        QVERIFY(w.debt.isVisible());
        QCOMPARE(w.rows(), 0);
        // The boxes keep as many decimals as chosen, and so does the stored amount.
        w.retype("moneyedt_fiyat", QStringLiteral("0,3333"));
        w.retype("edt_adet", QStringLiteral("3"));
        QCOMPARE(w.text("moneyedt_borc"), amount);
        w.press(Qt::Key_F5);
    });
    QVERIFY(!w.leftOpen);
    // Parts 3 to 5, counted from 0, are price, quantity and amount.
    QCOMPARE(w.stored(w.lastRow()).section(QLatin1Char('|'), 3, 5), stored);
    // In SQL || joins text, so two choices of 3 decimals read "33". This compares both settings at
    // once.
    QCOMPARE(w.db->scalar(QStringLiteral("SELECT FiyatKurusHane || BorcKurusHane FROM tblayar")).toString(),
             QString::number(decimals).repeated(2));
    // The next showing takes the stored choice.
    w.openNew([&] {
        QCOMPARE(w.text("moneyedt_borc"), zero);
        w.press(Qt::Key_Escape);
    });
    w.check();
}

void BorcekleTest::largeAmountsStayExact()
{
    Window w;
    w.openNew([&] {
        // The largest amounts a box takes are stored to the last kuruş.
        w.d.type(QStringLiteral("ComboBox1"), QStringLiteral("işçilik"));
        w.retype("edt_adet", QStringLiteral("1,5"));
        w.retype("moneyedt_fiyat", QStringLiteral("599999999999,99"));
        QCOMPARE(w.text("moneyedt_borc"), QStringLiteral("899.999.999.999,99"));
        w.press(Qt::Key_F10);
        QCOMPARE(w.stored(w.lastRow()).section(QLatin1Char('|'), 3, 5),
                 QStringLiteral("599.999.999.999,9900|1.5|899.999.999.999,9900"));

        // More than a box takes is told, not cut or wrapped; nothing is written. A second such
        // debt would otherwise take the customer's sums past what the file holds.
        w.d.type(QStringLiteral("ComboBox1"), QStringLiteral("işçilik"));
        // F10 has put the quantity back to 1, so it is typed again. The price alone fits its box;
        // twice the price does not, so the message names the amount.
        w.retype("edt_adet", QStringLiteral("2"));
        w.retype("moneyedt_fiyat", QStringLiteral("999.999.999.999"));
        QCOMPARE(w.text("moneyedt_borc"), QStringLiteral("1.999.999.999.998,00"));
        w.fake.messages.expect(AmountBox::tooLargeMessage(QStringLiteral("Borç Miktarı")), errorTitle, MsgIcon::Error);
        w.press(Qt::Key_F5);
        // One kuruş above the largest price. The amount is too large as well, but the price is the
        // one that is told.
        w.retype("moneyedt_fiyat", QStringLiteral("1.000.000.000.000"));
        w.fake.messages.expect(AmountBox::tooLargeMessage(QStringLiteral("Fiyatı")), errorTitle, MsgIcon::Error);
        w.press(Qt::Key_F5);
        w.retype("moneyedt_fiyat", QStringLiteral("1.000.000.000.000.000"));
        // The wording is spelled out here, where the two checks above take it from
        // tooLargeMessage; this one pins the text and the limit in it.
        w.fake.messages.expect(QStringLiteral("Fiyatı çok büyük. En fazla 999.999.999.999,99 olabilir."), errorTitle,
                               MsgIcon::Error);
        w.press(Qt::Key_F5);
        // The one row is the sale saved with F10 above; the three refused attempts added none.
        QCOMPARE(w.rows(), 1);
        w.press(Qt::Key_Escape);
    });
    w.check();
}

void BorcekleTest::f10SavesAndStaysForTheNext()
{
    Window w;
    QStringList after;
    const int result = w.openNew([&] {
        // A day other than today, so that the later checks can tell a date that was kept from one
        // that was set back to today.
        w.d.find<QDateEdit>(QStringLiteral("dtp_tarih"))->setDate(QDate(2026, 12, 10));
        w.d.type(QStringLiteral("edt_sikayet"), QStringLiteral("fren sesi"));
        w.d.type(QStringLiteral("edt_km"), QStringLiteral("12500"));
        w.d.type(QStringLiteral("ComboBox1"), QStringLiteral("FİLTRE"));
        w.retype("edt_adet", QStringLiteral("2"));
        w.d.click(QStringLiteral("CheckBox1"));
        w.d.find<QDateEdit>(QStringLiteral("DateTimePicker2"))->setDate(QDate(2027, 1, 15));
        w.d.type(QStringLiteral("mm_islemaciklama"), QStringLiteral("müşteri bekliyor"));
        // The row must get the time at the moment of saving, 10:00:05, not the 10:00:00 at which
        // the window opened.
        w.fake.clock.advance(5000);
        w.press(Qt::Key_F10);
        QVERIFY(w.debt.isVisible());
        for (const char* name : {"edt_sikayet", "edt_km", "ComboBox1", "moneyedt_fiyat", "edt_adet", "moneyedt_borc",
                                 "CheckBox1", "dtp_tarih", "dtp_saat", "mm_islemaciklama"})
            after << w.text(name);
        after << w.focus();
        // The time goes on running after F10; the second debt is therefore stored with 10:00:07.
        w.fake.clock.advance(2000);
        after << w.text("dtp_saat");
        // The next debt, saved and closed with F5.
        w.d.type(QStringLiteral("ComboBox1"), QStringLiteral("YIKAMA"));
        w.retype("moneyedt_fiyat", QStringLiteral("50"));
        w.d.click(QStringLiteral("SpeedButton2"));
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(!w.leftOpen);
    QCOMPARE(w.rows(), 2);
    QCOMPARE(w.stored(w.lastRow() - 1),
             QStringLiteral("FREN SESİ|12500|FİLTRE|40,0000|2|80,0000|0,0000|2026-12-10|10:00:05|2027-01-15|"
                            "MÜŞTERİ BEKLİYOR"));
    // The promise stays ticked for the next debt; the date stays.
    QCOMPARE(w.stored(w.lastRow()),
             QStringLiteral("-|-|YIKAMA|50,0000|1|50,0000|0,0000|2026-12-10|10:00:07|2027-01-15|-"));
    // Ten boxes after F10, then the focus, then the time two seconds later. The entry is emptied
    // and the quantity is back at 1, while the tick and the date stay.
    QCOMPARE(after,
             (QStringList {"", "", "", "0,00", "1", "0,00", "✓", "10.12.2026", "10:00:05", "", "edt_km", "10:00:07"}));
    // 5 − 2 = 3, from the FİLTRE sale alone.
    QCOMPARE(w.stock(w.filtre), 3.0);
    // The running balance on the second row is 80 + 50 = 130, and the loaded book's own total must
    // agree with it.
    QCOMPARE(w.balance(w.lastRow()), QStringLiteral("130,0000"));
    QCOMPARE(w.book.totals().borc, Money::fromUnits(130));
    QCOMPARE(w.fake.clock.activeTimers(), 0);
    w.check();
}

void BorcekleTest::stockQuestionNoKeepsTheWindow()
{
    Window w;
    w.openNew([&] {
        w.d.type(QStringLiteral("ComboBox1"), QStringLiteral("FİLTRE"));
        // Seven wanted with five in stock makes saving ask first. The amount is 7 × 40,00 =
        // 280,00.
        w.retype("edt_adet", QStringLiteral("7"));
        w.fake.messages.expect(DebtSaving::stockQuestion(), QStringLiteral("Satış Onay İşlemi"), MsgIcon::Information,
                               MsgAnswer::No);
        w.press(Qt::Key_F5);
        QVERIFY(w.debt.isVisible());
        QCOMPARE(w.text("ComboBox1"), QStringLiteral("FİLTRE"));
        QCOMPARE(w.text("moneyedt_borc"), QStringLiteral("280,00"));
        QCOMPARE(w.rows(), 0);
        QCOMPARE(w.stock(w.filtre), 5.0);
        // A hasty Enter answers "Hayır": nothing is sold below the stock unasked.
        QCOMPARE(w.fake.messages.defaultsOf(DebtSaving::stockQuestion()), QList<MsgAnswer> {MsgAnswer::No});
        // The first answer is not remembered: the second F5 asks again, and this time Yes lets the
        // sale through.
        w.fake.messages.expect(DebtSaving::stockQuestion(), QStringLiteral("Satış Onay İşlemi"), MsgIcon::Information,
                               MsgAnswer::Yes);
        w.press(Qt::Key_F5);
    });
    QVERIFY(!w.leftOpen);
    QCOMPARE(w.rows(), 1);
    // 5 − 7 = −2: a confirmed sale may take the stock below zero.
    QCOMPARE(w.stock(w.filtre), -2.0);
    w.check();
}

void BorcekleTest::accountBookOpensTheWindow()
{
    BookWindow w;
    Tfrmdefter& defter = w.defter;
    const Driver& book = w.book;
    defter.show();

    // F2 wants a customer first; the menu entry opens the window, which then refuses to save.
    w.fake.messages.expect(QStringLiteral("Önce \"Müşteri Bul\" butonuna tıklayarak bir müşteri seçiniz."),
                           QStringLiteral("Müşteri Seç"), MsgIcon::Information);
    book.press(Qt::Key_F2);
    QVERIFY(w.fake.modal.shown.isEmpty());
    // Registers a fresh body for the next showing. Unlike Window::run, this does not close a
    // window left open, so each body has to end with a key that closes it. The body is copied into
    // the handler because it runs later, after drive has returned.
    const auto drive = [&](const std::function<void(Driver&)>& body) {
        w.fake.modal.on(QStringLiteral("Tfrmborcekle"), [&, body](QDialog& dialog) {
            dialog.show();
            Driver d(dialog);
            body(d);
            return dialog.result();
        });
    };
    drive([&](Driver& d) {
        d.type(QStringLiteral("ComboBox1"), QStringLiteral("YIKAMA"));
        retype(d, "moneyedt_fiyat", QStringLiteral("50"));
        w.fake.messages.expect(DebtSaving::noCustomerText(), errorTitle, MsgIcon::Error);
        d.press(Qt::Key_F5);
        // The refused save keeps the window open, so Escape is needed to end it.
        d.press(Qt::Key_Escape);
    });
    book.find<QAction>(QStringLiteral("mn_borcekle"))->trigger();
    // The runner lists the full class name with its namespace, while handlers are registered under
    // the short one.
    QCOMPARE(w.fake.modal.shown, QStringList {"kv::Tfrmborcekle"});
    QCOMPARE(w.rows(), 0);

    // With a customer: the sale shows in the book with its balance and totals.
    defter.customerPicked(w.customer);
    drive([&](Driver& d) {
        d.type(QStringLiteral("ComboBox1"), QStringLiteral("FİLTRE"));
        retype(d, "edt_adet", QStringLiteral("3"));
        d.press(Qt::Key_F5);
    });
    book.press(Qt::Key_F2);
    QCOMPARE(w.rows(), 1);
    // 5 − 3 = 2 in stock, and 3 × 40 = 120 as balance and total.
    QCOMPARE(w.stock(w.filtre), 2.0);
    QCOMPARE(w.balance(w.lastRow()), QStringLiteral("120,0000"));
    QCOMPARE(book.find<QLineEdit>(QStringLiteral("edt_toplamborc"))->text(), QStringLiteral("120,00 ₺"));
    // The book moves to the row just added.
    QCOMPARE(defter.currentSirano(), w.lastRow());

    // A new entry adds a row, also when the book was left editing one.
    const qint64 sale = w.lastRow();
    // Leaves the book in the middle of correcting the first sale. If openNew kept that state, the
    // next save would overwrite the sale; the row count of 2 and the unchanged first row rule that
    // out.
    QVERIFY(defter.book().startCorrection(sale));
    drive([&](Driver& d) {
        d.type(QStringLiteral("ComboBox1"), QStringLiteral("YIKAMA"));
        retype(d, "moneyedt_fiyat", QStringLiteral("50"));
        d.press(Qt::Key_F5);
    });
    w.onBook.openNew();
    QCOMPARE(w.rows(), 2);
    QCOMPARE(w.stored(sale).section(QLatin1Char('|'), 2, 5), QStringLiteral("FİLTRE|40,0000|3|120,0000"));
    w.check();
}

void BorcekleTest::correctionFromTheBook()
{
    BookWindow w;
    Tfrmdefter& defter = w.defter;
    Tfrmborcekle& debt = w.onBook;
    // Written straight to the table, so the sale has not touched the stock. Money is in raw form:
    // 400000 is 40,0000 and 1200000 is 120,0000, which is also the running balance. It has to be
    // there before customerPicked, so that the book shows it.
    w.db->exec(QStringLiteral(
                       "INSERT INTO tblislem (Islemid, Tarih, Saat, Sikayet, Yapilan, Km, Fiyat, Adet, Borc, Tahsilat, "
                       "OdemeSozuTarihi, Aciklama, YuruyenBakiye) VALUES (:c, '2026-12-10', '14:05:09', 'FREN SESİ', "
                       "'FİLTRE', '120500', 400000, 3, 1200000, 0, '2027-01-15', 'NOT', 1200000)"),
               {{QStringLiteral("c"), w.customer}});
    const qint64 row = w.lastRow();
    defter.show();
    defter.customerPicked(w.customer);

    QStringList filled;
    bool addEnabled = true;
    w.fake.modal.on(QStringLiteral("Tfrmborcekle"), [&](QDialog& dialog) {
        dialog.show();
        Driver d(dialog);
        for (const char* name : {"edt_sikayet", "edt_km", "ComboBox1", "moneyedt_fiyat", "edt_adet", "moneyedt_borc",
                                 "CheckBox1", "DateTimePicker2", "dtp_tarih", "dtp_saat", "mm_islemaciklama"})
            filled << shown(d, name);
        addEnabled = d.find(QStringLiteral("SpeedButton1"))->isEnabled();
        // "Edit" is the state of the book while a correction is open; it goes back to okState()
        // once the window is closed.
        filled << defter.book().durum();
        // The row keeps its own time.
        w.fake.clock.advance(3000);
        filled << shown(d, "dtp_saat");
        retype(d, "edt_adet", QStringLiteral("4"));
        // The row came with a promise, so this click takes the tick away, and the stored promise
        // date must end up empty ("-").
        d.click(QStringLiteral("CheckBox1"));
        d.press(Qt::Key_F10); // saves the correction as F5 does
        return dialog.result();
    });
    w.book.find<QAction>(QStringLiteral("mn_duzelt"))->trigger();

    QCOMPARE(filled, (QStringList {"FREN SESİ", "120500", "FİLTRE", "40,00", "3", "120,00", "✓", "15.01.2027",
                                   "10.12.2026", "14:05:09", "NOT", "Edit", "14:05:09"}));
    QVERIFY(!addEnabled);
    QVERIFY(!debt.isVisible());
    // 4 × 40,00 = 160,00. The quantity, the amount and the promise date have changed; the row's
    // date, time and texts are as before.
    QCOMPARE(w.stored(row),
             QStringLiteral("FREN SESİ|120500|FİLTRE|40,0000|4|160,0000|0,0000|2026-12-10|14:05:09|-|NOT"));
    // A correction leaves stock alone.
    QCOMPARE(w.stock(w.filtre), 5.0);
    // The running balance is brought up to date along with the row, from 120 to 160.
    QCOMPARE(w.balance(row), QStringLiteral("160,0000"));
    QCOMPARE(defter.book().durum(), AccountBook::okState());
    // The add button was off for the correction and must be on again, as the same window serves
    // new entries too.
    QVERIFY(Driver(debt).find(QStringLiteral("SpeedButton1"))->isEnabled());
    QCOMPARE(w.book.find<QLineEdit>(QStringLiteral("edt_toplamborc"))->text(), QStringLiteral("160,00 ₺"));

    // Cancelled, a correction writes nothing and the book is no longer editing.
    w.fake.modal.on(QStringLiteral("Tfrmborcekle"), [&](QDialog& dialog) {
        dialog.show();
        Driver d(dialog);
        retype(d, "edt_adet", QStringLiteral("9"));
        d.press(Qt::Key_Escape);
        return dialog.result();
    });
    w.book.find<QAction>(QStringLiteral("mn_duzelt"))->trigger();
    // The 9 typed before Escape is gone: quantity and amount are still those of the saved
    // correction.
    QCOMPARE(w.stored(row).section(QLatin1Char('|'), 4, 5), QStringLiteral("4|160,0000"));
    QCOMPARE(defter.book().durum(), AccountBook::okState());
    // 0 stands for no row being edited.
    QCOMPARE(defter.book().editingRow(), 0);
    w.check();
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(BorcekleTest)
#include "tst_borcekle.moc"
