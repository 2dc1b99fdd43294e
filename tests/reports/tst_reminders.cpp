/*
 * Checks what the start-up reminders count, list and show for a fixed today, 16 December 2026. Due
 * holds a few hand-placed rows around that day, for exact counts and for driving the windows.
 * MixedBook holds many generated rows, for comparing the promise statements with plain reference
 * SQL and the kept counts with counts taken from the rows. The window tests build the list windows
 * first, hand them to StartupReminders and then look at the previews its buttons fill.
 */
#include "ReportsFixture.h"
#include "base/db/KeptSums.h"
#include "support/TestServer.h"
#include "base/db/Query.h"
#include "base/schema/Schema.h"
#include "core/report/Document.h"
#include "core/report/PreviewWindow.h"
#include "customers/report/CustomerLists.h"
#include "reports/balances/BalanceRows.h"
#include "reports/report/ReminderRows.h"
#include "reports/windows/BalanceReportWindows.h"
#include "reports/windows/StartupReminders.h"
#include "reports/windows/Tfrmbakimigelenler.h"
#include "stock/windows/ProductWindows.h"
#include "support/Driver.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>

using namespace kv;
using namespace kv::test;

namespace {

// Today is 16.12.2026: one thing of each kind due yesterday, one due today.
struct Due : ReportsFixture {
    Due()
    {
        const qint64 ali = customer(QStringLiteral("ALİ"), QStringLiteral("K"));
        // The customer owes 100 + 50 = 150, so both promises belong to someone with an open
        // balance; each falls on a day of its own and counts separately.
        promise(ali, "2026-12-01", 100, "2026-12-15");
        promise(ali, "2026-12-02", 50, "2026-12-16");
        const qint64 ted = supplier(QStringLiteral("TEDARİK"));
        supplierRow(ted, 70, 0, QStringLiteral("2026-12-15"));
        supplierRow(ted, 30, 0, QStringLiteral("2026-12-16"));
        // The third note is due today but paid, so the state and not only the date decides: one
        // note counts for today, two with earlier days.
        exec(QStringLiteral(
                "INSERT INTO tblsenet (OdemeTarihi, Durumu, Tutar) VALUES "
                "('2026-12-15', 'Ödenmedi', 10), ('2026-12-16', 'Ödenmedi', 10), ('2026-12-16', 'Ödendi', 10)"));
        // Two different states count as open here, 'Tahsil Edilmedi' and 'Ödenmedi'. The collected
        // and the endorsed cheque are due today as well and must not be counted.
        exec(QStringLiteral("INSERT INTO tblcek (KesideTarihi, Durumu, Tutar) VALUES "
                            "('2026-12-15', 'Tahsil Edilmedi', 10), ('2026-12-16', 'Ödenmedi', 10), "
                            "('2026-12-16', 'Tahsil Edildi', 10), ('2026-12-16', 'Ciro Edildi', 10)"));
        const auto vehicle = [this](const char* adi, const char* bakim) {
            exec(QStringLiteral("INSERT INTO tblmusteri (Adi, BakimTarihi) VALUES ('%1', '%2')")
                         .arg(QString::fromUtf8(adi), QLatin1String(bakim)));
        };
        // These three dates mark the edges of the maintenance count: today comes in only with the
        // wider setting, 30 December is the last day counted, and 31 December is one day too far.
        vehicle("BUGÜN", "2026-12-16");
        vehicle("ON DÖRT", "2026-12-30");
        vehicle("ON BEŞ", "2026-12-31");
        // The limit used in the tests is 5, so only AZ at 4.5 is running low; SINIR stands exactly
        // on the limit and is not reported.
        exec(QStringLiteral("INSERT INTO tblstok (Adi, Adet) VALUES ('AZ', 4.5), ('SINIR', 5), ('ÇOK', 20)"));
    }
    // A column name cannot be a bound parameter, so it is put into the SQL text and only the value
    // is bound. Without a WHERE the setting changes in every row of tblayar.
    void set(const QString& column, const QVariant& value)
    {
        db->exec(QStringLiteral("UPDATE tblayar SET %1 = :v").arg(column), {{QStringLiteral("v"), value}});
    }
};

// A mixed book: customers and suppliers sharing names, promises falling on the same days,
// balances above, at and below zero, collections left empty, and rows of deleted customers
// and suppliers.
struct MixedBook : ReportsFixture {
    MixedBook()
    {
        // A fixed seed gives the same book on every run, so a failure can be repeated. Adding,
        // removing or moving a draw changes the values drawn after it, and with them the sizes the
        // tests rely on.
        QRandomGenerator rnd(1925);
        const QStringList names {QStringLiteral("ALİ"), QStringLiteral("AYŞE"), QStringLiteral("ÖMER")};
        // Both ends are included: bounded() leaves out its upper limit, hence to + 1. day(0, 0) is
        // today itself.
        const auto day = [&](int from, int to) {
            return QDate(2026, 12, 16).addDays(rnd.bounded(from, to + 1)).toString(Qt::ISODate);
        };
        // A third of the promises fall due today.
        const auto promiseDay = [&] { return rnd.bounded(3) ? day(-30, 20) : day(0, 0); };
        db::Transaction tx(*db);
        for (int c = 1; c <= 40; ++c) {
            // Customers 1 to 36 get a real record; 37 to 40 get only the keys 1037 to 1040,
            // standing for deleted customers whose rows remain. Names repeat every six customers,
            // so grouping by name would merge accounts, while the running number passed as third
            // value tells them apart.
            const qint64 id = c <= 36 ? customer(names[c % 3], names[c % 2], QString::number(c)) : 1000 + c;
            // Between 0 and 11 rows, so a customer may have none.
            for (int r = rnd.bounded(0, 12); r > 0; --r) {
                const bool debt = rnd.bounded(3) > 0;
                const QVariant promised = debt && rnd.bounded(2) ? QVariant(promiseDay()) : QVariant();
                // A debt row has a collection of 0 three times out of four and NULL otherwise; a
                // collection row has 1 to 8 units, stored as ten-thousandths.
                const QVariant paid =
                        debt ? (rnd.bounded(4) ? QVariant(0) : QVariant()) : QVariant(rnd.bounded(1, 9) * 10000);
                db->exec(QStringLiteral("INSERT INTO tblislem (Islemid, Tarih, Borc, Tahsilat, OdemeSozuTarihi) "
                                        "VALUES (:i, :t, :b, :h, :o)"),
                         {{QStringLiteral("i"), id},
                          {QStringLiteral("t"), day(-3, 0)},
                          {QStringLiteral("b"), debt ? rnd.bounded(1, 9) * 10000 : 0},
                          {QStringLiteral("h"), paid},
                          {QStringLiteral("o"), promised}});
            }
        }
        for (int t = 1; t <= 15; ++t) {
            // Suppliers 14 and 15 exist only as the keys 1014 and 1015 in the transaction rows,
            // like the deleted customers above.
            const qint64 id = t <= 13 ? supplier(names[t % 3]) : 1000 + t;
            for (int r = rnd.bounded(0, 10); r > 0; --r) {
                const bool debt = rnd.bounded(3) > 0;
                db->exec(QStringLiteral("INSERT INTO tbltedarikciislem (TedarikciKimlik, Tarih, Borc, Odeme, "
                                        "OdemeSozuTarihi) VALUES (:k, :t, :b, :o, :s)"),
                         {{QStringLiteral("k"), id},
                          {QStringLiteral("t"), day(-3, 0)},
                          {QStringLiteral("b"), debt ? rnd.bounded(1, 9) * 10000 : 0},
                          {QStringLiteral("o"), debt ? 0 : rnd.bounded(1, 9) * 10000},
                          {QStringLiteral("s"), debt && rnd.bounded(2) ? QVariant(promiseDay()) : QVariant()}});
            }
        }
        tx.commit();
    }

    // Every row of a statement, each as one text, in a fixed order.
    QStringList rowsOf(const QString& sql, const QVariantMap& params)
    {
        db::Statement st(*db, sql);
        // Only parameters the statement really has are bound, so one map can serve statements that
        // name different ones.
        for (auto it = params.begin(); it != params.end(); ++it)
            if (st.hasParameter(QLatin1Char(':') + it.key())) st.bind(QLatin1Char(':') + it.key(), it.value());
        QStringList out;
        while (st.step()) {
            QStringList values;
            // Values are joined by position, so two statements compare equal only if they select
            // the same columns in the same order.
            for (int c = 0; c < st.columnCount(); ++c) values << st.value(c).toString();
            out << values.join(QLatin1Char('|'));
        }
        // Sorting takes the order of the statements out of the comparison, while duplicates stay
        // and still have to match in number.
        out.sort();
        return out;
    }
};

// The promises as the reminders define them, read the plain way: each promise day's debts
// of a customer summed, the customer's balance over every one of his rows beside them.
const QString referencePromises = QStringLiteral(
        "SELECT m.Adi, m.Soyadi, m.Cep, (SELECT Sum(b.Borc)-Sum(b.Tahsilat) FROM tblislem b WHERE b.Islemid = p.Islemid), "
        "Sum(p.Borc), p.Tarih, p.OdemeSozuTarihi FROM tblislem p INNER JOIN tblmusteri m ON m.Sirano = p.Islemid "
        "WHERE p.OdemeSozuTarihi BETWEEN :prm_ilk AND :prm_son "
        "GROUP BY p.Islemid, m.Adi, m.Soyadi, m.Cep, p.Tarih, p.OdemeSozuTarihi "
        "HAVING (SELECT Sum(b.Borc)-Sum(b.Tahsilat) FROM tblislem b WHERE b.Islemid = p.Islemid) > 0");
// The same rule for suppliers, grouped by key so that namesakes stay apart. Here the promise date
// comes before the row's date, the other way round than for customers, and rowsOf() depends on
// that order.
const QString referenceSupplierPromises = QStringLiteral(
        "SELECT t.Adi, t.Sektoru, t.Telefon, (SELECT Sum(b.Borc)-Sum(b.Odeme) FROM tbltedarikciislem b "
        "WHERE b.TedarikciKimlik = p.TedarikciKimlik), Sum(p.Borc), p.OdemeSozuTarihi, p.Tarih "
        "FROM tbltedarikciislem p INNER JOIN tbltedarikci t ON t.Kimlik = p.TedarikciKimlik "
        "WHERE p.OdemeSozuTarihi BETWEEN :prm_ilk AND :prm_son "
        "GROUP BY p.TedarikciKimlik, t.Adi, t.Sektoru, t.Telefon, p.OdemeSozuTarihi, p.Tarih "
        "HAVING (SELECT Sum(b.Borc)-Sum(b.Odeme) FROM tbltedarikciislem b WHERE b.TedarikciKimlik = p.TedarikciKimlik) > 0");

// The order is fixed because the expected lists are read by index: 1 is the supplier count, 2 the
// notes, 3 the cheques, 4 the maintenance.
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
    void promiseCountsMatchTheirDefinition();
    void keptCountsGiveWhatTheRowsGive();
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
    QTest::newRow("today") << false << QList<int> {1, 1, 1, 1, 1, 0};
    QTest::newRow("today or earlier") << true << QList<int> {2, 2, 2, 2, 2, 1};
}

void RemindersTest::countsFollowTheirSettings()
{
    QFETCH(bool, orEarlier);
    QFETCH(QList<int>, expected);
    Due f;
    ReminderSettings s;
    // One value drives all six settings. For the first five it widens the period; for gstok it
    // switches the stock count on, which is why the last expected figure goes from 0 to 1.
    s.godeme = s.tgodeme = s.gsenet = s.gcek = s.gbakim = s.gstok = orEarlier;
    s.gmiktar = 5;
    QCOMPARE(asList(countReminders(*f.db, s, QDate(2026, 12, 16))), expected);
    // From here on the lists behind the counts are read with the same setting and day: a count
    // that differs from its list would show the user a wrong number.
    QCOMPARE(supplierPromisesDue(*f.db, orEarlier, QDate(2026, 12, 16))->rowCount(), expected[1]);
    db::Query q(*f.db);
    openNotesDue(q, orEarlier, QDate(2026, 12, 16));
    QCOMPARE(q.recordCount(), expected[2]);
    openChequesDue(q, orEarlier, QDate(2026, 12, 16));
    QCOMPARE(q.recordCount(), expected[3]);
    QCOMPARE(maintenanceDue(*f.db, orEarlier, QDate(2026, 12, 16))->rowCount(), expected[4]);
}

void RemindersTest::promiseCountsMatchTheirDefinition()
{
    MixedBook f;
    const QDate today(2026, 12, 16);
    // The reference statements always need a first day, so "or earlier" is expressed as a period
    // from 1900, well before the earliest promise in the book.
    const QDate longAgo(1900, 1, 1);
    for (bool orEarlier : {false, true}) {
        const QVariantMap period {{QStringLiteral("prm_ilk"), orEarlier ? longAgo : today},
                                  {QStringLiteral("prm_son"), today}};
        const QStringList customers = f.rowsOf(referencePromises, period);
        const QStringList suppliers = f.rowsOf(referenceSupplierPromises, period);
        // The fixture has something to tell apart in either setting.
        QVERIFY(customers.size() > (orEarlier ? 10 : 0));
        QVERIFY(suppliers.size() > (orEarlier ? 3 : 0));
        ReminderSettings s;
        s.godeme = s.tgodeme = orEarlier;
        const ReminderCounts counts = countReminders(*f.db, s, today);
        QCOMPARE(counts.hesapDefteri, customers.size());
        QCOMPARE(counts.tedarikciDefteri, suppliers.size());
        // The two functions take their flag in opposite senses: true asks customerPromises() for a
        // bounded period, but supplierPromises() for today and everything before. The supplier
        // statement also takes only today, as prm_bugun.
        QCOMPARE(f.rowsOf(customerPromises(*f.db, !orEarlier), period), customers);
        QCOMPARE(f.rowsOf(supplierPromises(*f.db, orEarlier), {{QStringLiteral("prm_bugun"), today}}), suppliers);
        QCOMPARE(supplierPromisesDue(*f.db, orEarlier, today)->rowCount(), suppliers.size());
    }
    // A period of the payment-promise list: both ends included.
    const QVariantMap period {{QStringLiteral("prm_ilk"), today.addDays(-10)},
                              {QStringLiteral("prm_son"), today.addDays(5)}};
    const QStringList customers = f.rowsOf(referencePromises, period);
    QVERIFY(customers.size() > 5);
    QCOMPARE(f.rowsOf(customerPromises(*f.db, true), period), customers);
    // The window's own list in day sums must have a row for each group of the reference, not one
    // for each debt.
    QCOMPARE(promiseRows(*f.db, today.addDays(-10), today.addDays(5), PromiseLines::DaySums)->rowCount(),
             customers.size());
}

namespace {

// Puts the figures into one text so that a single comparison covers them and a failure prints them
// side by side. Each arg() call fills the lowest markers still left, so the calls must stay in the
// order of the numbers.
QString figuresText(const GeneralFigures& f)
{
    return QStringLiteral("%1 %2 %3 %4/%5/%6 | %7 %8 %9 %10/%11/%12 | %13 %14 | %15/%16/%17")
            .arg(f.musteriSayisi)
            .arg(f.borcluMusteri)
            .arg(f.alacakliMusteri)
            .arg(f.musteriBorc.toString(), f.musteriTahsilat.toString(), f.musteriBakiye.toString())
            .arg(f.tedarikciSayisi)
            .arg(f.alacakliTedarikci)
            .arg(f.borcluTedarikci)
            .arg(f.tedarikciBorc.toString(), f.tedarikciOdeme.toString(), f.tedarikciBakiye.toString())
            .arg(f.urunSayisi)
            .arg(f.eldekiUrun)
            .arg(f.kasaGiren.toString(), f.kasaCikan.toString(), f.kasaKalan.toString());
}

} // namespace

void RemindersTest::keptCountsGiveWhatTheRowsGive()
{
    // The counts looking back over every year and the general report read the kept counts;
    // without them (a file they were never made in) they read the rows: both give the same.
    // The server counts from the rows: there both ways are the rows' way.
    if (test::onServer()) QSKIP("the file's kept counts");
    MixedBook f;
    const QDate today(2026, 12, 16);
    QVERIFY(schema::keptCountsPresent(*f.db));
    ReminderSettings s;
    s.godeme = s.tgodeme = true;
    const QList<int> kept = asList(countReminders(*f.db, s, today));
    const QString keptFigures = figuresText(generalFigures(*f.db));
    // Small counts would prove little, so the book must hold enough due promises for both kinds.
    QVERIFY(kept[0] > 10 && kept[1] > 3);
    // Promises due after today are there to be taken off the kept count.
    QVERIFY(f.db->scalar(QStringLiteral("SELECT count(*) FROM tblislem WHERE OdemeSozuTarihi > '2026-12-16'")).toInt() >
            0);
    // Dropping the tables forces the counting from the rows. The figures are then compared three
    // times over: with the tables as filled along with the rows, without them, and after
    // ensureKeptCounts() has built them again.
    for (const char* table : {"tblmusterisozusayi", "tbltedarikcisozusayi", "tblmusterisinif", "tbltedarikcisinif",
                              "tblislemay", "tbltedarikciislemay", "tblmusterisayi"})
        f.db->exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
    QVERIFY(!db::keptCountPresent(*f.db, schema::customerPromiseCount()));
    QCOMPARE(asList(countReminders(*f.db, s, today)), kept);
    QCOMPARE(figuresText(generalFigures(*f.db)), keptFigures);
    QVERIFY(schema::ensureKeptCounts(*f.db));
    QCOMPARE(asList(countReminders(*f.db, s, today)), kept);
    QCOMPARE(figuresText(generalFigures(*f.db)), keptFigures);
}

void RemindersTest::nothingDueShowsNothing()
{
    ReportsFixture f;
    BalanceReportWindows balances(f.app);
    CustomerLists lists(f.app);
    ProductWindows products(f.app);
    // The list windows are declared before the reminders that refer to them, so they are destroyed
    // after them.
    StartupReminders reminders(f.app, balances, lists,
                               [&]() -> report::PreviewWindow& { return products.listPreview(); });
    // With all counts at zero run() must return without opening the window at all.
    reminders.run();
    QVERIFY(f.fake.modal.shown.isEmpty());
    f.check();
}

void RemindersTest::windowShowsCountsAndLists()
{
    Due f;
    // The stock reminder is switched on here with a limit of 5; the other settings stay as the
    // fixture has them and give today's counts only.
    f.set(QStringLiteral("Gstok"), 1);
    f.set(QStringLiteral("Gmiktar"), 5);
    BalanceReportWindows balances(f.app);
    CustomerLists lists(f.app);
    ProductWindows products(f.app);
    StartupReminders reminders(f.app, balances, lists,
                               [&]() -> report::PreviewWindow& { return products.listPreview(); });
    QList<bool> notesAsked;
    // Stands in for the notes list and records the setting it is called with, so the test can see
    // how often and how it was asked.
    reminders.setNotes([&](bool orEarlier) { notesAsked << orEarlier; });
    Tfrmhatirlatma& w = reminders.window();
    Driver d(w);
    // The handler plays the user while the window is open, so it has to be registered before
    // run(), as does the warning it provokes.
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
    QCOMPARE(f.fake.modal.shown, QStringList {"kv::Tfrmhatirlatma"});
    QCOMPARE(d.find<QLineEdit>(QStringLiteral("edt_cekdefteri"))->text(), QStringLiteral("1"));
    QCOMPARE(d.find<QLineEdit>(QStringLiteral("edt_stokazalan"))->text(), QStringLiteral("1"));
    // The supplier and cheque lists are not given here: their buttons stay disabled.
    QVERIFY(!d.find<QPushButton>(QStringLiteral("btn_cekdefteri"))->isEnabled());
    // The notes button was clicked twice but the list was asked for once, as the second click
    // found 0 in its box. The value is false because only today's notes are due by this setting.
    QCOMPARE(notesAsked, QList<bool> {false});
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
    StartupReminders reminders(f.app, balances, lists,
                               [&]() -> report::PreviewWindow& { return products.listPreview(); });
    Tfrmbakimigelenler& w = reminders.maintenanceWindow();
    Driver d(w);
    w.show();
    // The period offered ends a month after today; the test shortens it so that 30 December
    // becomes the last day.
    QCOMPARE(d.find<QDateEdit>(QStringLiteral("dtsontarih"))->date(), QDate(2027, 1, 16));
    d.find<QDateEdit>(QStringLiteral("dtsontarih"))->setDate(QDate(2026, 12, 30));
    d.click(QStringLiteral("btn_raporla"));
    QVERIFY(!w.isVisible());
    const QStringList texts = lists.preview().document().texts(0);
    QVERIFY(texts.indexOf(QStringLiteral("BUGÜN")) >= 0);
    // BUGÜN on the first day comes before ON DÖRT on the last, so both ends are included and the
    // list runs by date. Since BUGÜN was found, the comparison also proves that ON DÖRT is there.
    QVERIFY(texts.indexOf(QStringLiteral("BUGÜN")) < texts.indexOf(QStringLiteral("ON DÖRT")));
    QVERIFY(!texts.contains(QStringLiteral("ON BEŞ")));
    f.check();
}

QTEST_MAIN(RemindersTest)
#include "tst_reminders.moc"
