/*
 * Drives the cash book window and its two entry windows through their named controls, then checks
 * both what the screen shows and what reached tblkasa. A test registers a handler for a modal
 * window under its name; when the code under test opens that window, the handler reads it, fills
 * it in, presses a button and returns the result. Handlers and expected messages must therefore be
 * in place before the click that needs them. Results noted inside a handler are compared
 * afterwards in the test body.
 */
#include "KasaFixture.h"
#include "cash/windows/CashEntryWindow.h"
#include "cash/windows/CashRowsModel.h"
#include "support/TableRows.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>

using namespace kv;
using kv::test::CashFixture;
using kv::test::Driver;
using kv::test::tableRows;

namespace {

// Access to the window by object name and by cell position. The cells come from the grid's model,
// so they hold the formatted text the user sees, such as "40,00 ₺", not the raw amounts of
// stored().
struct Window : kv::test::KasaFixture {
    // The same four figures, in the same order, as the book's own: balance, cash in, cash out,
    // cash left.
    QStringList figures() const
    {
        return {box("edt_kasa"), box("edt_girennakit"), box("edt_cikannakit"), box("edt_kalannakit")};
    }
    QTableView* grid() const { return d.find<QTableView>(QStringLiteral("DBGrid1")); }
    QAbstractItemModel* model() const { return grid()->model(); }
    QString cell(int row, int column) const { return model()->index(row, column).data().toString(); }
    QStringList column(int column) const
    {
        QStringList out;
        for (int r = 0; r < model()->rowCount(); ++r) out << cell(r, column);
        return out;
    }
    QComboBox* combo(const QString& name) const { return d.find<QComboBox>(name); }
    // Makes the row current, which is what the correction and the Delete key act on.
    void select(int row) const { grid()->setCurrentIndex(model()->index(row, 0)); }
};

// What a modal entry window holds when it opens: date, time, money type, description,
// amount, the add button's caption and the focused control.
using Shown = QStringList;

// Gives an empty text when no control in the dialog has the focus, so a comparison fails instead
// of reading through a null pointer.
QString focusOf(QDialog& dialog)
{
    return dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
}

// The income and expense windows use different names for the amount box and the add button, so the
// caller passes those two. The other controls share their names. Tests index the result: 2 is the
// money type, 3 the description.
Shown read(QDialog& dialog, const char* amountBox, const char* addButton)
{
    Driver w(dialog);
    return Shown {w.find<QDateEdit>(QStringLiteral("dtptarih"))->text(),
                  w.find<QTimeEdit>(QStringLiteral("dtpsaat"))->text(),
                  w.find<QComboBox>(QStringLiteral("cmbox_paratipi"))->currentText(),
                  w.find<QLineEdit>(QStringLiteral("edt_aciklama"))->text(),
                  w.find<QLineEdit>(QLatin1String(amountBox))->text(),
                  w.find<QPushButton>(QLatin1String(addButton))->text(),
                  focusOf(dialog)};
}

// Clears each box before typing, so that text the window opened with does not mix with the new
// text. It fills in but does not save; the caller presses the button.
void enter(QDialog& dialog, const char* amountBox, const QString& aciklama, const QString& miktar,
           const QString& tip = QString())
{
    Driver w(dialog);
    w.find<QLineEdit>(QStringLiteral("edt_aciklama"))->clear();
    w.type(QStringLiteral("edt_aciklama"), aciklama);
    w.find<QLineEdit>(QLatin1String(amountBox))->clear();
    w.type(QLatin1String(amountBox), miktar);
    // Null means leave the money type as the window chose it. An empty but non-null text would
    // still be set.
    if (!tip.isNull()) w.find<QComboBox>(QStringLiteral("cmbox_paratipi"))->setCurrentText(tip);
}

// Colours are compared by name, such as #ff0000, so that a failed comparison prints something
// readable.
const QString red = QColor(Qt::red).name();
const QString green = QColor(Qt::darkGreen).name();

} // namespace

class KasaTest : public QObject {
    Q_OBJECT
private slots:
    void showingReturnsToTodayAndShowsTheFigures();
    void filterBoxesReadTheListAgain();
    void incomeAddsARowAndKeepsItsMoneyType();
    void f5SavesFromEveryBox_data();
    void f5SavesFromEveryBox();
    void emptyEntriesAreRefused_data();
    void emptyEntriesAreRefused();
    void correctionOpensTheWindowOfTheRowsDirection();
    void correctionOfARowDeletedMeanwhileWritesNothing();
    void chequeUseFillsTheExpenseWindow();
    void deleteKeyAndColumnMenus();
    void titleClickOrdersTheGrid();
};

// Follows one window through show, a changed filter, hide and show again. The balance is 500 + 100
// - 40 = 560; the sale of 100 is by card, so today's cash in is 0 and -40 remains.
void KasaTest::showingReturnsToTodayAndShowsTheFigures()
{
    Window w;
    w.in(QStringLiteral("2026-12-15"), QStringLiteral("DÜNKÜ"), 500);
    w.in(CashFixture::today(), QStringLiteral("POS SATIŞ"), 100, QStringLiteral("Kart"));
    w.out(CashFixture::today(), QStringLiteral("MAZOT"), 40, QStringLiteral("Nakit"), QStringLiteral("09:30:05"));
    // Attached before the first show, so that the tester watches the filling of the model and each
    // later change, and reports broken model rules as test failures.
    QAbstractItemModelTester tester(w.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    w.kasa.show();
    QCOMPARE(w.d.find<QDateEdit>(QStringLiteral("dtpilktarih"))->text(), QStringLiteral("16.12.2026"));
    QCOMPARE(w.d.find<QDateEdit>(QStringLiteral("dtpsontarih"))->text(), QStringLiteral("16.12.2026"));
    QCOMPARE(w.figures(), (QStringList {QStringLiteral("560,00 ₺"), QStringLiteral("0,00 ₺"), QStringLiteral("40,00 ₺"),
                                        QStringLiteral("-40,00 ₺")}));
    QCOMPARE(w.model()->rowCount(), 2);
    // The four figures share one width: none is stretched with the description filter.
    const int figureWidth = w.d.find<QLineEdit>(QStringLiteral("edt_kasa"))->width();
    for (const char* name : {"edt_girennakit", "edt_cikannakit", "edt_kalannakit"})
        QVERIFY2(w.d.find<QLineEdit>(QLatin1String(name))->width() == figureWidth, name);
    QVERIFY(figureWidth < 300);
    // A lower bound to go with the upper one: a long negative amount must fit in the box without
    // being cut off.
    QVERIFY(figureWidth >= w.d.find<QLineEdit>(QStringLiteral("edt_kasa"))
                                   ->fontMetrics()
                                   .horizontalAdvance(QStringLiteral("-99.999.999,99 ₺")));
    // Row 1 is the expense, since 09:30:05 comes after the sale's 09:00:00. Its unused Giren shows
    // as 0,00 ₺, not as an empty cell.
    QStringList first;
    for (int c = 0; c < CashRowsModel::ColumnCount; ++c) first << w.cell(1, c);
    QCOMPARE(first, (QStringList {QStringLiteral("16.12.2026"), QStringLiteral("09:30:05"), QStringLiteral("Çıkan"),
                                  QStringLiteral("Nakit"), QStringLiteral("MAZOT"), QStringLiteral("0,00 ₺"),
                                  QStringLiteral("40,00 ₺")}));
    QCOMPARE(w.model()->headerData(CashRowsModel::Tur, Qt::Horizontal).toString(), QStringLiteral("Tür"));
    // The colour belongs to the row's direction, not to one column: green is checked on an
    // income's first cell, red on an expense's fifth.
    QCOMPARE(w.model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>().name(), green);
    QCOMPARE(w.model()->index(1, 4).data(Qt::ForegroundRole).value<QColor>().name(), red);

    // Setting the date is enough to read the list again; the row of 15 December comes in as the
    // third.
    w.d.find<QDateEdit>(QStringLiteral("dtpilktarih"))->setDate(QDate(2026, 12, 1));
    QCOMPARE(w.model()->rowCount(), 3);
    // Hiding empties the figures. The next show must put the start date back to 16 December, or
    // the three rows of the wider range would still be there.
    w.kasa.hide();
    QCOMPARE(w.box("edt_kasa"), QString());
    w.kasa.show();
    QCOMPARE(w.d.find<QDateEdit>(QStringLiteral("dtpilktarih"))->date(), QDate(2026, 12, 16));
    QCOMPARE(w.model()->rowCount(), 2);
    w.check();
}

// Each box is changed by itself and takes effect at once, without a search button. Three rows are
// from today and one, of 1000, is from January.
void KasaTest::filterBoxesReadTheListAgain()
{
    Window w;
    w.in(CashFixture::today(), QStringLiteral("İSMAİL ÖZ TAHSİLAT"), 100, QStringLiteral("Kart"));
    w.out(CashFixture::today(), QStringLiteral("İŞ ELBİSESİ"), 40);
    w.in(CashFixture::today(), QStringLiteral("ÇAY OCAĞI"), 5);
    w.in(QStringLiteral("2026-01-01"), QStringLiteral("İSMAİL ESKİ"), 1000);
    w.kasa.show();
    // Typed letters become Turkish capitals and the list keeps the rows that start with them.
    w.d.type(QStringLiteral("edt_aciklama"), QStringLiteral("iş"));
    QCOMPARE(w.box("edt_aciklama"), QStringLiteral("İŞ"));
    QCOMPARE(w.column(CashRowsModel::Aciklama), QStringList {QStringLiteral("İŞ ELBİSESİ")});
    w.d.find<QLineEdit>(QStringLiteral("edt_aciklama"))->clear();
    QCOMPARE(w.model()->rowCount(), 3);

    QComboBox* types = w.combo(QStringLiteral("cmbox_paratipi"));
    QCOMPARE(types->count(), 6);
    types->setCurrentText(QStringLiteral("Kart"));
    QCOMPARE(w.column(CashRowsModel::Aciklama), QStringList {QStringLiteral("İSMAİL ÖZ TAHSİLAT")});
    // The balance now counts card rows alone, 100. Today's cash ignores the type: 5 in, 40 out,
    // -35 left.
    QCOMPARE(w.figures(), (QStringList {QStringLiteral("100,00 ₺"), QStringLiteral("5,00 ₺"), QStringLiteral("40,00 ₺"),
                                        QStringLiteral("-35,00 ₺")}));
    types->setCurrentIndex(5); // the empty entry: the whole table
    QCOMPARE(w.model()->rowCount(), 4);
    // Over the whole table: 100 - 40 + 5 + 1000 = 1.065.
    QCOMPARE(w.box("edt_kasa"), QStringLiteral("1.065,00 ₺"));
    // Leaves the empty entry first, because it would make the list ignore the record type chosen
    // next.
    types->setCurrentIndex(0);
    w.combo(QStringLiteral("cmbox_kayittürü"))->setCurrentText(QStringLiteral("Çıkan"));
    QCOMPARE(w.column(CashRowsModel::Aciklama), QStringList {QStringLiteral("İŞ ELBİSESİ")});
    w.check();
}

// The first opening saves a card income and the second is cancelled. Together they show what the
// income window carries over: the money type, but neither description nor amount.
void KasaTest::incomeAddsARowAndKeepsItsMoneyType()
{
    Window w;
    w.in(CashFixture::today(), QStringLiteral("NAKİT SATIŞ"), 20);
    w.kasa.show();
    // Moves the clock 65 seconds past 10:00:00 after the cash window is shown. The entry window
    // must offer 10:01:05, the time of its own opening.
    w.fake.clock.advance(65 * 1000);
    QList<Shown> seen;
    // One handler serves both openings and tells them apart by how many it has seen. Reading comes
    // before typing, so that seen holds the untouched state.
    w.fake.modal.on(QStringLiteral("Tfrmgiren"), [&](QDialog& dialog) {
        dialog.show();
        seen << read(dialog, "edt_giren", "btnekle");
        if (seen.size() == 1) {
            enter(dialog, "edt_giren", QStringLiteral("kira geliri"), QStringLiteral("1.150,5"),
                  QStringLiteral("Kart"));
            Driver(dialog).click(QStringLiteral("btnekle"));
        } else {
            Driver(dialog).click(QStringLiteral("btnvazgec"));
        }
        return dialog.result();
    });
    w.d.click(QStringLiteral("btn_giren"));
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0],
             (Shown {QStringLiteral("16.12.2026"), QStringLiteral("10:01:05"), QStringLiteral("Nakit"), QString(),
                     QStringLiteral("0,00"), QStringLiteral("Ekle"), QStringLiteral("edt_aciklama")}));
    QCOMPARE(w.count(), 2);
    // Keys grow with each insert, so the highest is the row just saved.
    const qint64 k = w.db->scalar(QStringLiteral("SELECT max(Kimlik) FROM tblkasa")).toLongLong();
    // 1.150,5 uses the dot for thousands and the comma for decimals: 1150,5 * 10000 = 11505000
    // raw. The description typed in small letters is stored in Turkish capitals.
    QCOMPARE(w.stored(k), QStringLiteral("2026-12-16|2026-12-16 10:01:05|Giren|KİRA GELİRİ|11505000|0|Kart"));
    // A card income raises the till, not today's cash.
    QCOMPARE(w.figures(), (QStringList {QStringLiteral("1.170,50 ₺"), QStringLiteral("20,00 ₺"),
                                        QStringLiteral("0,00 ₺"), QStringLiteral("20,00 ₺")}));
    QCOMPARE(w.column(CashRowsModel::Aciklama),
             (QStringList {QStringLiteral("NAKİT SATIŞ"), QStringLiteral("KİRA GELİRİ")}));
    w.d.click(QStringLiteral("btn_giren"));
    QCOMPARE(seen.size(), 2);
    QCOMPARE(w.count(), 2);
    // The money type stays; description and amount start empty again.
    QCOMPARE(seen[1].mid(2, 3), (Shown {QStringLiteral("Kart"), QString(), QStringLiteral("0,00")}));
    // The expense window keeps its own money type.
    QString expenseType;
    w.fake.modal.on(QStringLiteral("Tfrmcikan"), [&](QDialog& dialog) {
        expenseType = read(dialog, "edt_cikan", "btn_ekle")[2];
        // Returned without pressing anything, so the expense window is only read and nothing is
        // stored.
        return int(QDialog::Rejected);
    });
    w.d.click(QStringLiteral("btn_cikan"));
    QCOMPARE(expenseType, QStringLiteral("Nakit"));
    w.check();
}

// F5 must save wherever the focus is, even on the cancel button. Seven places in two windows give
// fourteen runs.
void KasaTest::f5SavesFromEveryBox_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("amountBox");
    QTest::addColumn<QString>("box"); // where the focus is when F5 is pressed
    // amount, add and cancel are not object names; the test turns them into the names that the
    // window in question uses.
    for (const char* box : {"dtptarih", "dtpsaat", "cmbox_paratipi", "edt_aciklama", "amount", "add", "cancel"}) {
        QTest::addRow("Giren, %s", box) << "Tfrmgiren"
                                        << "btn_giren"
                                        << "edt_giren" << box;
        QTest::addRow("Çıkan, %s", box) << "Tfrmcikan"
                                        << "btn_cikan"
                                        << "edt_cikan" << box;
    }
}

void KasaTest::f5SavesFromEveryBox()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, amountBox);
    QFETCH(QString, box);
    Window w;
    w.kasa.show();
    // The handler is keyed by the window's name, so the button must open the right one of the two.
    w.fake.modal.on(window, [&](QDialog& dialog) {
        dialog.show();
        enter(dialog, qPrintable(amountBox), QStringLiteral("yedek parça"), QStringLiteral("75,5"));
        Driver d(dialog);
        const bool out = window == QStringLiteral("Tfrmcikan");
        QString target = box;
        if (box == QStringLiteral("amount")) target = amountBox;
        if (box == QStringLiteral("add")) target = out ? QStringLiteral("btn_ekle") : QStringLiteral("btnekle");
        if (box == QStringLiteral("cancel")) target = out ? QStringLiteral("btn_vazgec") : QStringLiteral("btnvazgec");
        // Sends the key to the control under test, after the text boxes have been filled in and
        // have had the focus themselves.
        d.press(Qt::Key_F5, target);
        // A window that is still visible did not react to F5. It is then reported as rejected, and
        // the row count of 1 fails below.
        return dialog.isVisible() ? int(QDialog::Rejected) : dialog.result();
    });
    w.d.click(button);
    QCOMPARE(w.count(), 1);
    const qint64 k = w.db->scalar(QStringLiteral("SELECT max(Kimlik) FROM tblkasa")).toLongLong();
    // Parts 2 to 5 are direction, description and both amounts, so the amount must be in the right
    // column and the other must be 0. 75,5 is 755000 raw.
    QCOMPARE(w.stored(k).section(QLatin1Char('|'), 2, 5), window == QStringLiteral("Tfrmcikan")
                                                                  ? QStringLiteral("Çıkan|YEDEK PARÇA|0|755000")
                                                                  : QStringLiteral("Giren|YEDEK PARÇA|755000|0"));
    w.check();
}

// Three kinds of refusal: something left empty, an amount that is not a number, and one that is
// too large. Blanks alone count as no description, and an amount of 0,00 counts as empty.
void KasaTest::emptyEntriesAreRefused_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("aciklama");
    QTest::addColumn<QString>("miktar");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    const QString in = QStringLiteral("Açıklama veya Giren Miktar Kısmı Boş Geçilemez  !");
    const QString out = QStringLiteral("Açıklama veya Çıkan Miktar Kısmı Boş Geçilemez  !");
    const QString empty = QStringLiteral("Lütfen Boş Bırakmayınız");
    QTest::newRow("income without description")
            << QStringLiteral("Tfrmgiren") << QStringLiteral("   ") << QStringLiteral("10") << in << empty;
    QTest::newRow("income of 0,00") << QStringLiteral("Tfrmgiren") << QStringLiteral("x") << QStringLiteral("0,00")
                                    << in << empty;
    QTest::newRow("expense without description")
            << QStringLiteral("Tfrmcikan") << QString() << QStringLiteral("10") << out << empty;
    // In this notation a dot groups three digits, so 1.2 is neither 1,2 nor 12 and is refused
    // instead of guessed at.
    QTest::newRow("expense amount not a number")
            << QStringLiteral("Tfrmcikan") << QStringLiteral("x") << QStringLiteral("1.2")
            << QStringLiteral("Çıkan Miktar bir sayı değil. Örnek: 1.234,56") << QStringLiteral("Hata");
    // A well-formed number above the limit gets its own message, which names the largest amount
    // allowed.
    QTest::newRow("income beyond an amount")
            << QStringLiteral("Tfrmgiren") << QStringLiteral("x") << QStringLiteral("1.000.000.000.000.000")
            << QStringLiteral("Giren Miktar çok büyük. En fazla 999.999.999.999,99 olabilir.")
            << QStringLiteral("Hata");
}

void KasaTest::emptyEntriesAreRefused()
{
    QFETCH(QString, window);
    QFETCH(QString, aciklama);
    QFETCH(QString, miktar);
    QFETCH(QString, message);
    QFETCH(QString, title);
    Window w;
    w.kasa.show();
    const bool out = window == QStringLiteral("Tfrmcikan");
    const char* amountBox = out ? "edt_cikan" : "edt_giren";
    const char* addButton = out ? "btn_ekle" : "btnekle";
    // Announced before the click, since the message appears while the entry window is still
    // handling its button.
    w.fake.messages.expect(message, title, MsgIcon::Error);
    bool stayed = false;
    QString focus;
    w.fake.modal.on(window, [&](QDialog& dialog) {
        dialog.show();
        enter(dialog, amountBox, aciklama, miktar);
        Driver(dialog).click(QLatin1String(addButton));
        // Visibility and focus are noted before hide(), which would change both.
        stayed = dialog.isVisible();
        focus = focusOf(dialog);
        dialog.hide();
        return dialog.result();
    });
    w.d.click(out ? QStringLiteral("btn_cikan") : QStringLiteral("btn_giren"));
    QVERIFY(stayed);
    // The two messages about empty entries end in an exclamation mark and send the focus to the
    // description, even when the amount was the empty one. The number errors send it to the amount
    // box.
    QCOMPARE(focus, message.endsWith(QLatin1Char('!')) ? QStringLiteral("edt_aciklama") : QLatin1String(amountBox));
    QCOMPARE(w.count(), 0);
    w.check();
}

// The same menu action opens the expense window for row 1, the income window for row 0, and
// nothing for row 2. Rows are in time order: 09:00, 09:30, 11:00.
void KasaTest::correctionOpensTheWindowOfTheRowsDirection()
{
    Window w;
    const qint64 sale = w.in(CashFixture::today(), QStringLiteral("SATIŞ"), 100);
    const qint64 fuel = w.out(CashFixture::today(), QStringLiteral("MAZOT"), 40, QStringLiteral("Kart"),
                              QStringLiteral("09:30:00"));
    // Written with row() because in() and out() know only the two usual directions. Its amount
    // lands in Giren, so the direction has to be told by Tur and not by the filled column.
    w.row(CashFixture::today(), QStringLiteral("11:00:00"), QStringLiteral("DEVİR"), QStringLiteral("ESKİ DEFTER"), 7);
    w.kasa.show();
    QAction* correct = w.d.find<QAction>(QStringLiteral("mn_duzelt"));

    Shown shown;
    QStringList modes;
    w.fake.modal.on(QStringLiteral("Tfrmcikan"), [&](QDialog& dialog) {
        dialog.show();
        shown = read(dialog, "edt_cikan", "btn_ekle");
        // The cast holds as long as the window of this name is a CashEntryWindow. mode() is not
        // part of QDialog.
        auto& entry = static_cast<CashEntryWindow&>(dialog);
        modes << entryModeText(entry.mode());
        enter(dialog, "edt_cikan", QStringLiteral("mazot 20 lt"), QStringLiteral("45,5"));
        Driver(dialog).click(QStringLiteral("btn_ekle"));
        // Read again after the click: the dialog object still exists inside its handler, and its
        // mode has gone from Edit to Ok.
        modes << entryModeText(entry.mode());
        return dialog.result();
    });
    w.select(1);
    correct->trigger();
    // For a correction the row's own time and type are filled in, not the clock's time; the button
    // reads Kaydet and has the focus.
    QCOMPARE(shown, (Shown {QStringLiteral("16.12.2026"), QStringLiteral("09:30:00"), QStringLiteral("Kart"),
                            QStringLiteral("MAZOT"), QStringLiteral("40,00"), QStringLiteral("Kaydet"),
                            QStringLiteral("btn_ekle")}));
    QCOMPARE(modes, (QStringList {QStringLiteral("Edit"), QStringLiteral("Ok")}));
    // Same key, date and time as before. Only the description and the amount have changed, and
    // 45,5 is 455000 raw.
    QCOMPARE(w.stored(fuel), QStringLiteral("2026-12-16|2026-12-16 09:30:00|Çıkan|MAZOT 20 LT|0|455000|Kart"));
    QCOMPARE(w.cell(1, CashRowsModel::Cikan), QStringLiteral("45,50 ₺"));
    QCOMPARE(w.count(), 3);

    QString opened;
    w.fake.modal.on(QStringLiteral("Tfrmgiren"), [&](QDialog& dialog) {
        opened = read(dialog, "edt_giren", "btnekle")[3];
        return int(QDialog::Rejected);
    });
    // A correction that is cancelled must leave the row as it was: 100 units are still 1000000
    // raw.
    w.select(0);
    correct->trigger();
    QCOMPARE(opened, QStringLiteral("SATIŞ"));
    QCOMPARE(w.stored(sale).section(QLatin1Char('|'), 4, 4), QStringLiteral("1000000"));
    // A row of neither direction opens nothing (an unexpected window would fail the check).
    w.select(2);
    correct->trigger();
    w.check();
}

// The row disappears between opening the window and saving. Saving must report this, keep the
// window open with what was typed, and neither insert the row anew nor touch another.
void KasaTest::correctionOfARowDeletedMeanwhileWritesNothing()
{
    Window w;
    w.in(CashFixture::today(), QStringLiteral("SATIŞ"), 100);
    const qint64 fuel = w.out(CashFixture::today(), QStringLiteral("MAZOT"), 40, QStringLiteral("Kart"),
                              QStringLiteral("09:30:00"));
    w.kasa.show();
    QStringList before;
    bool stayedOpen = false;
    w.fake.modal.on(QStringLiteral("Tfrmcikan"), [&](QDialog& dialog) {
        dialog.show();
        // Another connection deletes the row after the window has read it.
        w.folder.open()->exec(QStringLiteral("DELETE FROM tblkasa WHERE Kimlik = :k"), {{QStringLiteral("k"), fuel}});
        // The picture of the table is taken after the foreign deletion and before the click, so
        // any difference later comes from the attempt to save.
        before = tableRows(*w.db, QStringLiteral("tblkasa"));
        enter(dialog, "edt_cikan", QStringLiteral("mazot 20 lt"), QStringLiteral("45,5"));
        w.fake.messages.expect(
                QStringLiteral("Düzeltilecek kasa kaydı bulunamadı; başka bir yerden silinmiş olabilir."),
                QStringLiteral("Hata"), MsgIcon::Error);
        Driver(dialog).click(QStringLiteral("btn_ekle"));
        // Noted before reject(), which closes the window. Nothing has been saved, so the window
        // would otherwise keep waiting.
        stayedOpen = dialog.isVisible();
        dialog.reject();
        return dialog.result();
    });
    // Row 1 is the expense of 09:30; the sale of 09:00 stands above it.
    w.select(1);
    w.d.find<QAction>(QStringLiteral("mn_duzelt"))->trigger();
    QCOMPARE(before.size(), 1); // the sale alone
    QCOMPARE(tableRows(*w.db, QStringLiteral("tblkasa")), before);
    QVERIFY(stayedOpen);
    w.check();
}

// The expense window is opened from outside, without the cash window being shown. The row is dated
// today; the cheque's own date, 15.01.2027, appears only in the description.
void KasaTest::chequeUseFillsTheExpenseWindow()
{
    Window w;
    Shown s;
    QString mode;
    w.fake.modal.on(QStringLiteral("Tfrmcikan"), [&](QDialog& dialog) {
        dialog.show();
        s = read(dialog, "edt_cikan", "btn_ekle");
        mode = entryModeText(static_cast<CashEntryWindow&>(dialog).mode());
        // Saves with the values as they were filled in, so the stored row proves that the proposed
        // entry is complete without any typing.
        Driver(dialog).press(Qt::Key_F5, QStringLiteral("dtpsaat"));
        return dialog.result();
    });
    // The caller learns from the result whether the cheque was really booked; here F5 saved it, so
    // it is Accepted.
    QCOMPARE(w.kasa.useCheque(QStringLiteral("MEHMET KAYA"), QDate(2027, 1, 15), Money::fromUnits(1250)),
             int(QDialog::Accepted));
    QCOMPARE(s, (Shown {QStringLiteral("16.12.2026"), QStringLiteral("10:00:00"), QStringLiteral("Çek"),
                        QStringLiteral("MEHMET KAYA AİT 15.01.2027 TARİHLİ KULLANILAN ÇEK"), QStringLiteral("1.250,00"),
                        QStringLiteral("Ekle"), QStringLiteral("edt_aciklama")}));
    QCOMPARE(mode, QStringLiteral("Kullan"));
    // 1.250 units are 12500000 raw, in Cikan, with Çek as the money type.
    QCOMPARE(w.stored(w.db->scalar(QStringLiteral("SELECT max(Kimlik) FROM tblkasa")).toLongLong()),
             QStringLiteral("2026-12-16|2026-12-16 10:00:00|Çıkan|MEHMET KAYA AİT 15.01.2027 TARİHLİ KULLANILAN ÇEK|0|"
                            "12500000|Çek"));
    w.check();
}

// Three ways to act on rows from the grid: the Delete key, the context menu that depends on the
// column, and the action that gives untyped rows a type.
void KasaTest::deleteKeyAndColumnMenus()
{
    Window w;
    w.in(CashFixture::today(), QStringLiteral("KALAN"), 10);
    const qint64 gone = w.in(CashFixture::today(), QStringLiteral("SİLİNECEK"), 5, QStringLiteral("Nakit"),
                             QStringLiteral("09:10:00"));
    w.kasa.show();
    w.select(1);
    w.fake.messages.expect(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"),
                           QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::Yes);
    // The key goes to the grid itself, and the answer has to be scripted beforehand because the
    // question comes up during the key press.
    w.d.press(Qt::Key_Delete, QStringLiteral("DBGrid1"));
    QCOMPARE(w.stored(gone), QStringLiteral("yok"));
    QCOMPARE(w.column(CashRowsModel::Aciklama), QStringList {QStringLiteral("KALAN")});
    // The deleted 5 is gone from today's cash in without a further refresh: 15 before, 10 now.
    QCOMPARE(w.box("edt_girennakit"), QStringLiteral("10,00 ₺"));

    // The Tip column has its own menu.
    const auto menuAt = [&](int column) {
        const QPoint at = w.grid()->visualRect(w.model()->index(0, column)).center();
        emit w.grid()->customContextMenuRequested(at);
        QMenu* shown = nullptr;
        for (auto* m : w.kasa.findChildren<QMenu*>())
            if (m->isVisible()) shown = m;
        if (shown) shown->hide();
        return shown ? shown->objectName() : QString();
    };
    QCOMPARE(menuAt(CashRowsModel::Tip), QStringLiteral("pm_tip"));
    QCOMPARE(menuAt(CashRowsModel::Aciklama), QStringLiteral("pm_kayit"));
    // Written behind the window's back after it was shown. Had it been there earlier, opening
    // would already have turned its empty type into Nakit.
    const qint64 untyped = w.in(CashFixture::today(), QStringLiteral("TİPSİZ"), 1, QString(""));
    w.d.find<QAction>(QStringLiteral("mn_boskart"))->trigger();
    QCOMPARE(w.stored(untyped).section(QLatin1Char('|'), 6), QStringLiteral("Kart"));
    // Two types listed means that the action also read the list again; the row that already had
    // Nakit keeps it.
    QCOMPARE(w.column(CashRowsModel::Tip), (QStringList {QStringLiteral("Nakit"), QStringLiteral("Kart")}));
    w.check();
}

void KasaTest::titleClickOrdersTheGrid()
{
    Window w;
    w.in(CashFixture::today(), QStringLiteral("B"), 300, QStringLiteral("Nakit"), QStringLiteral("08:00:00"));
    w.in(CashFixture::today(), QStringLiteral("C"), 20, QStringLiteral("Nakit"), QStringLiteral("09:00:00"));
    w.out(CashFixture::today(), QStringLiteral("A"), 1, QStringLiteral("Nakit"), QStringLiteral("10:00:00"));
    w.kasa.show();
    w.select(1);
    // Emits the header's signal directly, as a click on the title would, so no mouse position is
    // needed.
    w.grid()->horizontalHeader()->sectionClicked(CashRowsModel::Giren);
    // A is an expense with a Giren of 0 and comes first, then 20 and 300.
    QCOMPARE(w.column(CashRowsModel::Aciklama),
             (QStringList {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")}));
    // The cursor stays on its row.
    QCOMPARE(w.kasa.currentKimlik(), w.kasa.book().rows()[1].kimlik);
    QCOMPARE(w.model()->index(1, CashRowsModel::Aciklama).data().toString(), QStringLiteral("C"));
    w.check();
}

QTEST_MAIN(KasaTest)
#include "tst_kasa.moc"
