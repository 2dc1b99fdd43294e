#include "ReportsFixture.h"
#include "db/Query.h"
#include "lists/CustomerLists.h"
#include "report/Document.h"
#include "report/PreviewWindow.h"
#include "reminders/ReminderRows.h"
#include "reminders/StartupReminders.h"
#include "reminders/Tfrmbakimigelenler.h"
#include "support/Driver.h"
#include "windows/BalanceReportWindows.h"
#include "windows/ProductWindows.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace kv;
using namespace kv::test;

namespace {

// Today is 16.12.2026: one thing of each kind due yesterday, one due today.
struct Due : ReportsFixture {
    Due()
    {
        const qint64 ali = customer(QStringLiteral("ALİ"), QStringLiteral("K"));
        promise(ali, "2026-12-01", 100, "2026-12-15");
        promise(ali, "2026-12-02", 50, "2026-12-16");
        const qint64 ted = supplier(QStringLiteral("TEDARİK"));
        supplierRow(ted, 70, 0, QStringLiteral("2026-12-15"));
        supplierRow(ted, 30, 0, QStringLiteral("2026-12-16"));
        exec(QStringLiteral("INSERT INTO tblsenet (OdemeTarihi, Durumu, Tutar) VALUES "
                            "('2026-12-15', 'Ödenmedi', 10), ('2026-12-16', 'Ödenmedi', 10), ('2026-12-16', 'Ödendi', 10)"));
        exec(QStringLiteral("INSERT INTO tblcek (KesideTarihi, Durumu, Tutar) VALUES "
                            "('2026-12-15', 'Tahsil Edilmedi', 10), ('2026-12-16', 'Ödenmedi', 10), "
                            "('2026-12-16', 'Tahsil Edildi', 10), ('2026-12-16', 'Ciro Edildi', 10)"));
        const auto vehicle = [this](const char* adi, const char* bakim) {
            exec(QStringLiteral("INSERT INTO tblmusteri (Adi, BakimTarihi) VALUES ('%1', '%2')")
                     .arg(QString::fromUtf8(adi), QLatin1String(bakim)));
        };
        vehicle("BUGÜN", "2026-12-16");
        vehicle("ON DÖRT", "2026-12-30");
        vehicle("ON BEŞ", "2026-12-31");
        exec(QStringLiteral("INSERT INTO tblstok (Adi, Adet) VALUES ('AZ', 4.5), ('SINIR', 5), ('ÇOK', 20)"));
    }
    void set(const QString& column, const QVariant& value)
    {
        db->exec(QStringLiteral("UPDATE tblayar SET %1 = :v").arg(column), {{QStringLiteral("v"), value}});
    }
};

QList<int> asList(const ReminderCounts& c)
{
    return {c.hesapDefteri, c.tedarikciDefteri, c.senetDefteri, c.cekDefteri, c.bakim, c.stokAzalan};
}

} // namespace

class RemindersTest : public QObject {
    Q_OBJECT
private slots:
    void countsFollowTheirSettings_data();
    void countsFollowTheirSettings();
    void nothingDueShowsNothing();
    void windowShowsCountsAndLists();
    void maintenanceWindowPrintsThePeriod();
};

void RemindersTest::countsFollowTheirSettings_data()
{
    QTest::addColumn<bool>("orEarlier");
    QTest::addColumn<QList<int>>("expected");
    // Today only: the promise of today, today's note and cheque; maintenance from tomorrow
    // to fourteen days ahead; no stock count while it is off.
    QTest::newRow("today") << false << QList<int>{1, 1, 1, 1, 1, 0};
    QTest::newRow("today or earlier") << true << QList<int>{2, 2, 2, 2, 2, 1};
}

void RemindersTest::countsFollowTheirSettings()
{
    QFETCH(bool, orEarlier);
    QFETCH(QList<int>, expected);
    Due f;
    ReminderSettings s;
    s.godeme = s.tgodeme = s.gsenet = s.gcek = s.gbakim = s.gstok = orEarlier;
    s.gmiktar = 5;
    QCOMPARE(asList(countReminders(*f.db, s, QDate(2026, 12, 16))), expected);
    QCOMPARE(supplierPromisesDue(*f.db, orEarlier, QDate(2026, 12, 16))->rowCount(), expected[1]);
    db::Query q(*f.db);
    openNotesDue(q, orEarlier, QDate(2026, 12, 16));
    QCOMPARE(q.recordCount(), expected[2]);
    openChequesDue(q, orEarlier, QDate(2026, 12, 16));
    QCOMPARE(q.recordCount(), expected[3]);
    QCOMPARE(maintenanceDue(*f.db, orEarlier, QDate(2026, 12, 16))->rowCount(), expected[4]);
}

void RemindersTest::nothingDueShowsNothing()
{
    ReportsFixture f;
    BalanceReportWindows balances(f.app);
    CustomerLists lists(f.app);
    ProductWindows products(f.app);
    StartupReminders reminders(f.app, balances, lists, products);
    reminders.run();
    QVERIFY(f.fake.modal.shown.isEmpty());
    f.check();
}

void RemindersTest::windowShowsCountsAndLists()
{
    Due f;
    f.set(QStringLiteral("Gstok"), 1);
    f.set(QStringLiteral("Gmiktar"), 5);
    BalanceReportWindows balances(f.app);
    CustomerLists lists(f.app);
    ProductWindows products(f.app);
    StartupReminders reminders(f.app, balances, lists, products);
    QList<bool> notesAsked;
    reminders.setNotes([&](bool orEarlier) { notesAsked << orEarlier; });
    Tfrmhatirlatma& w = reminders.window();
    Driver d(w);
    f.fake.modal.on(QStringLiteral("Tfrmhatirlatma"), [&](QDialog&) {
        w.show();
        d.click(QStringLiteral("btn_hesapdefteri"));
        d.click(QStringLiteral("btn_senetdefteri"));
        d.click(QStringLiteral("btn_stokazalan"));
        // A typed non-number: the button says why and shows nothing.
        d.find<QLineEdit>(QStringLiteral("edt_bakim"))->setText(QStringLiteral("x"));
        d.click(QStringLiteral("btn_bakim"));
        // A count of 0 shows nothing.
        d.find<QLineEdit>(QStringLiteral("edt_senetdefteri"))->setText(QStringLiteral("0"));
        d.click(QStringLiteral("btn_senetdefteri"));
        return 1;
    });
    f.fake.messages.expect(QStringLiteral("Kutuda bir sayı olmadığı için liste gösterilemiyor."),
                           QStringLiteral("Otomatik Hatırlatmalar"), MsgIcon::Warning);
    reminders.run();
    QCOMPARE(f.fake.modal.shown, QStringList{"kv::Tfrmhatirlatma"});
    QCOMPARE(d.find<QLineEdit>(QStringLiteral("edt_cekdefteri"))->text(), QStringLiteral("1"));
    QCOMPARE(d.find<QLineEdit>(QStringLiteral("edt_stokazalan"))->text(), QStringLiteral("1"));
    // The supplier and cheque lists are not given here: their buttons stay disabled.
    QVERIFY(!d.find<QPushButton>(QStringLiteral("btn_cekdefteri"))->isEnabled());
    QCOMPARE(notesAsked, QList<bool>{false});
    QVERIFY(balances.promisePreview().document().texts(0).contains(QStringLiteral("ALİ")));
    const QStringList stock = products.listPreview().document().texts(0);
    QVERIFY(stock.contains(QStringLiteral("AZ")));
    QVERIFY(!stock.contains(QStringLiteral("SINIR")));
    f.check();
}

void RemindersTest::maintenanceWindowPrintsThePeriod()
{
    Due f;
    BalanceReportWindows balances(f.app);
    CustomerLists lists(f.app);
    ProductWindows products(f.app);
    StartupReminders reminders(f.app, balances, lists, products);
    Tfrmbakimigelenler& w = reminders.maintenanceWindow();
    Driver d(w);
    w.show();
    QCOMPARE(d.find<QDateEdit>(QStringLiteral("dtsontarih"))->date(), QDate(2027, 1, 16));
    d.find<QDateEdit>(QStringLiteral("dtsontarih"))->setDate(QDate(2026, 12, 30));
    d.click(QStringLiteral("btn_raporla"));
    QVERIFY(!w.isVisible());
    const QStringList texts = lists.preview().document().texts(0);
    QVERIFY(texts.indexOf(QStringLiteral("BUGÜN")) >= 0);
    QVERIFY(texts.indexOf(QStringLiteral("BUGÜN")) < texts.indexOf(QStringLiteral("ON DÖRT")));
    QVERIFY(!texts.contains(QStringLiteral("ON BEŞ")));
    f.check();
}

QTEST_MAIN(RemindersTest)
#include "tst_reminders.moc"
