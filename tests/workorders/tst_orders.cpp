/*
 * Tests work orders against a data file: numbering and saving through the entry window's logic,
 * the list held in memory, the mobile search and the lines of an order. Each test builds its own
 * WorkOrderFixture, so numbers start again at EN-1 and tests do not depend on each other. The list
 * is checked by comparing its rows with what the store's SQL returns for the same question.
 * Messages and answers are announced to the fake before the call that asks for them.
 */
#include "WorkOrderFixture.h"
#include "base/format/TurkishText.h"
#include "support/BlockGate.h"
#include "workorders/lines/WorkOrderLines.h"
#include "workorders/orders/WorkOrderEntry.h"
#include "workorders/orders/WorkOrderIndex.h"
#include "workorders/orders/WorkOrderList.h"

#include <QScopeGuard>
#include <QTest>

using namespace kv;
using namespace kv::test;

namespace {

// The defaults make a complete input, so a test blanks just the field it wants refused. The time
// carries seconds, which lets a saved order show that they survive storage.
WorkOrderInput input(const QString& km = QStringLiteral("45.000"),
                     const QString& sikayet = QStringLiteral("YAĞ DEĞİŞİMİ"))
{
    WorkOrderInput in;
    in.km = km;
    in.sikayet = sikayet;
    in.tarih = QDateTime(QDate(2026, 12, 16), QTime(9, 30, 15));
    in.teslimTarihi = QDate(2026, 12, 18);
    in.ilgiliPersonel = QStringLiteral("MEHMET");
    return in;
}

// What a reading of the list shows, row by row: key, customer, number, kilometres,
// complaint and date.
QStringList rowsOf(const WorkOrderList& list)
{
    // The list hands out the date as stored text, so it is parsed and printed again as ISO to
    // match the other overload. Compared raw, "2026-12-01" would differ from the same date with a
    // time.
    QStringList out;
    for (int r = 0; r < list.count(); ++r)
        out << QStringList {QString::number(list.kimlikAt(r)),
                            list.text(r, WorkOrderList::Field::Adi).toString(),
                            list.text(r, WorkOrderList::Field::Soyadi).toString(),
                            list.cepAt(r).toString(),
                            list.text(r, WorkOrderList::Field::TcNo).toString(),
                            list.text(r, WorkOrderList::Field::EmirNo).toString(),
                            list.text(r, WorkOrderList::Field::Km).toString(),
                            list.text(r, WorkOrderList::Field::Sikayet).toString(),
                            orderDateTime(list.tarihAt(r).toString()).toString(Qt::ISODate)}
                        .join(u'|');
    return out;
}

// The same of the rows the fixed statements read from the file.
QStringList rowsOf(const std::vector<WorkOrder>& orders)
{
    // The fields must stay in the same order as in the list's overload, because the joined texts
    // are compared directly.
    QStringList out;
    for (const WorkOrder& o : orders)
        out << QStringList {QString::number(o.kimlik),    o.adi, o.soyadi, o.cep, o.tcNo, o.emirNo, o.km, o.sikayet,
                            o.tarih.toString(Qt::ISODate)}
                        .join(u'|');
    return out;
}

// Keeps the given order, so a comparison checks the sorting as well as which orders were found.
QStringList numbers(const std::vector<WorkOrder>& orders)
{
    QStringList out;
    for (const WorkOrder& o : orders) out << o.emirNo;
    return out;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class OrdersTest : public QObject {
    Q_OBJECT
private slots:
    void numbersStartAtOneAndNeverRepeat();
    void leftoverReservationNeitherShowsNorBlocks();
    void saveNeedsKmComplaintAndCustomer();
    void editKeepsCustomerAndSetsPassive();
    void listHidesPassiveAndFiltersByLastBox();
    void listInMemoryFollowsEveryWrite();
    void listOpenedDuringAFillBehindSeesEveryWrite();
    void mobileSearchMatchesThePunctuatedForm_data();
    void mobileSearchMatchesThePunctuatedForm();
    void deletingAnOrderDeletesItsLines();
    void staffListSkipsEmptyNames();
    void linesAreCheckedAndTotalled();
    void deletingAllLinesNeedsTheRightAnswer_data();
    void deletingAllLinesNeedsTheRightAnswer();
};

// Numbers must not come from counting rows or from the highest one still stored: after everything
// is deleted, either way would go back to EN-1, while the test expects EN-4.
void OrdersTest::numbersStartAtOneAndNeverRepeat()
{
    WorkOrderFixture f;
    const qint64 ali = f.customer(QStringLiteral("ALİ"));
    WorkOrderEntry entry(*f.db, f.fake.messages);
    // startNew() already takes a row in the table for the number it returns; save() then fills
    // that row and finish() gives an unsaved one back.
    QCOMPARE(entry.startNew(), QStringLiteral("EN-1"));
    entry.setCustomer(ali);
    QVERIFY(entry.save(input()));

    // An abandoned order leaves a gap.
    QCOMPARE(entry.startNew(), QStringLiteral("EN-2"));
    entry.finish();
    // The row reserved for EN-2 is gone again and only the saved EN-1 remains.
    QCOMPARE(f.count(QStringLiteral("tblisemirleri")), 1);
    QCOMPARE(entry.startNew(), QStringLiteral("EN-3"));
    entry.setCustomer(ali);
    QVERIFY(entry.save(input()));

    // Every order deleted: the numbers still go on.
    WorkOrderStore store(*f.db);
    // Passing false asks for passive orders too, so the loop leaves none behind.
    for (const WorkOrder& o : store.list(false)) store.remove(o.kimlik);
    QCOMPARE(f.count(QStringLiteral("tblisemirleri")), 0);
    QCOMPARE(entry.startNew(), QStringLiteral("EN-4"));
    entry.finish();

    const auto stored = store.list(false);
    QVERIFY(stored.empty());
    f.check();
}

// A reservation is a row without a customer. It must stay out of the lists, be cleared by the next
// startNew() and never give its number to another order.
void OrdersTest::leftoverReservationNeitherShowsNorBlocks()
{
    WorkOrderFixture f;
    const qint64 ali = f.customer(QStringLiteral("ALİ"));
    f.order(ali, QStringLiteral("2026-12-01 10:00:00"));
    // A run that ended with the entry window open left its reservation behind.
    WorkOrderStore(*f.db).reserve();
    WorkOrderStore store(*f.db);
    // The table holds two rows but the list shows one, since the reservation has no customer.
    QCOMPARE(numbers(store.list(false)), QStringList {"EN-1"});
    QCOMPARE(f.count(QStringLiteral("tblisemirleri")), 2);

    WorkOrderEntry entry(*f.db, f.fake.messages);
    // Key 2 belonged to the leftover, so the new reservation gets EN-3. The count stays at 2
    // because one row was removed and one added.
    QCOMPARE(entry.startNew(), QStringLiteral("EN-3"));
    QCOMPARE(f.count(QStringLiteral("tblisemirleri")), 2); // the old reservation is gone
    entry.setCustomer(ali);
    QVERIFY(entry.save(input()));
    // Newest date first: EN-3 is dated 16 December by input(), EN-1 is from the 1st.
    QCOMPARE(numbers(store.list(false)), (QStringList {"EN-3", "EN-1"}));

    // A reservation removed behind the window's back: the save still stores the order,
    // under the number of the row that holds it.
    QCOMPARE(entry.startNew(), QStringLiteral("EN-4"));
    // A missing Musid is what marks a row as reserved, so this removes the row of EN-4 and leaves
    // the saved orders alone.
    f.db->exec(QStringLiteral("DELETE FROM tblisemirleri WHERE Musid IS NULL"));
    entry.setCustomer(ali);
    QVERIFY(entry.save(input()));
    // The number shown at the start, EN-4, is lost with its row and the order is stored as EN-5.
    // It has the same date as EN-3 and comes first, so equal dates are listed with the later order
    // on top.
    QCOMPARE(numbers(store.list(false)), (QStringList {"EN-5", "EN-3", "EN-1"}));
    f.check();
}

void OrdersTest::saveNeedsKmComplaintAndCustomer()
{
    WorkOrderFixture f;
    const qint64 ali = f.customer(QStringLiteral("ALİ"));
    WorkOrderEntry entry(*f.db, f.fake.messages);
    entry.startNew();
    // No customer is set yet in this loop, but the message expected is the one about missing
    // fields. That fixes the order of the checks: kilometres and complaint first, customer second.
    for (const auto& [km, sikayet] :
         {std::pair {QString(), QStringLiteral("SES")}, std::pair {QStringLiteral("10"), QString()}}) {
        f.fake.messages.expect(WorkOrderEntry::missingText(), QStringLiteral("Uyarı"), MsgIcon::Information);
        QVERIFY(!entry.save(input(km, sikayet)));
    }
    f.fake.messages.expect(WorkOrderEntry::noCustomerText(), QStringLiteral("Uyarı"), MsgIcon::Information);
    QVERIFY(!entry.save(input()));
    // Refused saves write no visible order. The reservation stays in place, which is why the
    // successful save below still becomes EN-1.
    QVERIFY(WorkOrderStore(*f.db).list(false).empty());

    entry.setCustomer(ali);
    QVERIFY(entry.save(input()));
    const auto orders = WorkOrderStore(*f.db).list(false);
    QCOMPARE(orders.size(), size_t(1));
    const WorkOrder& o = orders.front();
    QCOMPARE(o.musid, ali);
    QCOMPARE(o.emirNo, QStringLiteral("EN-1"));
    QCOMPARE(o.km, QStringLiteral("45.000"));
    QCOMPARE(o.sikayet, QStringLiteral("YAĞ DEĞİŞİMİ"));
    QCOMPARE(o.tarih, QDateTime(QDate(2026, 12, 16), QTime(9, 30, 15)));
    QCOMPARE(o.teslimTarihi, QDate(2026, 12, 18));
    QCOMPARE(o.ilgiliPersonel, QStringLiteral("MEHMET"));
    QVERIFY(!o.pasif);
    // Saved: closing gives nothing back.
    entry.finish();
    // After a save the row is an order and no longer a reservation, so finish() must not delete
    // it.
    QCOMPARE(f.count(QStringLiteral("tblisemirleri")), 1);
    f.check();
}

void OrdersTest::editKeepsCustomerAndSetsPassive()
{
    WorkOrderFixture f;
    const qint64 ali = f.customer(QStringLiteral("ALİ"));
    const qint64 kimlik = f.order(ali, QStringLiteral("2026-12-01 10:00:00"));
    WorkOrderEntry entry(*f.db, f.fake.messages);
    // An edit works on the existing row and reserves nothing, so the table still holds one row at
    // the end.
    entry.startEdit(kimlik);
    entry.setCustomer(f.customer(QStringLiteral("VELİ"))); // an edit never changes the customer
    WorkOrderInput in = input(QStringLiteral("50.000"), QStringLiteral("DEĞİŞTİ"));
    // input() leaves the number empty, so the edit has to bring the order's own number along.
    in.emirNo = QStringLiteral("EN-1");
    in.pasif = true;
    QVERIFY(entry.save(in));
    entry.finish();
    // Reading by key finds the order although it is passive now.
    const std::optional<WorkOrder> o = WorkOrderStore(*f.db).read(kimlik);
    QVERIFY(o);
    QCOMPARE(o->musid, ali);
    QCOMPARE(o->km, QStringLiteral("50.000"));
    QCOMPARE(o->sikayet, QStringLiteral("DEĞİŞTİ"));
    QVERIFY(o->pasif);
    QCOMPARE(f.count(QStringLiteral("tblisemirleri")), 1);
    f.check();
}

// Three orders have a customer and one is passive. Dates and keys are deliberately out of step, so
// sorting by key would give a different result from sorting by date.
void OrdersTest::listHidesPassiveAndFiltersByLastBox()
{
    WorkOrderFixture f;
    const qint64 ali = f.customer(QStringLiteral("ALİ"), QString(), true, QStringLiteral("34 ABC 12"));
    const qint64 veli = f.customer(QStringLiteral("VELİ"), QString(), true, QStringLiteral("06 XY 1"));
    f.order(ali, QStringLiteral("2026-12-01 10:00:00"), QStringLiteral("FREN"));
    f.order(veli, QStringLiteral("2026-12-03 10:00:00"), QStringLiteral("YAĞ"), true);
    f.order(veli, QStringLiteral("2026-12-02 10:00:00"), QStringLiteral("FREN BALATA"));
    // The newest order of all, EN-4, must not appear in either reading because its customer key
    // has no row.
    f.order(9999, QStringLiteral("2026-12-04 10:00:00")); // its customer is gone
    WorkOrderStore store(*f.db);
    WorkOrderList list(store);
    list.load(true);
    QCOMPARE(numbers(list.shown()), (QStringList {"EN-3", "EN-1"}));
    list.load(false);
    // With passive orders included, EN-2 comes first, as it is dated the 3rd, ahead of the 2nd and
    // the 1st.
    QCOMPARE(numbers(list.shown()), (QStringList {"EN-2", "EN-3", "EN-1"}));

    // Part of the name is enough: "VEL" finds both orders of VELİ.
    list.filter(WorkOrderList::Field::Adi, QStringLiteral("VEL"));
    QCOMPARE(numbers(list.shown()), (QStringList {"EN-2", "EN-3"}));
    // The surname box replaces the name filter rather than narrowing it.
    list.filter(WorkOrderList::Field::Soyadi, QStringLiteral("ALİ"));
    // ALİOĞLU contains "ALİ". If the earlier "VEL" filter still applied, nothing would be left.
    QCOMPARE(numbers(list.shown()), QStringList {"EN-1"});
    list.filter(WorkOrderList::Field::Sikayet, QStringLiteral("FREN"));
    QCOMPARE(numbers(list.shown()), (QStringList {"EN-3", "EN-1"}));
    // The fixture stores the plate in TcNo, so "34" finds "34 ABC 12" and not "06 XY 1".
    list.filter(WorkOrderList::Field::TcNo, QStringLiteral("34"));
    QCOMPARE(numbers(list.shown()), QStringList {"EN-1"});
    list.filter(WorkOrderList::Field::EmirNo, QStringLiteral("EN-2"));
    QCOMPARE(numbers(list.shown()), QStringList {"EN-2"});
    // The filter stays when the rows are read again.
    list.load(true);
    // The filter still asks for EN-2, which is passive and hidden by this reading, so nothing is
    // shown.
    QCOMPARE(numbers(list.shown()), QStringList {});
    // An empty text lifts the filter.
    list.filter(WorkOrderList::Field::EmirNo, QString());
    QCOMPARE(numbers(list.shown()), (QStringList {"EN-3", "EN-1"}));
    f.check();
}

// One list object lives through all the writes and is compared with fresh SQL after each of them.
// A change that the memory copy misses shows up at the step that caused it.
void OrdersTest::listInMemoryFollowsEveryWrite()
{
    WorkOrderFixture f;
    const qint64 ali =
            f.customer(QStringLiteral("ALİ"), QStringLiteral("(532)123-4567"), true, QStringLiteral("34 ABC 12"));
    const qint64 veli = f.customer(QStringLiteral("VELİ"), QStringLiteral("(542)111-2233"));
    const qint64 first = f.order(ali, QStringLiteral("2026-12-01 10:00:00"), QStringLiteral("FREN"));
    // A date alone comes before the same day with a time, as the stored texts compare.
    const qint64 second = f.order(veli, QStringLiteral("2026-12-01"), QStringLiteral("YAĞ"));
    // Three orders share one day: the bare date sorts lowest because it is a prefix of the other
    // two texts, then midnight, then ten o'clock.
    f.order(veli, QStringLiteral("2026-12-01 00:00:00"), QStringLiteral("BALATA"), true);
    WorkOrderStore store(*f.db);
    WorkOrderList list(store);
    // Each reading of the list against what the fixed statements give now.
    const auto same = [&](const QString& step) {
        for (const bool hide : {true, false}) {
            list.load(hide);
            if (rowsOf(list) != rowsOf(store.list(hide)))
                return step + (hide ? QStringLiteral(", passive hidden: ") : QStringLiteral(": ")) +
                       rowsOf(list).join(u';');
        }
        // "5" fits both customers' numbers, while "5421112" fits only if the search allows for the
        // punctuation in "(542)111-2233".
        for (const QString& typed : {QStringLiteral("5"), QStringLiteral("5421112")}) {
            list.searchMobile(typed);
            if (rowsOf(list) != rowsOf(store.byMobile(mobilePattern(typed))))
                return step + QStringLiteral(", mobile ") + typed + QStringLiteral(": ") + rowsOf(list).join(u';');
        }
        return QString();
    };
    QCOMPARE(same(QStringLiteral("first reading")), QString());
    const QString k = QString::number(first), a = QString::number(ali), v = QString::number(veli);
    // The steps build on each other, so their order matters. The order for customer 777 comes
    // before the customer, so it has to turn up when the customer is written and not earlier. The
    // deletions come last because they take away the rows used by the steps before.
    const std::pair<const char*, QString> writes[] = {
            {"a newer order", "INSERT INTO tblisemirleri (Musid, EmirNo, Km, Sikayet, Tarih, Pasif) VALUES (" + a +
                                      ", 'EN-9', '5', 'X', '2026-12-05 09:00:00', 0)"},
            {"an order without a date",
             "INSERT INTO tblisemirleri (Musid, EmirNo, Pasif) VALUES (" + v + ", 'EN-10', 0)"},
            {"an order with an odd date",
             "INSERT INTO tblisemirleri (Musid, EmirNo, Tarih, Pasif) VALUES (" + v + ", 'EN-11', 'dün', 0)"},
            {"a reservation", "INSERT INTO tblisemirleri (Km, Pasif) VALUES (NULL, 0)"},
            {"an order of a customer not yet there", "INSERT INTO tblisemirleri (Musid, EmirNo, Tarih, Pasif) VALUES "
                                                     "(777, 'EN-12', '2026-12-09', 0)"},
            {"that customer written", "INSERT INTO tblmusteri (Sirano, Adi, Cep) VALUES (777, 'CAN', '(542)111-2299')"},
            {"a customer renamed", "UPDATE tblmusteri SET Adi = 'ALP', TcNo = '06 X 1' WHERE Sirano = " + a},
            {"an order made passive", "UPDATE tblisemirleri SET Pasif = 1 WHERE Kimlik = " + k},
            {"an order moved back in time",
             "UPDATE tblisemirleri SET Tarih = '2025-01-01 08:00:00' WHERE Kimlik = " + QString::number(second)},
            {"a customer deleted", "DELETE FROM tblmusteri WHERE Sirano = " + v},
            {"an order deleted", "DELETE FROM tblisemirleri WHERE Kimlik = " + k},
            {"every order deleted", "DELETE FROM tblisemirleri"},
    };
    for (const auto& [step, sql] : writes) {
        // The writes go through the same connection as the store but past the store's own methods,
        // so the list has to notice plain SQL too.
        f.db->exec(sql);
        QCOMPARE(same(QLatin1String(step)), QString());
    }
    // Another program on the file: everything is read again.
    f.order(ali, QStringLiteral("2026-12-07 11:00:00"));
    // Fills the memory copy before the other connection writes. Without this, the next reading
    // could be right without having noticed anything.
    list.load(true);
    // A second connection to the same file, standing for another program.
    auto other = f.folder.open();
    other->exec(QStringLiteral("UPDATE tblmusteri SET Soyadi = 'YILMAZ' WHERE Sirano = ") + a);
    other->exec(QStringLiteral("INSERT INTO tblisemirleri (Musid, EmirNo, Tarih, Pasif) VALUES (") + a +
                QStringLiteral(", 'EN-20', '2026-12-08', 0)"));
    QCOMPARE(same(QStringLiteral("written elsewhere")), QString());
    list.load(true);
    // All earlier orders were deleted, so only the one from the 7th and EN-20 from the 8th remain.
    // EN-20 is row 0, and both belong to the renamed customer.
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.text(0, WorkOrderList::Field::Soyadi), QStringLiteral("YILMAZ"));
}

// Covers writes made while the memory copy is still being filled in the background. Changes to
// rows already read and to rows not yet read must both be in the list once it opens.
void OrdersTest::listOpenedDuringAFillBehindSeesEveryWrite()
{
    WorkOrderFixture f;
    const qint64 ali = f.customer(QStringLiteral("ALİ"), QStringLiteral("(532)123-4567"));
    const qint64 veli = f.customer(QStringLiteral("VELİ"), QStringLiteral("(542)111-2233"));
    const qint64 can = f.customer(QStringLiteral("CAN"), QStringLiteral("(542)111-2299"));
    const qint64 first = f.order(ali, QStringLiteral("2026-12-01 10:00:00"), QStringLiteral("FREN"));
    const qint64 second = f.order(veli, QStringLiteral("2026-12-02"), QStringLiteral("YAĞ"));
    f.order(can, QStringLiteral("2026-12-03"), QStringLiteral("BALATA"));
    const qint64 fourth = f.order(veli, QStringLiteral("2026-12-04"), QStringLiteral("LASTİK"));

    test::BlockGate gate;
    // The index is looked up by database, so the list created later on the same database can meet
    // the fill started here.
    const auto index = WorkOrderIndex::of(*f.db);
    // Blocks of two rows: the first two customers are read before the writes, the rest after.
    index->fillBehind([&f] { return f.folder.open(); }, gate.blocks(2));
    // A failing check returns from the test early. The guard then opens the gate, so the fill is
    // not left waiting at it while the fixture is torn down.
    const auto letGo = qScopeGuard([&gate] { gate.release(); });
    // Without this wait, the writes might run before the fill has read anything, and the case
    // under test would not occur.
    QVERIFY(gate.waitUntilHeld());
    const QString a = QString::number(ali);
    // ALİ is in the block already read and CAN in the part still to come, so the customer changes
    // fall on both sides. The orders get one insert, one new date, one passive flag and one
    // deletion.
    for (const QString& sql :
         {QStringLiteral("UPDATE tblmusteri SET Adi = 'ALP', Cep = '(599)000-0000' WHERE Sirano = ") + a,
          QStringLiteral("UPDATE tblmusteri SET Soyadi = 'YENİ' WHERE Sirano = ") + QString::number(can),
          QStringLiteral("INSERT INTO tblisemirleri (Musid, EmirNo, Tarih, Pasif) VALUES (") + a +
                  QStringLiteral(", 'EN-9', '2026-12-09', 0)"),
          QStringLiteral("UPDATE tblisemirleri SET Tarih = '2025-01-01' WHERE Kimlik = ") + QString::number(fourth),
          QStringLiteral("UPDATE tblisemirleri SET Pasif = 1 WHERE Kimlik = ") + QString::number(second),
          QStringLiteral("DELETE FROM tblisemirleri WHERE Kimlik = ") + QString::number(first)})
        f.db->exec(sql);
    // Must come before the first load(), which waits for the fill: with the gate still closed,
    // neither would go on.
    gate.release();

    // The list's first opening waits for the fill, then reads what was written since it began.
    WorkOrderStore store(*f.db);
    WorkOrderList list(store);
    for (const bool hide : {true, false}) {
        list.load(hide);
        QCOMPARE(rowsOf(list), rowsOf(store.list(hide)));
    }
    // 599 exists only in the number written during the fill, so a match proves that the new value
    // replaced the old one.
    list.searchMobile(QStringLiteral("599"));
    QCOMPARE(rowsOf(list), rowsOf(store.byMobile(mobilePattern(QStringLiteral("599")))));
    // The comparison above would also pass with two empty results. ALİ's first order was deleted,
    // so EN-9 is the single match.
    QCOMPARE(list.count(), 1);
}

// The stored numbers are "(532)123-4567" for EN-1 and "(542)111-2233" for EN-2, while EN-3 has
// none. Digits typed without punctuation must find them, and results come newest first.
void OrdersTest::mobileSearchMatchesThePunctuatedForm_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    // An empty search does not filter on the number at all, so EN-3 is found although it has no
    // mobile.
    QTest::newRow("empty: every order, passive too") << QString() << QStringList {"EN-3", "EN-2", "EN-1"};
    QTest::newRow("one digit") << QStringLiteral("5") << QStringList {"EN-2", "EN-1"};
    QTest::newRow("three digits close the area code") << QStringLiteral("532") << QStringList {"EN-1"};
    // The closing bracket falls between the typed digits: 53212 has to match "(532)12".
    QTest::newRow("five digits") << QStringLiteral("53212") << QStringList {"EN-1"};
    QTest::newRow("seven digits") << QStringLiteral("5421112") << QStringList {"EN-2"};
    QTest::newRow("ten digits") << QStringLiteral("5321234567") << QStringList {"EN-1"};
    QTest::newRow("no match") << QStringLiteral("999") << QStringList {};
    // Eleven digits cannot fit the stored form. The search then accepts whatever number is there,
    // which still leaves out EN-3.
    QTest::newRow("over ten: any mobile number") << QStringLiteral("53212345678") << QStringList {"EN-2", "EN-1"};
    QTest::newRow("wildcards are literal") << QStringLiteral("%") << QStringList {};
}

void OrdersTest::mobileSearchMatchesThePunctuatedForm()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    WorkOrderFixture f;
    f.order(f.customer(QStringLiteral("ALİ"), QStringLiteral("(532)123-4567")), QStringLiteral("2026-12-01"));
    f.order(f.customer(QStringLiteral("VELİ"), QStringLiteral("(542)111-2233")), QStringLiteral("2026-12-02"),
            QStringLiteral("X"), true);
    f.order(f.customer(QStringLiteral("CEM")), QStringLiteral("2026-12-03"));
    WorkOrderStore store(*f.db);
    WorkOrderList list(store);
    // Hides passive orders first, to show that the mobile search finds the passive EN-2 regardless
    // of that setting.
    list.load(true);
    list.searchMobile(typed);
    QCOMPARE(numbers(list.shown()), found);
    f.check();
}

void OrdersTest::deletingAnOrderDeletesItsLines()
{
    WorkOrderFixture f;
    const qint64 ali = f.customer(QStringLiteral("ALİ"));
    const qint64 first = f.order(ali, QStringLiteral("2026-12-01"));
    const qint64 second = f.order(ali, QStringLiteral("2026-12-02"));
    f.line(first, QStringLiteral("FİLTRE"), 1, 100);
    f.line(first, QStringLiteral("İŞÇİLİK"), 1, 300);
    f.line(second, QStringLiteral("BUJİ"), 4, 50);
    WorkOrderStore(*f.db).remove(first);
    // One line left of three means both lines of the removed order are gone. The next check shows
    // that the survivor belongs to the other order.
    QCOMPARE(f.count(QStringLiteral("tblisemirleridetay")), 1);
    QCOMPARE(WorkOrderStore(*f.db).lines(second).size(), size_t(1));
    QCOMPARE(f.count(QStringLiteral("tblisemirleri")), 1);
}

void OrdersTest::staffListSkipsEmptyNames()
{
    WorkOrderFixture f;
    const qint64 ali = f.customer(QStringLiteral("ALİ"));
    // One name appears twice and one is empty, so four orders give two names.
    for (const char* name : {"MEHMET", "", "AYŞE", "MEHMET"}) {
        const qint64 k = f.order(ali, QStringLiteral("2026-12-01"));
        f.db->exec(QStringLiteral("UPDATE tblisemirleri SET ilgiliPersonel = :p WHERE Kimlik = :k"),
                   {{QStringLiteral("p"), QString::fromUtf8(name)}, {QStringLiteral("k"), k}});
    }
    const QStringList staff = WorkOrderStore(*f.db).staff();
    QCOMPARE(staff.size(), 2);
    // Checks membership only; the order in which the names come back is left open.
    QVERIFY(staff.contains(QStringLiteral("MEHMET")) && staff.contains(QStringLiteral("AYŞE")));
}

void OrdersTest::linesAreCheckedAndTotalled()
{
    WorkOrderFixture f;
    const qint64 emir = f.order(f.customer(QStringLiteral("ALİ")), QStringLiteral("2026-12-01"));
    WorkOrderLines lines(*f.db, f.fake.messages);
    // An order without lines totals zero.
    QCOMPARE(lines.store().total(emir), Money());
    // The amount differs on purpose from price times quantity: 2 at 250 would be 500, but 480 was
    // typed.
    LineItemInput in {QStringLiteral("K1"),
                      QStringLiteral("İŞÇİLİK"),
                      Money::fromUnits(250),
                      QStringLiteral("2"),
                      Money::fromUnits(480),
                      QStringLiteral("İNDİRİMLİ"),
                      {}};

    struct Case {
        QString miktar, adi, message;
        WorkOrderLines::Result result;
    };
    // Each case spoils one field of an otherwise complete line and names the message and result
    // that must follow.
    const Case refused[] = {
            {QString(), QStringLiteral("X"), QStringLiteral("Ürün miktarı Boş Geçilemez. Lütfen Doldurunuz...!"),
             WorkOrderLines::Result::QuantityMissing},
            {QStringLiteral("1"), QString(), QStringLiteral("Ürün Adı Boş Geçilemez. Lütfen Doldurunuz...!"),
             WorkOrderLines::Result::NameMissing},
            {QStringLiteral("iki"), QStringLiteral("X"),
             QStringLiteral("Miktar geçerli bir sayı değil. Lütfen düzeltiniz...!"),
             WorkOrderLines::Result::QuantityInvalid},
    };
    for (const Case& c : refused) {
        LineItemInput bad = in;
        bad.miktar = c.miktar;
        bad.adi = c.adi;
        f.fake.messages.expect(c.message, QStringLiteral("Uyarı"), MsgIcon::Error);
        // Key 0 stands for a new line; the key of a stored line changes that line instead.
        QCOMPARE(lines.save(emir, 0, bad), c.result);
    }
    QCOMPARE(f.count(QStringLiteral("tblisemirleridetay")), 0);

    // A hand-typed amount is stored as typed and the total follows it.
    QCOMPARE(lines.save(emir, 0, in), WorkOrderLines::Result::Written);
    // The quantity is typed with a decimal comma and must be stored as 1.5.
    in.miktar = QStringLiteral("1,5");
    in.tutar = Money::fromUnits(15);
    QCOMPARE(lines.save(emir, 0, in), WorkOrderLines::Result::Written);
    // 480 + 15 = 495. Recalculating from price and quantity would give 500 + 375 instead.
    QCOMPARE(lines.store().total(emir), Money::fromUnits(495));
    const std::vector<LineItem> stored = lines.store().lines(emir);
    QCOMPARE(stored.size(), size_t(2));
    QCOMPARE(stored[0].barkodu, QStringLiteral("K1"));
    QCOMPARE(stored[0].tutar, std::optional<Money>(Money::fromUnits(480)));
    QCOMPARE(stored[1].miktar, std::optional<double>(1.5));

    // The input still holds quantity 1,5 and amount 15 from the second line, so saving it over the
    // first line replaces 480 by 15 and the total becomes 30.
    in.adi = QStringLiteral("YENİ AD");
    QCOMPARE(lines.save(emir, stored[0].kimlik, in), WorkOrderLines::Result::Written);
    QCOMPARE(lines.store().lines(emir)[0].adi, QStringLiteral("YENİ AD"));
    QCOMPARE(lines.store().total(emir), Money::fromUnits(30));

    f.fake.messages.expect(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"),
                           QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::No);
    // Answering No must keep the line; the same key is removed only after the Yes below.
    QVERIFY(!lines.remove(stored[0].kimlik));
    f.fake.messages.expect(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"),
                           QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::Yes);
    QVERIFY(lines.remove(stored[0].kimlik));
    QCOMPARE(lines.store().total(emir), Money::fromUnits(15));
    f.check();
}

void OrdersTest::deletingAllLinesNeedsTheRightAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("small letters") << QStringLiteral("ankara") << true;
    QTest::newRow("capitals") << QStringLiteral("ANKARA") << true;
    QTest::newRow("another city") << QStringLiteral("istanbul") << false;
    // A marker for closing the input box without an answer, turned into an empty optional in the
    // test.
    QTest::newRow("cancelled") << QStringLiteral("<iptal>") << false;
}

// Deleting every line takes two confirmations, a notice and a typed answer. The expectations are
// queued in the order in which removeAll() asks.
void OrdersTest::deletingAllLinesNeedsTheRightAnswer()
{
    QFETCH(QString, answer);
    QFETCH(bool, deleted);
    WorkOrderFixture f;
    const qint64 emir = f.order(f.customer(QStringLiteral("ALİ")), QStringLiteral("2026-12-01"));
    f.line(emir, QStringLiteral("A"), 1, 1);
    f.line(emir, QStringLiteral("B"), 1, 1);
    const QString title = QStringLiteral("Silme Onay İşlemi");
    f.fake.messages.expect(QStringLiteral("Bu işleme ait Tüm Kayıtlar silinecek. Bu İşlemin Geri Dönüşü Yoktur. "
                                          "Devam Etmek İstiyor musunuz ?"),
                           title, MsgIcon::Warning, MsgAnswer::Yes);
    f.fake.messages.expect(QStringLiteral("Bütün kayıtlar silinecek bu işlemin geri dönüşü yoktur. Emin misiniz ?"),
                           title, MsgIcon::Warning, MsgAnswer::Yes);
    f.fake.messages.expect(QStringLiteral("Silme işlemini bilerek yaptığınızı onaylamam için az sonraki soruya doğru "
                                          "cevap vermeniz gerekmektedir."),
                           ApplicationTitle, MsgIcon::None);
    f.fake.messages.expectInput(QStringLiteral("Onay Sorusu"),
                                answer == QLatin1String("<iptal>") ? std::nullopt : std::optional<QString>(answer));
    // A wrong answer and a cancelled box end with the same message.
    if (!deleted)
        f.fake.messages.expect(QStringLiteral("Yanlış cevap. Silme işlemi iptal edildi"), ApplicationTitle,
                               MsgIcon::None);
    WorkOrderLines lines(*f.db, f.fake.messages);
    QCOMPARE(lines.removeAll(emir), deleted);
    // Deletion is all or nothing: both lines go, or both stay.
    QCOMPARE(f.count(QStringLiteral("tblisemirleridetay")), deleted ? 0 : 2);

    // A No to the first question stops it at once.
    f.fake.messages.expect(QStringLiteral("Bu işleme ait Tüm Kayıtlar silinecek. Bu İşlemin Geri Dönüşü Yoktur. "
                                          "Devam Etmek İstiyor musunuz ?"),
                           title, MsgIcon::Warning, MsgAnswer::No);
    // Only the first question is queued here, so nothing more may be asked after the No. In the
    // rows with the right answer the order has no lines left by now, and the question still comes.
    QVERIFY(!lines.removeAll(emir));
    f.check();
}

// OrdersTest is declared in a .cpp file, so the code moc generates for Q_OBJECT has to be included
// here, after the class.
QTEST_MAIN(OrdersTest)
#include "tst_orders.moc"
