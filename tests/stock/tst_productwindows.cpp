/*
 * Drives ProductWindows with a fixture whose fake modal layer records class names and calls a
 * handler where a dialog would otherwise wait for the user. The handlers keep the dialog pointers
 * or show the dialog themselves, so the tests can tell one instance from another and see what it
 * loads. The other two cases start from a changed database: tblstok without its expiry column must
 * be completed before the dialog reads it, and a missing tblstok must end in an error box with no
 * dialog.
 */
#include "ProductFixture.h"
#include "base/db/DbError.h"
#include "base/schema/Schema.h"
#include "stock/windows/ProductWindows.h"
#include "stock/windows/Tfrmurunduzelt.h"
#include "stock/windows/Tfrmurunekle.h"

#include <QDialog>
#include <QTableView>
#include <QTest>

using namespace kv;
using kv::test::ProductFixture;

class ProductWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void opensEachWindowOnceMadeAndReused();
    void olderFileGetsTheExpiryColumnFirst();
    void failedGuardKeepsTheWindowClosed();
};

void ProductWindowsTest::opensEachWindowOnceMadeAndReused()
{
    ProductFixture f;
    ProductWindows windows(f.app);
    QList<QDialog*> seen;
    const auto record = [&](QDialog& d) {
        seen << &d;
        return int(QDialog::Rejected);
    };
    f.fake.modal.on(QStringLiteral("Tfrmurunekle"), record);
    f.fake.modal.on(QStringLiteral("Tfrmurunduzelt"), record);
    windows.openAdd();
    windows.openCorrection();
    windows.openAdd();
    QCOMPARE(f.fake.modal.shown, (QStringList {QStringLiteral("kv::Tfrmurunekle"), QStringLiteral("kv::Tfrmurunduzelt"),
                                               QStringLiteral("kv::Tfrmurunekle")}));
    // The first and third openings must hand over the same address; a dialog built per call would
    // pass the name check above and fail here.
    QCOMPARE(seen[0], seen[2]);
    QCOMPARE(seen[0], static_cast<QDialog*>(&windows.addWindow()));
    QCOMPARE(seen[1], static_cast<QDialog*>(&windows.correctionWindow()));
    f.check();
}

void ProductWindowsTest::olderFileGetsTheExpiryColumnFirst()
{
    ProductFixture f;
    // Swaps in a table without SonKullanmaTarihi. The one row fills just Adi and Adet, so listing
    // it also has to cope with NULL in the other columns.
    f.db->exec(
            QStringLiteral("ALTER TABLE tblstok RENAME TO eski; "
                           "CREATE TABLE tblstok (Kimlik INTEGER PRIMARY KEY AUTOINCREMENT, Barkodu TEXT, OemNo TEXT, "
                           "Adi TEXT, Birim TEXT, Adet REAL, AlisFiyati INTEGER, SatisFiyati INTEGER, "
                           "AlisTarihi TEXT, AlinanYer TEXT, Adres TEXT); "
                           "INSERT INTO tblstok (Adi, Adet) VALUES ('ESKİ ÜRÜN', 2)"));
    QVERIFY(!f.db->columnExists(QStringLiteral("tblstok"), QStringLiteral("SonKullanmaTarihi")));
    ProductWindows windows(f.app);
    // Stays -1 if the handler is not called, which tells that case apart from an empty list.
    int rows = -1;
    f.fake.modal.on(QStringLiteral("Tfrmurunduzelt"), [&](QDialog& d) {
        d.show();
        // Showing reads every product, the expiry column included.
        rows = d.findChild<QTableView*>(QStringLiteral("DBGrid1"))->model()->rowCount();
        d.hide();
        return int(QDialog::Rejected);
    });
    windows.openCorrection();
    QVERIFY(f.db->columnExists(QStringLiteral("tblstok"), QStringLiteral("SonKullanmaTarihi")));
    QCOMPARE(rows, 1);
    f.check();
}

void ProductWindowsTest::failedGuardKeepsTheWindowClosed()
{
    ProductFixture f;
    f.db->exec(QStringLiteral("DROP TABLE tblstok"));
    // The data layer's own message for the failed statement is what the box shows.
    QString error;
    // Runs the step once directly to obtain its error text. The table is still missing when
    // openAdd() runs, so the same failure comes up again and the test depends on no fixed wording.
    try {
        schema::ensureExpiryColumn(*f.db);
    } catch (const db::DbError& e) {
        error = e.message();
    }
    QVERIFY(!error.isEmpty());
    f.fake.messages.expect(error, QStringLiteral("Hata"), MsgIcon::Error);
    ProductWindows windows(f.app);
    windows.openAdd();
    QVERIFY(f.fake.modal.shown.isEmpty());
    f.check();
}

QTEST_MAIN(ProductWindowsTest)
#include "tst_productwindows.moc"
