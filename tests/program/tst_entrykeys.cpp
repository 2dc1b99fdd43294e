// The keys of every entry window: Enter walks the whole tab order from the first box, in
// every kind of box, and Up walks it back where the window's keys move with the arrows; a
// number clicked into anywhere and typed is the number typed, and so is a date.
// A new entry window joins with one row in windows_data().
#include "ProgramFixture.h"
#include "base/format/Money.h"
#include "base/install/AppContext.h"
#include "cash/windows/CashEntryWindow.h"
#include "cash/windows/Tfrmkasa.h"
#include "cash/windows/Tfrmtopla.h"
#include "cheques/windows/Tfrmcekdefteri.h"
#include "cheques/windows/Tfrmcekekle.h"
#include "cheques/windows/Tfrmsenetdefteri.h"
#include "cheques/windows/Tfrmsenetekle.h"
#include "core/report/PreviewWindow.h"
#include "core/ui/EntryKeys.h"
#include "core/windows/Tfrmfirmabilgileri.h"
#include "customers/windows/Tfrmborcekle.h"
#include "customers/windows/Tfrmdefter.h"
#include "customers/windows/Tfrmduzelt.h"
#include "customers/windows/Tfrmislemdetay.h"
#include "customers/windows/Tfrmmusteriekle.h"
#include "customers/windows/Tfrmtahsilat.h"
#include "program/AppWindows.h"
#include "program/CustomerWindows.h"
#include "program/PaperWindows.h"
#include "program/SupplierWindows.h"
#include "program/WorkOrderWindows.h"
#include "reports/windows/BalanceReportWindows.h"
#include "reports/windows/Tfrmozelliste.h"
#include "stock/windows/ProductWindows.h"
#include "stock/windows/Tfrmurunduzelt.h"
#include "stock/windows/Tfrmurunekle.h"
#include "suppliers/windows/Tfrmtdborcekle.h"
#include "suppliers/windows/Tfrmtdodemeekle.h"
#include "suppliers/windows/Tfrmtedarikciekle.h"
#include "support/Driver.h"
#include "support/FakePlatform.h"
#include "support/TestFolder.h"
#include "workorders/windows/Tfrmisemirleri.h"
#include "workorders/windows/Tfrmisemirleridetay.h"
#include "workorders/windows/Tfrmisemriekle.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

using namespace kv;
using kv::test::Driver;

namespace {

using WindowOf = std::function<QWidget&(AppWindows&)>;

} // namespace

// QVariant carries the column values of a test table, so the function type must be a declared
// metatype before addColumn and QFETCH can use it. The macro has to stand at global scope, which
// is why the unnamed namespace closes before it and opens again later.
Q_DECLARE_METATYPE(WindowOf)

class EntryKeysTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds the data of a test by the slot's name plus "_data". Each of these slots
    // forwards to the one shared table, so a single row there is run by the key walk, the number
    // test, the date test and the F5 test.
    void walk_data() { windows_data(); }
    void walk();
    void numbersTypedAfterAClick_data() { windows_data(); }
    void numbersTypedAfterAClick();
    void datesTypedAfterAClick_data() { windows_data(); }
    void datesTypedAfterAClick();
    // With no _data slot of its own, a test like this runs once and opens the windows it needs
    // itself.
    void enterPressesTheFocusedButton();
    void printedTotalsAreNotTypedOver();
    void enterLeavesTheComplaintShiftEnterAddsALine();
    void f5IsNamedWhereItSaves_data() { windows_data(); }
    void f5IsNamedWhereItSaves();

private:
    // Kept out of the slots: Qt Test calls private slots by name, and this table is only a helper
    // for the four _data slots.
    void windows_data();
};

namespace {

// The window of a row, shown and active.
struct Shown {
    // Members are built in the order they are declared: the fixture first, then the reference
    // taken from its windows, then the driver on that window. They are destroyed in reverse, so
    // the fixture outlives both. Reordering them would use f.windows before it exists.
    kv::test::ProgramFixture f;
    QWidget& w;
    Driver d {w};
    // The row's function runs here, before the window is shown, so whatever it prepares (a
    // quantity of 1, a ticked box) is already in place when the window appears.
    explicit Shown(const WindowOf& window) : w(window(f.windows))
    {
        w.show();
        // A widget gets the keyboard focus only in the active window; without this the focus
        // checks would read nothing useful. Failing to become active gives a warning and the test
        // goes on.
        w.activateWindow();
        // On a real display the window manager activates the window a moment later.
        if (!QTest::qWaitForWindowActive(&w)) qWarning("the window did not become active");
        // Delivers the events still queued from showing and activating, so that they cannot move
        // the focus after the test has set it.
        QApplication::processEvents();
    }
    // A failed QCOMPARE or QVERIFY returns from the test at once, so the hiding belongs in the
    // destructor. Its body runs before the members go, while the fixture and its window still
    // exist.
    ~Shown() { w.hide(); }
};

// Tells the walk which widgets take Enter as a press. Check boxes and radio buttons are neither of
// these two classes, so they count as boxes and Enter must move on from them.
bool isPushButton(QWidget* w)
{
    // qobject_cast gives null for a null pointer, so having no focused widget answers false.
    return qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w);
}

// Where in a box the user clicks.
const QList<std::pair<const char*, std::function<QPoint(const QWidget&)>>> clickPoints = {
        {"centre", [](const QWidget& b) { return b.rect().center(); }},
        {"left edge", [](const QWidget& b) { return QPoint(3, b.height() / 2); }},
        {"right edge", [](const QWidget& b) { return QPoint(b.width() - 4, b.height() / 2); }},
};

// A focusing click: the focus is first put elsewhere in the window.
void clickInto(const QStringList& order, Driver& d, QWidget* box, QPoint at)
{
    // The first box of the order serves as the other place, or the second when the first is the
    // one to be clicked: for "dtptarih" of "Giren" the focus goes to "dtpsaat". The order
    // therefore needs at least two names.
    QWidget* away = d.find(order.first() == box->objectName() ? order.at(1) : order.first());
    away->setFocus(Qt::OtherFocusReason);
    // The loss of focus is worked off before the click, so that the click really brings the focus
    // in. A click into a box that already has the focus would only move its cursor.
    QApplication::processEvents();
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, at);
    // Anything the box puts off to the event loop on gaining the focus, such as selecting its
    // text, happens before the first character is typed.
    QApplication::processEvents();
}

} // namespace

void EntryKeysTest::windows_data()
{
    // The values of each row follow the order of these columns, and their types must match
    // exactly. The tests fetch them by name, so a renamed column must be renamed in every QFETCH
    // as well.
    QTest::addColumn<WindowOf>("window");
    QTest::addColumn<QStringList>("order"); // the whole tab order, from the first box
    // When false, walk() checks Enter only and leaves out both Up and Down.
    QTest::addColumn<bool>("arrows"); // Up walks it back
    // Money and quantity boxes, each "name" (typed 150 and 1234,56) or "name=typed|typed".
    QTest::addColumn<QStringList>("numbers");
    // An empty list makes the date test skip the row, as an empty "numbers" does for the number
    // test.
    QTest::addColumn<QStringList>("dates"); // the date boxes

    // Splits at every single space, so a doubled space would yield an empty name. Where a list is
    // broken over several literals, each piece but the last ends in a space; without it "Edit5"
    // and "Edit7" would join into "Edit5Edit7".
    const auto names = [](const char* spaced) { return QString::fromLatin1(spaced).split(QLatin1Char(' ')); };
    QTest::newRow("Müşteri Ekle")
            << WindowOf([](AppWindows& w) -> QWidget& { return w.customers().addWindow(); })
            << names("Edit1 Edit2 Memo3 Edit4 MaskEdit1 MaskEdit2 MaskEdit3 Maskedit4 Edit6 chkbox_bakim Edit3 Edit5 "
                     "Edit7 Edit8 Memo1 Memo2 cbbox_hesap Button1 Button2")
            << true << QStringList() << QStringList();
    QTest::newRow("Müşteri Düzenle")
            << WindowOf([](AppWindows& w) -> QWidget& { return w.customers().correctionWindow(); })
            << names("edt_adi edt_soyadi mm_firma edt_lakabi mskedt_tel mskedt_cep mskedt_fax mskedt_tcno cmb_grubu "
                     "chkbox_bakim edt_email edt_sasino edt_vergino edt_vergidairesi mm_adres mm_aciklama btn_sil "
                     "btn_kaydet btn_iptal")
            << true << QStringList() << QStringList();
    // The three forms of a number entry meet here: edt_km is typed 150 only, edt_adet 150 and then
    // 12,5, and the two money boxes the default pair 150 and 1234,56.
    QTest::newRow("Borç Ekle")
            << WindowOf([](AppWindows& w) -> QWidget& {
                   // Leaving an empty quantity box asks for a quantity: a new entry starts at 1.
                   Tfrmborcekle& debt = w.customers().debtWindow();
                   // findChild returns null for an unknown name and the result is used unchecked,
                   // so the name must stay in step with the window's own.
                   debt.findChild<QLineEdit*>(QStringLiteral("edt_adet"))->setText(QStringLiteral("1"));
                   return debt;
               })
            << names("edt_sikayet edt_km ComboBox1 moneyedt_fiyat edt_adet moneyedt_borc CheckBox1 DateTimePicker2 "
                     "dtp_tarih dtp_saat mm_islemaciklama")
            << true << names("edt_km=150 moneyedt_fiyat edt_adet=150|12,5 moneyedt_borc") << names("dtp_tarih");
    QTest::newRow("Tahsilat") << WindowOf([](AppWindows& w) -> QWidget& {
        return w.customers().collectionWindow();
    }) << names("edt_aciklama Edit2 dtp_tarih dtp_saat cmbox_paratipi CheckBox1 btn_senetdefterindeekle btn_cekekle")
                              << true << names("Edit2") << names("dtp_tarih");
    // The one row whose arrows do not walk: Enter must still go round all sixteen stops and back
    // to edt_barkodu.
    QTest::newRow("İşlem Detay")
            << WindowOf([](AppWindows& w) -> QWidget& { return w.customers().lineItemsWindow(); })
            << names("edt_barkodu edt_oemno cbbox_adi moneyedt_fiyat edt_adet moneyedt_tutar mm_aciklama btn_ekle btn_sil "
                     "DBGrid1 Button2 chkbox_kdv spnedt_kdv cmbox_kdv Button1 bnt_iptal")
            << false << names("moneyedt_fiyat edt_adet=150|12,5 moneyedt_tutar") << QStringList();
    QTest::newRow("Ürün Ekle")
            << WindowOf([](AppWindows& w) -> QWidget& { return w.products().addWindow(); })
            << names("edt_barkodu edt_oemno edt_adi edt_adet cmbox_birim moneyedt_alis moneyedt_satis dt_alistarihi "
                     "dt_sonkullanmatarihi edt_alinanyer edt_adres btn_kaydet bnt_iptal DBGrid1")
            << true << names("edt_adet=150|12,5 moneyedt_alis moneyedt_satis")
            << names("dt_alistarihi dt_sonkullanmatarihi");
    QTest::newRow("Ürün Düzelt")
            << WindowOf([](AppWindows& w) -> QWidget& { return w.products().correctionWindow(); })
            // With no product chosen "Kaydet" and "Sil" wait, disabled.
            << names("edt_barkodara edt_urunadiara edt_oemara DBGrid1 edt_barkodu edt_oemno edt_adi edt_adet cmbox_birim "
                     "moneyedt_alis moneyedt_satis dt_alistarihi dt_sonkullanmatarihi edt_alinanyer edt_adres bnt_iptal")
            << true << names("edt_adet=150|12,5 moneyedt_alis moneyedt_satis") << QStringList();
    QTest::newRow("Giren") << WindowOf([](AppWindows& w) -> QWidget& { return w.cashBook().incomeWindow(); })
                           << names("dtptarih dtpsaat cmbox_paratipi edt_aciklama edt_giren btnvazgec btnekle") << true
                           << names("edt_giren") << names("dtptarih");
    QTest::newRow("Çıkan") << WindowOf([](AppWindows& w) -> QWidget& { return w.cashBook().expenseWindow(); })
                           << names("dtptarih dtpsaat cmbox_paratipi edt_aciklama edt_cikan btn_vazgec btn_ekle")
                           << true << names("edt_cikan") << names("dtptarih");
    QTest::newRow("Çek Ekle") << WindowOf([](AppWindows& w) -> QWidget& {
        return w.papers().chequeBook().entryWindow();
    }) << names("edt_alacakli edt_hesapsahibi edt_bankaadi edt_subesi edt_hesapno mskedt_iban mnyedt_tutar dtpvadetarihi edt_cekno cmbox_durumu edt_aciklama btn_kaydet btn_iptal chkbox_kasa rdbtn_alinan")
                              << true << names("mnyedt_tutar") << names("dtpvadetarihi");
    // The walk starts on a radio button, so Enter has to leave that kind of box too, and Up has to
    // come back to it.
    QTest::newRow("Senet Ekle") << WindowOf([](AppWindows& w) -> QWidget& {
        return w.papers().noteBook().entryWindow();
    }) << names("rdbtn_alinan btn_listedenbul edt_alacakli rdbtn_firma edt_borcluadi edt_adres edt_tcno mnyedt_tutar cmbox_durumu edt_cep dtpodemegunu dtpduzenlemetarihi edt_senetno edt_mahkeme edt_kefil edt_kefiltc chkbox_coklusenet btn_kaydet btn_iptal")
                                << true << names("mnyedt_tutar") << names("dtpodemegunu dtpduzenlemetarihi");
    QTest::newRow("Tedarikçi Ekle") << WindowOf([](AppWindows& w) -> QWidget& {
        return w.suppliers().addWindow();
    }) << names("edt_adi edt_sektoru edt_kisiadi edt_kisisoyadi mskedt_telefon mskedt_cep mskedt_fax edt_email edt_vergidairesi edt_vergino mm_adres mm_aciklama btn_kaydet btn_iptal")
                                    << true << QStringList() << QStringList();
    QTest::newRow("Tedarikçi Borç Ekle") << WindowOf([](AppWindows& w) -> QWidget& {
        return w.suppliers().debtWindow();
    }) << names("edt_faturano edt_aciklama mnyedt_borc btn_ekle btn_vazgec chkbox_vade dtp_vadetarihi dtp_tarih dtp_saat")
                                         << true << names("mnyedt_borc") << names("dtp_tarih");
    QTest::newRow("Tedarikçi Ödeme Ekle")
            << WindowOf([](AppWindows& w) -> QWidget& { return w.suppliers().paymentWindow(); })
            << names("edt_aciklama mnyedt_odeme cmbox_paratipi btn_ekle btn_vazgec dtp_tarih dtp_saat") << true
            << names("mnyedt_odeme") << names("dtp_tarih");
    QTest::newRow("İş Emri Detay") << WindowOf([](AppWindows& w) -> QWidget& {
        return w.workOrders().list().detailWindow();
    }) << names("edt_barkodu edt_oemno cbbox_adi moneyedt_fiyat edt_adet moneyedt_tutar edt_aciklama DBAdvGrid1 btn_kaydet btn_duzenle btn_sil btn_tumunusil SpeedButton7 btn_yazdir btn_kapat chkbox_kdv")
                                   << true << names("moneyedt_fiyat edt_adet=150|12,5 moneyedt_tutar") << QStringList();
    QTest::newRow("İş Emri Ekle")
            << WindowOf([](AppWindows& w) -> QWidget& { return w.workOrders().list().entryWindow(); })
            // The customer's boxes only show what was chosen: the walk passes them by.
            << names("edt_km dt_tarih mm_sikayet dt_teslimtarihi cmbbox_personel Button1 DBCheckBox1 btn_kaydet btn_kapat")
            << true << names("edt_km=150") << names("dt_tarih dt_teslimtarihi");
    QTest::newRow("Özel Rapor") << WindowOf([](AppWindows& w) -> QWidget& {
        QWidget& special = w.balanceReports().specialWindow();
        // Ticked before the window is shown: the order below is the one expected in this state,
        // with mnyedt_ilk and mnyedt_son both among the stops and both typed into by the number
        // test.
        special.findChild<QCheckBox*>(QStringLiteral("chkbox_bakiyearaligi"))->setChecked(true);
        return special;
    }) << names("rdbtn_bakiyedesc chkbox_bakiyearaligi mnyedt_ilk mnyedt_son Button1")
                                << true << names("mnyedt_ilk mnyedt_son") << QStringList();
    QTest::newRow("Firma Bilgileri")
            << WindowOf([](AppWindows& w) -> QWidget& { return w.company(); })
            << names("edt_adi edt_yetkili mskedt_telefon edt_web edt_email edt_vergino edt_vergidairesi mskedt_iban "
                     "mm_adres btn_gozat btn_kaydet btn_iptal")
            << true << QStringList() << QStringList();
}

// Records the name of the focused widget after every key and compares the whole trail with the
// row's order. A box that is skipped, visited twice or added to the window without being added to
// the row therefore fails.
void EntryKeysTest::walk()
{
    QFETCH(WindowOf, window);
    QFETCH(QStringList, order);
    QFETCH(bool, arrows);
    Shown s(window);
    Driver& d = s.d;
    // The walk starts from the row's first box, wherever the window itself puts the focus on
    // opening.
    d.find(order.first())->setFocus();
    QApplication::processEvents();

    QStringList walked {d.focusedName()};
    // One key for each name, so the trail holds one name more than the order and must close on the
    // first box. "Giren" has seven stops: seven keys, eight names, from dtptarih round to
    // dtptarih.
    for (int i = 1; i <= order.size(); ++i) {
        // Enter on a button presses it; Tab moves on from there.
        d.press(isPushButton(d.focused()) ? Qt::Key_Tab : Qt::Key_Return);
        walked << d.focusedName();
    }
    // The whole walk in one line, so that a failure shows where it went instead.
    QCOMPARE(walked.join(QLatin1Char(' ')), (order + QStringList {order.first()}).join(QLatin1Char(' ')));

    // The focus is on the first box again, which the comparison above has just proved, so the
    // first Up must wrap round to the last stop.
    if (arrows) {
        QStringList back {d.focusedName()};
        for (int i = 1; i <= order.size(); ++i) {
            d.press(Qt::Key_Up);
            back << d.focusedName();
        }
        // For an order A B C the expected trail is A C B A: the starting box, then the order read
        // backwards, which itself ends on the first box.
        QStringList reversed {order.first()};
        for (auto it = order.crbegin(); it != order.crend(); ++it) reversed << *it;
        QCOMPARE(back.join(QLatin1Char(' ')), reversed.join(QLatin1Char(' ')));
        // Down walks forward again from any kind of box.
        d.press(Qt::Key_Down);
        // The way back also ended on the first box, so one Down must reach the second.
        QCOMPARE(d.focusedName(), order.at(1));
    }
    // Read last, so that it covers the whole walk: the fake platform must have no problem recorded
    // from any of the keys.
    QVERIFY2(s.f.fake.problems().isEmpty(), qPrintable(s.f.fake.problems().join(QLatin1Char('\n'))));
}

// Mismatches are gathered and reported together, so that one run shows every box, click point and
// figure that went wrong instead of stopping at the first.
void EntryKeysTest::numbersTypedAfterAClick()
{
    QFETCH(WindowOf, window);
    QFETCH(QStringList, order);
    QFETCH(QStringList, numbers);
    // Skipped before the window is built, so a row without such boxes costs nothing.
    if (numbers.isEmpty()) QSKIP("no money or quantity box");
    Shown s(window);
    QStringList wrong;
    for (const QString& entry : numbers) {
        // "edt_adet=150|12,5" gives the name edt_adet and the figures 150 and 12,5. "edt_giren"
        // has no equals sign, so the whole entry is the name and the default pair is typed.
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        const QStringList typed = entry.contains(QLatin1Char('='))
                                          ? entry.section(QLatin1Char('='), 1).split(QLatin1Char('|'))
                                          : QStringList {QStringLiteral("150"), QStringLiteral("1234,56")};
        auto* box = s.d.find<QLineEdit>(name);
        // Each figure over the one before, so that the box holds zero, its start or a typed figure.
        for (const auto& [where, point] : clickPoints) {
            // Nothing is cleared between rounds. With the default pair, 150 is typed over the
            // starting content and 1234,56 over 150; the next click point then types 150 over
            // 1234,56. A digit left from the figure before would change the value read.
            for (const QString& number : typed) {
                clickInto(order, s.d, box, point(*box));
                // Typed one character at a time, since setText would bypass the key handling and
                // the selection being tested.
                for (QChar c : number) Driver::typeChar(box, c);
                // Amounts are compared, not texts, so the box is free to show the figure in its
                // own format. The figures in the table must themselves parse, because the expected
                // amount is dereferenced without a check.
                const std::optional<Money> got = Money::parse(box->text());
                if (!got || *got != *Money::parse(number))
                    wrong << QStringLiteral("%1 clicked at its %2, typed %3: reads %4")
                                     .arg(name, QLatin1String(where), number, box->text());
            }
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    QVERIFY2(s.f.fake.problems().isEmpty(), qPrintable(s.f.fake.problems().join(QLatin1Char('\n'))));
}

// Works like the number test, but clicks into the sections of the date: wherever the click lands,
// typing must start at the day and run on through month and year.
void EntryKeysTest::datesTypedAfterAClick()
{
    QFETCH(WindowOf, window);
    QFETCH(QStringList, order);
    QFETCH(QStringList, dates);
    if (dates.isEmpty()) QSKIP("no date box");
    Shown s(window);
    QStringList wrong;
    // The digits are day, month, year: 07031999 is 7 March 1999. The two dates differ in every
    // section, so a section left over from one cannot pass for the other, and 7 March with day and
    // month swapped would be read as 3 July.
    const QList<std::pair<QString, QDate>> typed = {{QStringLiteral("07031999"), QDate(1999, 3, 7)},
                                                    {QStringLiteral("21112024"), QDate(2024, 11, 21)}};
    for (const QString& name : dates) {
        auto* box = s.d.find<QDateEdit>(name);
        // The box's own right edge is its calendar button: the year is clicked instead.
        const QRect text = box->findChild<QLineEdit*>()->geometry();
        // The inner line edit's geometry is in the coordinates of the date box, its parent, so
        // these points can be used for a click on the box itself.
        const QList<std::pair<const char*, QPoint>> points = {{"day", QPoint(text.left() + 3, text.center().y())},
                                                              {"month", text.center()},
                                                              {"year", QPoint(text.right() - 3, text.center().y())}};
        for (const auto& [where, point] : points) {
            for (const auto& [digits, date] : typed) {
                clickInto(order, s.d, box, point);
                // The characters go to whatever has the focus, looked up again for each one.
                // Should the focus leave the box halfway, the remaining digits would go elsewhere
                // and the date would come out wrong.
                for (QChar c : digits) Driver::typeChar(s.d.focused(), c);
                if (box->date() != date)
                    wrong << QStringLiteral("%1 clicked at its %2, typed %3: reads %4")
                                     .arg(name, QLatin1String(where), digits, box->text());
            }
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    QVERIFY2(s.f.fake.problems().isEmpty(), qPrintable(s.f.fake.problems().join(QLatin1Char('\n'))));
}

void EntryKeysTest::enterPressesTheFocusedButton()
{
    // "Vazgeç" reached and Enter pressed closes the window; Enter on a box still moves on.
    for (const auto& [window, button] :
         {std::pair {WindowOf([](AppWindows& w) -> QWidget& { return w.cashBook().incomeWindow(); }),
                     QStringLiteral("btnvazgec")},
          std::pair {WindowOf([](AppWindows& w) -> QWidget& { return w.cashBook().expenseWindow(); }),
                     QStringLiteral("btn_vazgec")}}) {
        // Each pair gets a fixture and window of its own, so closing the first window has no
        // bearing on the second.
        Shown s(window);
        s.d.find(button)->setFocus();
        QApplication::processEvents();
        s.d.press(Qt::Key_Return);
        // Checked straight after the key, with no waiting: the press has to close the window
        // before it returns.
        QVERIFY2(!s.w.isVisible(), qPrintable(button));
        QVERIFY(s.f.fake.problems().isEmpty());
    }
}

void EntryKeysTest::printedTotalsAreNotTypedOver()
{
    Shown s(WindowOf([](AppWindows& w) -> QWidget& { return w.cashBook().totalsWindow(); }));
    // The cast gives access to preview(), which a plain QWidget does not have. It is unchecked and
    // relies on totalsWindow() returning this very class.
    auto& topla = static_cast<Tfrmtopla&>(s.w);
    const QStringList totals {QStringLiteral("edt_toplamgiren"), QStringLiteral("edt_toplamcikan"),
                              QStringLiteral("edt_kalanmiktar")};
    // The totals are filled by hand, so that there is a figure to lose without any cash entries
    // being made first.
    for (const QString& name : totals) s.d.find<QLineEdit>(name)->setText(QStringLiteral("1.500,00 ₺"));
    // The window has to open with the focus on the print button; the Enter that follows depends on
    // it.
    QCOMPARE(s.d.focusedName(), QStringLiteral("btn_yazdir"));
    // Enter on "Yazdır" prints; it does not move into a total.
    s.d.press(Qt::Key_Return);
    QVERIFY(topla.preview().isVisible());
    topla.preview().close();
    // The preview was a window of its own, so the totals window is made active again before the
    // focus is set. Otherwise the Tabs below would not start from the button.
    topla.activateWindow();
    QApplication::processEvents();
    s.d.find(QStringLiteral("btn_yazdir"))->setFocus();
    // A total reached by the keyboard is not selected: a key typed is not a new total.
    for (const QString& name : totals) {
        // From the button, the Tabs must reach the totals in the order of the list.
        s.d.press(Qt::Key_Tab);
        QCOMPARE(s.d.focusedName(), name);
        // A line edit reached by Tab normally selects its whole text, and the next key would then
        // replace it. That is the case ruled out here, before a key is tried.
        QVERIFY2(!s.d.find<QLineEdit>(name)->hasSelectedText(), qPrintable(name));
        Driver::typeChar(s.d.focused(), QLatin1Char('7'));
        // Only the start is compared: the figure must still be there, whatever becomes of the
        // typed 7 behind it.
        QVERIFY2(s.d.find<QLineEdit>(name)->text().startsWith(QStringLiteral("1.500,00")), qPrintable(name));
    }
}

void EntryKeysTest::enterLeavesTheComplaintShiftEnterAddsALine()
{
    Shown s(WindowOf([](AppWindows& w) -> QWidget& { return w.workOrders().list().entryWindow(); }));
    auto* sikayet = s.d.find<QPlainTextEdit>(QStringLiteral("mm_sikayet"));
    s.d.type(QStringLiteral("mm_sikayet"), QStringLiteral("FREN"));
    // Shift+Enter here and Ctrl+Enter below must each put a line break into the text and keep the
    // focus in the box, so that the letter after it starts a new line.
    s.d.press(Qt::Key_Return, QString(), Qt::ShiftModifier);
    Driver::typeChar(sikayet, QLatin1Char('s'));
    s.d.press(Qt::Key_Return, QString(), Qt::ControlModifier);
    Driver::typeChar(sikayet, QLatin1Char('y'));
    // The letters were typed as s and y and are expected as S and Y: the box turns what is typed
    // into capitals.
    QCOMPARE(sikayet->toPlainText(), QStringLiteral("FREN\nS\nY"));
    s.d.press(Qt::Key_Return);
    // The text is compared again to show that the plain Enter moved on without leaving an empty
    // line behind.
    QCOMPARE(sikayet->toPlainText(), QStringLiteral("FREN\nS\nY"));
    // The stop after mm_sikayet in this window's row of the table; a change to the tab order has
    // to be made in both places.
    QCOMPARE(s.d.focusedName(), QStringLiteral("dt_teslimtarihi"));
}

void EntryKeysTest::f5IsNamedWhereItSaves()
{
    QFETCH(WindowOf, window);
    Shown s(window);
    // The key handler is looked up as a child of the window. A window without one, or whose
    // handler does not act on F5, is skipped, not failed.
    const auto* keys = s.w.findChild<EntryKeys*>();
    if (!keys || !keys->acts(Qt::Key_F5)) QSKIP("F5 does not save here");
    // A button's caption or tip, or the status bar, names the key.
    QStringList said;
    // A hidden button does not count, since the user could not read the key from it. The labels of
    // a status bar are taken whether visible or not.
    for (const auto* button : s.w.findChildren<QAbstractButton*>())
        if (button->isVisible()) said << button->text() << button->toolTip();
    for (const auto* bar : s.w.findChildren<QStatusBar*>())
        for (const auto* label : bar->findChildren<QLabel*>()) said << label->text();
    // One mention anywhere in the gathered texts is enough. On failure the message is the object
    // name of the window that keeps its key to itself.
    QVERIFY2(said.join(QLatin1Char(' ')).contains(QStringLiteral("F5")), qPrintable(s.w.objectName()));
}

// Supplies main() with the QApplication that widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header, and the generated
// code must see the whole class.
QTEST_MAIN(EntryKeysTest)
#include "tst_entrykeys.moc"
