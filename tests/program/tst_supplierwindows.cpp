// The ways between the supplier windows, from the main window's buttons.
#include "ProgramFixture.h"
#include "core/report/PreviewWindow.h"
#include "core/windows/Tfrmmain.h"
#include "program/AppWindows.h"
#include "program/SupplierWindows.h"
#include "suppliers/report/SupplierReports.h"
#include "suppliers/windows/Tfrmtedarikcibul.h"
#include "suppliers/windows/Tfrmtedarikcidefteri.h"
#include "suppliers/windows/Tfrmtedarikciguncelle.h"
#include "support/Driver.h"

#include <QTest>
#include <QToolButton>

using namespace kv;
using kv::test::Driver;

namespace {

// Two suppliers whose keys tell the results apart: AKSU, key 3, comes first by name and has the
// only ledger row, while BORA, key 5, is the one a typed b finds.
struct Fixture : kv::test::ProgramFixture {
    Fixture()
    {
        db->exec(QStringLiteral(
                "INSERT INTO tbltedarikci (Kimlik, Adi, Sektoru) VALUES (3, 'AKSU', 'BOYA'), (5, 'BORA', 'CAM');"
                "INSERT INTO tbltedarikciislem (TedarikciKimlik, Tarih, Saat, Aciklama, Borc, Odeme) "
                "VALUES (3, '2026-12-01', '10:00:00', 'FATURA', 1000000, 0)"));
    }
    QToolButton* button(const char* name) { return windows.main().findChild<QToolButton*>(QString::fromLatin1(name)); }
    // A failing QVERIFY2 leaves only this function, not the test that called it, so the tests call
    // it as their last step.
    void check() { QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join('\n'))); }
};

} // namespace

class SupplierWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void bookButtonsOpenTheFinderOverTheBook();
    void recordAndListButtonsOpenTheirWindows();
    void noteWindowPicksThroughTheFinder();
};

void SupplierWindowsTest::bookButtonsOpenTheFinderOverTheBook()
{
    Fixture f;
    // The handler is registered anew for each button because it captures mode and bookShown, which
    // live for one pass only.
    for (const char* name : {"btn_tedarikcidefteri", "btn_hizli_tedarikcidefteri"}) {
        QString mode;
        bool bookShown = false;
        f.fake.modal.on(QStringLiteral("kv::Tfrmtedarikcibul"), [&](QDialog& d) {
            // Read inside the handler, while the finder is open: once click() returns, the finder
            // has been closed again. The cast holds because the handler is registered under this
            // class name.
            mode = static_cast<Tfrmtedarikcibul&>(d).display();
            bookShown = f.windows.suppliers().accountBook().isVisible();
            d.show();
            d.reject(); // closing hands over the first supplier: AKSU
            return d.result();
        });
        // click() does nothing on a disabled button, so this check tells a disabled button from
        // one that opens the wrong window.
        QVERIFY(f.button(name)->isEnabled());
        f.button(name)->click();
        QCOMPARE(mode, QStringLiteral("defter"));
        QVERIFY(bookShown);
        const SupplierLedger& ledger = f.windows.suppliers().accountBook().ledger();
        QCOMPARE(ledger.supplierKey(), qint64(3));
        QCOMPARE(ledger.entries().size(), size_t(1));
        // Left visible, the book would make bookShown true in the second pass even if the second
        // button had not opened it.
        f.windows.suppliers().accountBook().hide();
    }
    f.check();
}

void SupplierWindowsTest::recordAndListButtonsOpenTheirWindows()
{
    Fixture f;
    QStringList opened;
    for (const char* name :
         {"kv::Tfrmtedarikciekle", "kv::Tfrmtedarikciguncelle", "kv::Tfrmtddetaysecim", "kv::Tfrmgelenodemeler"})
        f.fake.modal.on(QString::fromLatin1(name), [&opened, name](QDialog&) {
            opened << QString::fromLatin1(name);
            return 0;
        });
    // Five buttons but four expected names: the last one must open none of the registered windows.
    for (const char* button : {"btn_tedarikciekle", "btn_tedarikciduzelt", "btn_alacaklitedarikciler",
                               "btn_vadeliborclar", "btn_tedarikcilistesi"})
        f.button(button)->click();
    // The order counts as well as the names. The extra parentheses keep the commas in the braces
    // from splitting the macro's arguments.
    QCOMPARE(opened, (QStringList {"kv::Tfrmtedarikciekle", "kv::Tfrmtedarikciguncelle", "kv::Tfrmtddetaysecim",
                                   "kv::Tfrmgelenodemeler"}));
    // The supplier list goes straight to its preview.
    QVERIFY(f.windows.suppliers().reports().preview().isVisible());
    f.check();
}

void SupplierWindowsTest::noteWindowPicksThroughTheFinder()
{
    Fixture f;
    // Keeps each key handed over, in order, so a second pick shows up as a second entry even when
    // the key is the same.
    struct Note : SupplierPickTarget {
        QList<qint64> picked;
        void supplierPicked(qint64 k) override { picked << k; }
    } note;
    f.fake.modal.on(QStringLiteral("kv::Tfrmtedarikcibul"), [&](QDialog& d) {
        d.show();
        // A finder that ignored the typed letter would hand over 3, the first supplier, instead of
        // 5.
        Driver(d).type(QStringLiteral("edt_adi"), QStringLiteral("b"));
        Driver(d).click(QStringLiteral("btn_sec"));
        return d.result();
    });
    f.windows.suppliers().pickForNote(note);
    QCOMPARE(note.picked, QList<qint64> {5});
    // Each opening sets the receiver again.
    f.windows.suppliers().pickForNote(note);
    QCOMPARE(note.picked, (QList<qint64> {5, 5}));
    // The same reject() that gives the account book its first supplier must add nothing here, so
    // the list stays at two keys.
    f.fake.modal.on(QStringLiteral("kv::Tfrmtedarikcibul"), [&](QDialog& d) {
        d.show();
        d.reject();
        return d.result();
    });
    f.windows.suppliers().pickForNote(note);
    QCOMPARE(note.picked.size(), 2); // closing chooses nothing for a note
    f.check();
}

// Q_OBJECT stands in a .cpp file here, so the generated moc code has to be included at the end,
// after the class.
QTEST_MAIN(SupplierWindowsTest)
#include "tst_supplierwindows.moc"
