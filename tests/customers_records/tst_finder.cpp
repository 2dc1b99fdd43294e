/*
 * Drives the customer search window as a user would and checks what it lists, which customer it
 * stands on and who receives the choice. Each test builds its own fixture with three stored
 * customers, opens the window in a named mode, then types, clicks or presses keys and reads the
 * grid back through its model. A choice travels from the grid's current row to the receiver
 * registered for the open mode, so receivers must be set before the choosing key or click.
 * Expected messages are likewise announced before the action that raises them, and the fixture's
 * check closes each test.
 */
#include "CustomersFixture.h"
#include "base/db/LikePattern.h"
#include "customers/finder/CustomerListModel.h"
#include "customers/windows/Tfrmmusteribul.h"
#include "support/Driver.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace kv;
using kv::test::CustomersFixture;
using kv::test::Driver;
using kv::test::Picks;

namespace {

// The members are built in declaration order, and that order matters: the window needs the
// application from the base fixture, and the driver needs the window. The customers are stored as
// ZEKİ, AHMET, CEMİL, which is not their name order (AHMET, CEMİL, ZEKİ), so a list in key order
// can be told from one in name order.
struct Finder : CustomersFixture {
    Tfrmmusteribul finder {app};
    Driver d {finder};
    Picks book;
    qint64 zeki, ahmet, cemil;

    Finder()
    {
        zeki = addCustomer(
                {{QStringLiteral("Adi"), QStringLiteral("ZEKİ")}, {QStringLiteral("TcNo"), QStringLiteral("06 ZZ 1")}});
        ahmet = addCustomer({{QStringLiteral("Adi"), QStringLiteral("AHMET")},
                             {QStringLiteral("TcNo"), QStringLiteral("34 AA 2")},
                             {QStringLiteral("Cep"), QStringLiteral("(532)111-2233")}});
        cemil = addCustomer({{QStringLiteral("Adi"), QStringLiteral("CEMİL")},
                             {QStringLiteral("TcNo"), QStringLiteral("34 CC 3")}});
        // Only the defter mode has a receiver by default. A test that needs another one registers
        // it itself.
        finder.setTarget(QStringLiteral("defter"), &book);
    }
    void open(const QString& mode)
    {
        // Calling show() on a visible widget does nothing in Qt, so hiding first gives a real new
        // showing even when the window is already open.
        finder.hide();
        finder.setDisplay(mode);
        finder.show();
    }
    QTableView* grid() const { return d.find<QTableView>(QStringLiteral("DBGrid1")); }
    // Reads the display text through the grid's own model, so the rows come in the order and with
    // the filter the user sees.
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r) out << grid()->model()->index(r, c).data().toString();
        return out;
    }
    QStringList names() const { return column(CustomerListModel::Adi); }
    // Takes only the row from the current index and the key from the Kodu column, so it works
    // whichever column the current cell is in. Tests hold it against the finder's own current key,
    // because the highlighted row and the customer handed over must agree.
    qint64 gridSirano() const
    {
        return grid()->model()->index(grid()->currentIndex().row(), CustomerListModel::Kodu).data().toLongLong();
    }
};

} // namespace

class FinderTest : public QObject {
    Q_OBJECT
private slots:
    void gridShowsTheCustomerColumns();
    void showingDependsOnTheMode();
    void eachBoxReplacesTheList();
    void boxesTakeASearchNotAWallOfWildcards();
    void choosingHandsTheCustomerToTheMode_data();
    void choosingHandsTheCustomerToTheMode();
    void emptyListSaysSoAndRestoresEveryone();
    void titleClickSortsAndKeepsTheCustomer();
    void escapeClosesWithoutAChoice();
};

void FinderTest::gridShowsTheCustomerColumns()
{
    Finder f;
    f.open(QStringLiteral("defter"));
    // Looks for inconsistencies in the model at once and again on its later signals; in this
    // reporting mode each one fails the running test.
    QAbstractItemModelTester tester(f.grid()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList titles;
    for (int c = 0; c < f.grid()->model()->columnCount(); ++c)
        titles << f.grid()->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList {"Kodu", "Adı", "Soyadı", "Cep", "Plaka", "Şasi No"}));
    // The rows come in name order, so the key of ZEKİ is last although that customer was stored
    // first.
    QCOMPARE(f.column(CustomerListModel::Kodu),
             (QStringList {QString::number(f.ahmet), QString::number(f.cemil), QString::number(f.zeki)}));
    QCOMPARE(f.column(CustomerListModel::Cep), (QStringList {"(532)111-2233", "", ""}));
    // The plate column is filled from the TcNo field of the customer row.
    QCOMPARE(f.column(CustomerListModel::Plaka), (QStringList {"34 AA 2", "34 CC 3", "06 ZZ 1"}));
    QCOMPARE(f.grid()->model()->index(0, CustomerListModel::Kodu).data(Qt::TextAlignmentRole).toInt(),
             static_cast<int>(Qt::AlignCenter));
    QCOMPARE(f.grid()->model()->index(0, CustomerListModel::Kodu).data(CustomerListModel::SortRole).toLongLong(),
             f.ahmet);

    const QList<std::pair<const char*, const char*>> hints {{"edt_adi", "ADINA GÖRE ARA"},
                                                            {"edt_soyadi", "SOYADINA GÖRE ARA"},
                                                            {"edt_cep", "CEBİNE GÖRE ARA"},
                                                            {"edt_plaka", "PLAKASINA GÖRE"},
                                                            {"edt_sasino", "Şasi No, Marka, Modele Göre"}};
    // The hints hold Turkish letters as UTF-8 bytes, hence fromUtf8 for them, while the plain
    // ASCII object names can go through QLatin1String.
    for (const auto& [name, hint] : hints) {
        const auto* box = f.d.find<QLineEdit>(QLatin1String(name));
        QCOMPARE(box->placeholderText(), QString::fromUtf8(hint));
        QVERIFY2(test::hintFits(box), hint); // shown whole, not cut
    }
    QCOMPARE(f.finder.windowTitle(), QStringLiteral("Müşteri Bul"));
    f.check();
}

void FinderTest::showingDependsOnTheMode()
{
    Finder f;
    // The last use left text in a box and the list sorted by plate.
    f.open(QStringLiteral("defter"));
    // Leaves a filter and a sort order behind on purpose. On an untouched window the checks below
    // would pass even if showing reset nothing.
    f.d.type(QStringLiteral("edt_plaka"), QStringLiteral("34"));
    f.grid()->horizontalHeader()->sectionClicked(CustomerListModel::Plaka);

    f.open(QStringLiteral("Ekle"));
    // This mode lists the customers in the order they were added and stands on the newest one. The
    // text 34 left in the plate box would have hidden ZEKİ, so three names also show that the old
    // search is gone.
    QCOMPARE(f.names(), (QStringList {"ZEKİ", "AHMET", "CEMİL"}));
    QCOMPARE(f.finder.currentSirano(), f.cemil);
    QCOMPARE(f.gridSirano(), f.cemil);
    QCOMPARE(f.d.find<QLineEdit>(QStringLiteral("edt_plaka"))->text(), QString());

    f.open(QStringLiteral("duzelt"));
    // Back in name order and on the first customer. Had the plate order survived, ZEKİ with 06
    // would come first.
    QCOMPARE(f.names(), (QStringList {"AHMET", "CEMİL", "ZEKİ"}));
    QCOMPARE(f.finder.currentSirano(), f.ahmet);
    QCOMPARE(f.finder.focusWidget()->objectName(), QStringLiteral("edt_adi"));
    f.check();
}

void FinderTest::eachBoxReplacesTheList()
{
    Finder f;
    // A fourth customer whose name holds neither E nor T, so the name searches below pass it by.
    // It is also the only one with a surname and with the three fields that the chassis box
    // searches.
    f.addCustomer({{QStringLiteral("Adi"), QStringLiteral("ÇAĞRI")},
                   {QStringLiteral("Soyadi"), QStringLiteral("AK")},
                   {QStringLiteral("SasiNo"), QStringLiteral("VF1")},
                   {QStringLiteral("Lakabi"), QStringLiteral("FORD")},
                   {QStringLiteral("Telefon"), QStringLiteral("FOCUS")}});
    f.open(QStringLiteral("defter"));
    f.d.type(QStringLiteral("edt_adi"), QStringLiteral("e"));
    // A small e finds the capital E anywhere in the name, which leaves out ÇAĞRI alone.
    QCOMPARE(f.names(), (QStringList {"AHMET", "CEMİL", "ZEKİ"}));
    f.d.type(QStringLiteral("edt_adi"), QStringLiteral("t"));
    QCOMPARE(f.names(), QStringList {"AHMET"});
    // Typing in the plate box forgets the name search.
    f.d.type(QStringLiteral("edt_plaka"), QStringLiteral("06"));
    QCOMPARE(f.names(), QStringList {"ZEKİ"});
    f.d.type(QStringLiteral("edt_cep"), QStringLiteral("532"));
    QCOMPARE(f.names(), QStringList {"AHMET"});
    // The text spans two fields: VF1 from SasiNo and FORD from Lakabi, joined without a space.
    // Neither field alone would match it.
    f.d.type(QStringLiteral("edt_sasino"), QStringLiteral("vf1ford"));
    QCOMPARE(f.names(), QStringList {"ÇAĞRI"});
    // The surname box joins the name box when that holds text.
    f.d.type(QStringLiteral("edt_soyadi"), QStringLiteral("a"));
    // The name box kept its text when the other boxes were used; only its search was dropped.
    // ÇAĞRI AK fits the surname but has no T in the name, so the two conditions together find
    // nobody.
    QCOMPARE(f.names(), QStringList {});
    // setText emits textChanged but not textEdited, so this also requires the list to follow text
    // that was not typed.
    f.d.find<QLineEdit>(QStringLiteral("edt_adi"))->setText(QStringLiteral("ÇA"));
    QCOMPARE(f.names(), QStringList {"ÇAĞRI"});
    f.check();
}

void FinderTest::boxesTakeASearchNotAWallOfWildcards()
{
    Finder f;
    f.open(QStringLiteral("defter"));
    for (const char* name : {"edt_adi", "edt_soyadi", "edt_cep", "edt_plaka", "edt_sasino"}) {
        auto* box = f.d.find<QLineEdit>(QLatin1String(name));
        // Each percent sign has to be searched as a plain character. No stored customer has one,
        // so the list is empty; taken as wildcards they would match every stored value. The box
        // also has to cut the text to the search limit.
        box->setText(QString(30000, QLatin1Char('%'))); // as pasted
        QCOMPARE(box->text().size(), db::searchTextLimit);
        // The mobile box searches the digits only: none here, so every number matches.
        if (QLatin1String(name) != QLatin1String("edt_cep")) QCOMPARE(f.names(), QStringList {});
        // Emptied before the next round because the name and surname boxes search together, and
        // text left in one would join the search of the other.
        box->clear();
    }
    f.check(); // and no error box
}

void FinderTest::choosingHandsTheCustomerToTheMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("how");
    QTest::newRow("defter, Enter in a box") << QStringLiteral("defter") << QStringLiteral("enter");
    QTest::newRow("defter, Seç") << QStringLiteral("defter") << QStringLiteral("button");
    QTest::newRow("defter, double-click") << QStringLiteral("defter") << QStringLiteral("double");
    QTest::newRow("isemirleri, Enter in the grid") << QStringLiteral("isemirleri") << QStringLiteral("gridenter");
    QTest::newRow("senet: nobody receives") << QStringLiteral("senet") << QStringLiteral("enter");
    // Uses the same mode as the grid row above but with no receiver set. The test body recognises
    // this row by its tag in two places, so a renamed tag has to be changed there too.
    QTest::newRow("isemirleri without a receiver") << QStringLiteral("isemirleri") << QStringLiteral("button");
}

void FinderTest::choosingHandsTheCustomerToTheMode()
{
    QFETCH(QString, mode);
    QFETCH(QString, how);
    Finder f;
    Picks orders;
    if (QTest::currentDataTag() != QByteArrayView("isemirleri without a receiver"))
        f.finder.setTarget(QStringLiteral("isemirleri"), &orders);
    f.open(mode);
    f.d.type(QStringLiteral("edt_plaka"), QStringLiteral("34"));
    QCOMPARE(f.names(), (QStringList {"AHMET", "CEMİL"}));
    // The second row is chosen, not the first, so handing over whichever customer heads the list
    // would be noticed.
    const QModelIndex second = f.grid()->model()->index(1, CustomerListModel::Adi);
    f.grid()->setCurrentIndex(second);
    // Return is the main key and Enter the one on the keypad, and both have to choose. The
    // double-click is given by emitting the view's signal with the index rather than by mouse
    // events.
    if (how == QLatin1String("enter"))
        f.d.press(Qt::Key_Return, QStringLiteral("edt_plaka"));
    else if (how == QLatin1String("gridenter"))
        f.d.press(Qt::Key_Enter, QStringLiteral("DBGrid1"));
    else if (how == QLatin1String("button"))
        f.d.click(QStringLiteral("Button1"));
    else
        emit f.grid()->doubleClicked(second);

    // The window closes even when no receiver is registered for the mode.
    QVERIFY(!f.finder.isVisible());
    const QList<qint64> chosen {f.cemil};
    // The book receives only in its own mode. In the others it must stay empty although it is
    // still registered for defter.
    QCOMPARE(f.book.picked, mode == QLatin1String("defter") ? chosen : QList<qint64> {});
    const bool toOrders = mode == QLatin1String("isemirleri") &&
                          QTest::currentDataTag() != QByteArrayView("isemirleri without a receiver");
    QCOMPARE(orders.picked, toOrders ? chosen : QList<qint64> {});
    // The key stays readable after the window has closed, also when nobody received it.
    QCOMPARE(f.finder.currentSirano(), f.cemil);
    f.check();
}

void FinderTest::emptyListSaysSoAndRestoresEveryone()
{
    Finder f;
    f.open(QStringLiteral("defter"));
    // Two boxes get text, so restoring everyone has to empty more than the box used last.
    f.d.type(QStringLiteral("edt_plaka"), QStringLiteral("99"));
    f.d.type(QStringLiteral("edt_adi"), QStringLiteral("yok"));
    QCOMPARE(f.names(), QStringList {});
    f.fake.messages.expect(QStringLiteral("Müşteri seçilemedi"), kv::ApplicationTitle, MsgIcon::None);
    f.d.press(Qt::Key_Return, QStringLiteral("edt_adi"));
    // With nothing to choose the window stays open and hands nothing over, so the user can search
    // again.
    QVERIFY(f.finder.isVisible());
    QVERIFY(f.book.picked.isEmpty());
    QCOMPARE(f.names(), (QStringList {"AHMET", "CEMİL", "ZEKİ"}));
    for (const char* box : {"edt_adi", "edt_soyadi", "edt_cep", "edt_plaka", "edt_sasino"})
        QCOMPARE(f.d.find<QLineEdit>(QLatin1String(box))->text(), QString());
    QCOMPARE(f.d.focusedName(), QStringLiteral("edt_adi"));

    // With no customers at all the list stays empty and the message comes again.
    f.db->exec(QStringLiteral("DELETE FROM tblmusteri"));
    f.open(QStringLiteral("defter"));
    f.fake.messages.expect(QStringLiteral("Müşteri seçilemedi"), kv::ApplicationTitle, MsgIcon::None);
    f.d.click(QStringLiteral("Button1"));
    QVERIFY(f.book.picked.isEmpty());
    f.check();
}

void FinderTest::titleClickSortsAndKeepsTheCustomer()
{
    Finder f;
    f.open(QStringLiteral("defter"));
    f.grid()->setCurrentIndex(f.grid()->model()->index(1, 0));
    QCOMPARE(f.finder.currentSirano(), f.cemil);
    // Emits the header's signal directly in place of a mouse click. In plate order CEMİL moves
    // from the second row to the third, so the current row has to follow the customer and not the
    // row number.
    f.grid()->horizontalHeader()->sectionClicked(CustomerListModel::Plaka);
    QCOMPARE(f.column(CustomerListModel::Plaka), (QStringList {"06 ZZ 1", "34 AA 2", "34 CC 3"}));
    QCOMPARE(f.gridSirano(), f.cemil);
    f.grid()->horizontalHeader()->sectionClicked(CustomerListModel::Kodu);
    QCOMPARE(f.names(), (QStringList {"ZEKİ", "AHMET", "CEMİL"}));
    // A second click keeps the ascending order.
    f.grid()->horizontalHeader()->sectionClicked(CustomerListModel::Kodu);
    // A descending order would read CEMİL, AHMET, ZEKİ here.
    QCOMPARE(f.names(), (QStringList {"ZEKİ", "AHMET", "CEMİL"}));
    // After three sorts Enter still has to hand over the customer picked before the first one,
    // which shows that the row is mapped back to the right key.
    f.d.press(Qt::Key_Return, QStringLiteral("DBGrid1"));
    QCOMPARE(f.book.picked, QList<qint64> {f.cemil});
    f.check();
}

void FinderTest::escapeClosesWithoutAChoice()
{
    Finder f;
    f.open(QStringLiteral("defter"));
    // The key goes to a text box, not to the window itself, so it has to reach the dialog from
    // there.
    f.d.press(Qt::Key_Escape, QStringLiteral("edt_cep"));
    QVERIFY(!f.finder.isVisible());
    QCOMPARE(f.finder.result(), int(QDialog::Rejected));
    QVERIFY(f.book.picked.isEmpty());

    // The add window's hand-over does not need the finder shown.
    Picks account;
    f.finder.setTarget(QStringLiteral("Ekle"), &account);
    // The window is hidden and was last open in defter mode. The newest customer still has to go
    // to the receiver of Ekle, and the book must get nothing.
    f.finder.pickNewestForAccountBook();
    QCOMPARE(account.picked, QList<qint64> {f.cemil});
    QVERIFY(f.book.picked.isEmpty());
    f.check();
}

// The moc output is included at the end because a class with Q_OBJECT is declared in a source file
// and the generated code needs its full definition.
QTEST_MAIN(FinderTest)
#include "tst_finder.moc"
