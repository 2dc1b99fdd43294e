#include "support/Driver.h"
#include "support/FakePlatform.h"
#include "ui/EntryKeys.h"
#include "ui/Guarded.h"
#include "ui/StatusClock.h"
#include "ui/TypingFilters.h"
#include "db/DbError.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

using namespace kv;
using kv::test::Driver;
using kv::test::FakePlatform;

namespace {

// A small entry window with the usual pieces.
struct EntryWindow : QWidget {
    QLineEdit* name = new QLineEdit(this);
    QLineEdit* mail = new QLineEdit(this);
    QListWidget* list = new QListWidget(this);
    QLineEdit* last = new QLineEdit(this);
    QStringList actions;
    EntryKeys* keys;

    EntryWindow()
    {
        setObjectName(QStringLiteral("TfrmDeneme"));
        name->setObjectName(QStringLiteral("edt_adi"));
        mail->setObjectName(QStringLiteral("edt_email"));
        list->setObjectName(QStringLiteral("lst_liste"));
        last->setObjectName(QStringLiteral("edt_son"));
        list->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(mail),
                           static_cast<QWidget*>(list), static_cast<QWidget*>(last)})
            layout->addWidget(w);
        auto* upper = new TurkishUpperFilter(this);
        upper->installOn(name);
        upper->installOn(last);
        (new EmailKeyFilter(this))->installOn(mail);
        keys = new EntryKeys(this);
        keys->on(Qt::Key_F5, [this] { actions << QStringLiteral("F5"); })
            .on(Qt::Key_F10, [this] { actions << QStringLiteral("F10"); })
            .on(Qt::Key_Escape, [this] { actions << QStringLiteral("Esc"); });
    }
};

} // namespace

class UiTest : public QObject {
    Q_OBJECT
private slots:
    void typedLettersBecomeTurkishCapitals();
    void emailBoxMapsItsKeys();
    void enterAndArrowsMoveBetweenControls();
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
    QCOMPARE(w.name->text(), QStringLiteral("İŞÇİ IĞDIR 34"));
}

void UiTest::emailBoxMapsItsKeys()
{
    EntryWindow w;
    Driver d(w);
    d.type(QStringLiteral("edt_email"), QStringLiteral("şükrü.IŞIK@örnek.com"));
    QCOMPARE(w.mail->text(), QStringLiteral("sukru.işik@örnek.com"));
}

void UiTest::enterAndArrowsMoveBetweenControls()
{
    EntryWindow w;
    Driver d(w);
    d.type(QStringLiteral("edt_adi"), QStringLiteral("a"));
    d.press(Qt::Key_Return);
    QCOMPARE(d.focusedName(), QStringLiteral("edt_email"));
    QCOMPARE(w.name->text(), QStringLiteral("A"));   // the Enter itself went nowhere
    d.press(Qt::Key_Up);
    QCOMPARE(d.focusedName(), QStringLiteral("edt_adi"));
    d.press(Qt::Key_Down);
    d.press(Qt::Key_Down);
    QCOMPARE(d.focusedName(), QStringLiteral("lst_liste"));
    // A list keeps its arrows for itself.
    w.list->setCurrentRow(0);
    d.press(Qt::Key_Down);
    QCOMPARE(d.focusedName(), QStringLiteral("lst_liste"));
    QCOMPARE(w.list->currentRow(), 1);
    d.press(Qt::Key_Return);
    QCOMPARE(d.focusedName(), QStringLiteral("edt_son"));
}

void UiTest::functionKeysReachTheWindowFromAnyControl()
{
    EntryWindow w;
    Driver d(w);
    d.press(Qt::Key_F5, QStringLiteral("edt_adi"));
    d.press(Qt::Key_F10, QStringLiteral("lst_liste"));
    d.press(Qt::Key_Escape, QStringLiteral("edt_son"));
    QCOMPARE(w.actions, (QStringList{QStringLiteral("F5"), QStringLiteral("F10"), QStringLiteral("Esc")}));
    // A hidden window reacts to nothing.
    w.hide();
    QTest::keyClick(w.name, Qt::Key_F5);
    QCOMPARE(w.actions.size(), 3);
}

void UiTest::statusClockMovesEverySecond()
{
    FakePlatform fake;
    QStatusBar bar;
    StatusClock clock(&bar, fake.clock, {QStringLiteral("Kaydet-F5"), QStringLiteral("Kapat-ESC")});
    clock.start();
    QCOMPARE(clock.dateLabel()->text(), QStringLiteral("16.12.2026"));
    QCOMPARE(clock.timeLabel()->text(), QStringLiteral("10:00:00"));
    fake.clock.advance(2000);
    QCOMPARE(clock.timeLabel()->text(), QStringLiteral("10:00:02"));
    clock.stop();
    fake.clock.advance(5000);
    QCOMPARE(clock.timeLabel()->text(), QStringLiteral("10:00:02"));
    QStringList hints;
    for (auto* l : bar.findChildren<QLabel*>(QStringLiteral("lbl_ipucu"))) hints << l->text();
    QCOMPARE(hints, (QStringList{QStringLiteral("Kaydet-F5"), QStringLiteral("Kapat-ESC")}));
}

void UiTest::guardedShowsTheErrorAndEndsTheAction()
{
    FakePlatform fake;
    fake.messages.expect(QStringLiteral("no such table: tblyok"), QStringLiteral("Hata"), MsgIcon::Error);
    bool after = false;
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
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, d.find(QStringLiteral("edt_yok")));
    // The harness reports a message box nobody expected.
    FakePlatform fake;
    fake.messages.info(QStringLiteral("Beklenmeyen"), QStringLiteral("Uyarı"));
    QCOMPARE(fake.problems().size(), 1);
}

QTEST_MAIN(UiTest)
#include "tst_ui.moc"
