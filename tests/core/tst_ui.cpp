/*
 * Sends simulated keystrokes, pastes and input method text to real Qt widgets and checks what ends
 * up in the boxes and where the focus goes. Several tests build the same small entry window and
 * reach its controls through a Driver by object name, so the names given in the window's
 * constructor are part of those tests. The paste and compound box tests put together plain windows
 * of their own. Time and message boxes come from FakePlatform, which moves the clock by hand and
 * counts a message nobody announced as a problem.
 */
#include "base/db/DbError.h"
#include "base/platform/Guarded.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/StatusClock.h"
#include "core/ui/TypingFilters.h"
#include "support/Driver.h"
#include "support/FakePlatform.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

using namespace kv;
using kv::test::Driver;
using kv::test::FakePlatform;

namespace {

// A small entry window with the usual pieces.
struct EntryWindow : QWidget {
    // The controls are children of the window, which deletes them. They are created in the order
    // in which the layout shows them, and that is also Qt's default tab order; the navigation test
    // expects the focus to walk this way.
    QLineEdit* name = new QLineEdit(this);
    QLineEdit* mail = new QLineEdit(this);
    QListWidget* list = new QListWidget(this);
    QLineEdit* last = new QLineEdit(this);
    // Grows by one entry for each handler run, in the order they ran, so a key handled twice or
    // not at all shows in the comparison.
    QStringList actions;
    EntryKeys* keys;

    EntryWindow()
    {
        // The tests find the controls by these strings, so renaming one here means renaming it in
        // the tests too.
        setObjectName(QStringLiteral("TfrmDeneme"));
        name->setObjectName(QStringLiteral("edt_adi"));
        mail->setObjectName(QStringLiteral("edt_email"));
        list->setObjectName(QStringLiteral("lst_liste"));
        last->setObjectName(QStringLiteral("edt_son"));
        // More than one row is needed so that Down can move inside the list, from row 0 to row 1,
        // without leaving it.
        list->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(mail), static_cast<QWidget*>(list),
                           static_cast<QWidget*>(last)})
            layout->addWidget(w);
        // One upper-case filter serves two boxes. The mail box gets only its own filter, so the
        // two ways of changing letters don't meet on one control.
        auto* upper = new TurkishUpperFilter(this);
        upper->installOn(name);
        upper->installOn(last);
        (new EmailKeyFilter(this))->installOn(mail);
        keys = new EntryKeys(this);
        keys->on(Qt::Key_F5, [this] {
                actions << QStringLiteral("F5");
            }).on(Qt::Key_F10, [this] {
                  actions << QStringLiteral("F10");
              }).on(Qt::Key_Escape, [this] { actions << QStringLiteral("Esc"); });
    }
};

} // namespace

// QTest runs the private slots as separate tests. A new test has to be declared here, and Q_OBJECT
// needs the moc include at the end of the file.
class UiTest : public QObject {
    Q_OBJECT
private slots:
    void typedLettersBecomeTurkishCapitals();
    void emailBoxMapsItsKeys();
    void pastedTextBecomesTurkishCapitals();
    void enterAndArrowsMoveBetweenControls();
    void compoundBoxesGiveUpEnterAndArrows();
    void functionKeysReachTheWindowFromAnyControl();
    void statusClockMovesEverySecond();
    void guardedShowsTheErrorAndEndsTheAction();
    void driverFailsOnUnknownControls();
};

void UiTest::typedLettersBecomeTurkishCapitals()
{
    EntryWindow w;
    Driver d(w);
    d.type(QStringLiteral("edt_adi"), QStringLiteral("işçi ığdır 34"));
    // Turkish has two pairs of i: dotted "i" becomes "İ" and dotless "ı" becomes "I". The usual
    // rule, "i" to "I", would give "IŞÇI" for the first word. Spaces and digits pass unchanged.
    QCOMPARE(w.name->text(), QStringLiteral("İŞÇİ IĞDIR 34"));
}

void UiTest::emailBoxMapsItsKeys()
{
    EntryWindow w;
    Driver d(w);
    d.type(QStringLiteral("edt_email"), QStringLiteral("şükrü.IŞIK@örnek.com"));
    // The rule goes key by key. Small "ş" and "ü" lose their marks, so "şükrü" gives "sukru";
    // capitals turn small, so "IŞIK" gives "işik" with a dotted i and its "ş" kept; "ö" passes as
    // it is.
    QCOMPARE(w.mail->text(), QStringLiteral("sukru.işik@örnek.com"));
}

void UiTest::pastedTextBecomesTurkishCapitals()
{
    QWidget w;
    auto* line = new QLineEdit(&w);
    auto* combo = new QComboBox(&w);
    combo->setEditable(true);
    auto* memo = new QPlainTextEdit(&w);
    auto* layout = new QVBoxLayout(&w);
    auto* upper = new TurkishUpperFilter(&w);
    for (QWidget* box : {static_cast<QWidget*>(line), static_cast<QWidget*>(combo), static_cast<QWidget*>(memo)}) {
        layout->addWidget(box);
        upper->installOn(box);
    }
    // The boxes can only take the keyboard focus once their window is shown.
    w.show();
    QGuiApplication::clipboard()->setText(QStringLiteral("çiğ ılık su"));
    for (QWidget* box : {static_cast<QWidget*>(line), static_cast<QWidget*>(combo), static_cast<QWidget*>(memo)}) {
        box->setFocus();
        // The key goes to the box itself; an editable QComboBox passes it on to its inner line
        // edit, which does the pasting.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    QCOMPARE(line->text(), QStringLiteral("ÇİĞ ILIK SU"));
    QCOMPARE(combo->currentText(), QStringLiteral("ÇİĞ ILIK SU"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("ÇİĞ ILIK SU"));

    // Text an input method gives, after the cursor.
    for (QWidget* box : {static_cast<QWidget*>(line), static_cast<QWidget*>(memo)}) {
        box->setFocus();
        // A commit string arrives without a key press, so a filter that looked only at keys would
        // let " iş" through in small letters.
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral(" iş"));
        QCoreApplication::sendEvent(box, &composed);
        QCoreApplication::processEvents();
    }
    QCOMPARE(line->text(), QStringLiteral("ÇİĞ ILIK SU İŞ"));
    // The text now has 14 characters and the cursor must stand after the last one. Changing the
    // letters must not leave it somewhere inside the text.
    QCOMPARE(line->cursorPosition(), line->text().size());
    QCOMPARE(memo->toPlainText(), QStringLiteral("ÇİĞ ILIK SU İŞ"));

    // What the program itself puts in the boxes stays as it is.
    line->setText(QStringLiteral("küçük"));
    memo->setPlainText(QStringLiteral("küçük"));
    // A conversion put off to the event loop would change the text only now, so the checks have to
    // wait for this.
    QCoreApplication::processEvents();
    QCOMPARE(line->text(), QStringLiteral("küçük"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("küçük"));
}

void UiTest::enterAndArrowsMoveBetweenControls()
{
    EntryWindow w;
    Driver d(w);
    d.type(QStringLiteral("edt_adi"), QStringLiteral("a"));
    d.press(Qt::Key_Return);
    QCOMPARE(d.focusedName(), QStringLiteral("edt_email"));
    QCOMPARE(w.name->text(), QStringLiteral("A")); // the Enter itself went nowhere
    d.press(Qt::Key_Up);
    QCOMPARE(d.focusedName(), QStringLiteral("edt_adi"));
    d.press(Qt::Key_Down);
    d.press(Qt::Key_Down);
    // The first Down goes from the name to the mail box, the second from there to the list.
    QCOMPARE(d.focusedName(), QStringLiteral("lst_liste"));
    // A list keeps its arrows for itself.
    w.list->setCurrentRow(0);
    d.press(Qt::Key_Down);
    QCOMPARE(d.focusedName(), QStringLiteral("lst_liste"));
    QCOMPARE(w.list->currentRow(), 1);
    // Only the arrows stay with the list; Enter still moves on to the next control.
    d.press(Qt::Key_Return);
    QCOMPARE(d.focusedName(), QStringLiteral("edt_son"));
}

void UiTest::compoundBoxesGiveUpEnterAndArrows()
{
    // An editable drop-down and a date box keep an inner line edit that hands its focus to
    // the box: neither may hold Enter or the arrows.
    QWidget w;
    w.setObjectName(QStringLiteral("TfrmDeneme"));
    auto* first = new QLineEdit(&w);
    auto* unit = new QComboBox(&w);
    unit->setEditable(true);
    unit->addItems({QStringLiteral("ADET"), QStringLiteral("KUTU")});
    auto* list = new QComboBox(&w);
    list->addItems({QStringLiteral("Nakit"), QStringLiteral("Kart")});
    auto* date = new QDateEdit(QDate(2026, 12, 16), &w);
    date->setCalendarPopup(true);
    auto* memo = new QPlainTextEdit(&w);
    auto* last = new QLineEdit(&w);
    // The names are given out by position, so they must stand in the same order as the boxes in
    // the loop below.
    const QStringList names {QStringLiteral("edt_ilk"),  QStringLiteral("cmbox_birim"), QStringLiteral("cmbox_tip"),
                             QStringLiteral("dt_tarih"), QStringLiteral("mm_not"),      QStringLiteral("edt_son")};
    auto* layout = new QVBoxLayout(&w);
    int i = 0;
    for (QWidget* box : std::initializer_list<QWidget*> {first, unit, list, date, memo, last}) {
        box->setObjectName(names[i++]);
        layout->addWidget(box);
    }
    auto* keys = new EntryKeys(&w);
    Driver d(w);
    d.press(Qt::Key_Return, QStringLiteral("edt_ilk"));
    QStringList walked {d.focusedName()};
    for (int n = 0; n < 3; ++n) {
        d.press(Qt::Key_Return);
        walked << d.focusedName();
    }
    // The first Enter and the three in the loop give four stops, names 1 to 4: both drop-downs,
    // the date and the memo.
    QCOMPARE(walked, names.mid(1, 4));
    // A memo keeps Enter for its lines and its arrows, unless the window says otherwise.
    d.press(Qt::Key_Return);
    QCOMPARE(d.focusedName(), QStringLiteral("mm_not"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("\n"));
    // The switch takes effect on the next key: Enter now leaves the memo, whose text stays at the
    // single line break typed before.
    keys->setMemosMove(true);
    d.press(Qt::Key_Return);
    QCOMPARE(d.focusedName(), QStringLiteral("edt_son"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("\n"));
    QStringList back;
    for (int n = 0; n < 5; ++n) {
        d.press(Qt::Key_Up);
        back << d.focusedName();
    }
    QCOMPARE(back, (QStringList {QStringLiteral("mm_not"), QStringLiteral("dt_tarih"), QStringLiteral("cmbox_tip"),
                                 QStringLiteral("cmbox_birim"), QStringLiteral("edt_ilk")}));
    // The boxes kept their values: the arrows moved the focus, not the choice or the date.
    QCOMPARE(unit->currentText(), QStringLiteral("ADET"));
    QCOMPARE(list->currentText(), QStringLiteral("Nakit"));
    QCOMPARE(date->date(), QDate(2026, 12, 16));
    d.press(Qt::Key_Down);
    QCOMPARE(d.focusedName(), QStringLiteral("cmbox_birim"));
}

void UiTest::functionKeysReachTheWindowFromAnyControl()
{
    EntryWindow w;
    Driver d(w);
    d.press(Qt::Key_F5, QStringLiteral("edt_adi"));
    d.press(Qt::Key_F10, QStringLiteral("lst_liste"));
    d.press(Qt::Key_Escape, QStringLiteral("edt_son"));
    QCOMPARE(w.actions, (QStringList {QStringLiteral("F5"), QStringLiteral("F10"), QStringLiteral("Esc")}));
    // A hidden window reacts to nothing.
    w.hide();
    // The key is sent straight to the hidden box. A handler that still ran would make the count 4.
    QTest::keyClick(w.name, Qt::Key_F5);
    QCOMPARE(w.actions.size(), 3);
}

void UiTest::statusClockMovesEverySecond()
{
    FakePlatform fake;
    QStatusBar bar;
    // The status clock works on the bar and the fake clock, so both are declared before it and
    // outlive it.
    StatusClock clock(&bar, fake.clock, {QStringLiteral("Kaydet-F5"), QStringLiteral("Kapat-ESC")});
    clock.start();
    // Both labels are filled by start() itself, before any time has passed.
    QCOMPARE(clock.dateLabel()->text(), QStringLiteral("16.12.2026"));
    QCOMPARE(clock.timeLabel()->text(), QStringLiteral("10:00:00"));
    fake.clock.advance(2000);
    QCOMPARE(clock.timeLabel()->text(), QStringLiteral("10:00:02"));
    clock.stop();
    fake.clock.advance(5000);
    // A clock still running would show 10:00:07 after these five seconds.
    QCOMPARE(clock.timeLabel()->text(), QStringLiteral("10:00:02"));
    QStringList hints;
    for (auto* l : bar.findChildren<QLabel*>(QStringLiteral("lbl_ipucu"))) hints << l->text();
    QCOMPARE(hints, (QStringList {QStringLiteral("Kaydet-F5"), QStringLiteral("Kapat-ESC")}));
}

void UiTest::guardedShowsTheErrorAndEndsTheAction()
{
    FakePlatform fake;
    fake.messages.expect(QStringLiteral("no such table: tblyok"), QStringLiteral("Hata"), MsgIcon::Error);
    bool after = false;
    // The exception must not leave guarded(): it turns into the announced message and a result of
    // false. The assignment after the throw is there to show that the rest of the action is
    // skipped.
    QVERIFY(!guarded(fake.messages, [&] {
        throw db::DbError(QStringLiteral("no such table: tblyok"));
        after = true;
    }));
    QVERIFY(!after);
    QVERIFY(guarded(fake.messages, [] {}));
    QVERIFY(fake.problems().isEmpty());
}

void UiTest::driverFailsOnUnknownControls()
{
    EntryWindow w;
    Driver d(w);
    // An unknown name throws, so a mistyped control stops a test at once.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, d.find(QStringLiteral("edt_yok")));
    // The harness reports a message box nobody expected.
    FakePlatform fake;
    fake.messages.info(QStringLiteral("Beklenmeyen"), QStringLiteral("Uyarı"));
    QCOMPARE(fake.problems().size(), 1);
}

QTEST_MAIN(UiTest)
#include "tst_ui.moc"
