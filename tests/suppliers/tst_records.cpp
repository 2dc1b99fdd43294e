/*
 * Drives the windows that add, find, change and delete suppliers by keys and clicks, then compares
 * the boxes with the rows in the table. The finder runs through the fake modal presenter, where a
 * callback plays the user until the dialog closes. What closing hands over depends on the finder's
 * mode and on the receiver set for that mode. Message boxes are queued with their answers before
 * the action that raises them, in the order in which they appear.
 */
#include "SupplierFixture.h"
#include "base/db/LikePattern.h"
#include "suppliers/windows/Tfrmtedarikcibul.h"
#include "suppliers/windows/Tfrmtedarikciekle.h"
#include "suppliers/windows/Tfrmtedarikciguncelle.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace kv;
using kv::test::Driver;
using kv::test::SupplierFixture;
using kv::test::SupplierPicks;

namespace {

// The add window and the change window refuse an empty name with the same text.
const QString emptyName = QStringLiteral("Tedarikçi Adı Boş Geçilemez. Lütfen Doldurunuz...!");
// The phone mask without digits. A phone box left untouched is stored in this form, not as an
// empty string.
const QString emptyPhone = QStringLiteral("(   )   -    ");

// Holds the one finder that the tests open directly and also pass to the change window, so a
// receiver set on it applies in both uses.
struct Records : SupplierFixture {
    Tfrmtedarikcibul finder {app};
    SupplierPicks picks;

    QString column(qint64 kimlik, const QString& name) const
    {
        // Reads the table itself, so a test sees what was saved and not what a window still shows.
        return value(QStringLiteral("SELECT %1 FROM tbltedarikci WHERE Kimlik = %2").arg(name).arg(kimlik));
    }
    QStringList listed() const
    {
        QStringList out;
        // search() is not const, hence the cast. It is valid because every Records in these tests
        // is created non-const.
        for (const SupplierLine& l : const_cast<Tfrmtedarikcibul&>(finder).search().lines()) out << l.adi;
        return out;
    }
    // The finder shown by its opener, as the modal presenter does.
    void open(const QString& mode, const std::function<void(Driver&)>& user)
    {
        // The mode is set before the dialog runs, because it decides what closing hands over.
        finder.setDisplay(mode);
        // The callback is captured by value, so the stored handler does not depend on the argument
        // of open().
        fake.modal.on(QStringLiteral("Tfrmtedarikcibul"), [this, user](QDialog& dialog) {
            dialog.show();
            Driver d(dialog);
            user(d);
            // A callback that pressed "Seç" may have closed the dialog already. Rejecting only a
            // visible one keeps it to a single closing, which the count of handovers relies on.
            if (dialog.isVisible()) dialog.reject(); // the close box
            return dialog.result();
        });
        // Runs the handler registered above under the finder's class name.
        fake.platform().modal.exec(finder);
    }
};

} // namespace

class RecordsTest : public QObject {
    Q_OBJECT
private slots:
    void addStoresTypedTextAndEmptiesTheBoxes();
    void nameIsTheOnlyRequiredField();
    void finderSearchesOneBoxAtATime();
    void finderBoxesTakeASearchNotAWallOfWildcards();
    void finderHandsOverByMode();
    void changeWindowSavesAfterAsking();
    void deletingAsksAboutEntriesAndMovesToTheNextSupplier();
};

void RecordsTest::addStoresTypedTextAndEmptiesTheBoxes()
{
    Records f;
    Tfrmtedarikciekle window(f.app);
    window.show();
    Driver d(window);
    d.type(QStringLiteral("edt_adi"), QStringLiteral("ışık"));
    d.type(QStringLiteral("edt_email"), QStringLiteral("şükrü.ö"));
    d.type(QStringLiteral("mskedt_cep"), QStringLiteral("5321234567"));
    d.type(QStringLiteral("mm_adres"), QStringLiteral("moda"));
    d.press(Qt::Key_Return, QStringLiteral("mm_adres")); // moves on, never a line break
    // F5 saves, as save() does in the other tests.
    d.press(Qt::Key_F5);
    QCOMPARE(f.count(QStringLiteral("tbltedarikci")), 1);
    // The highest key belongs to the row just added.
    const qint64 k = f.db->scalar(QStringLiteral("SELECT max(Kimlik) FROM tbltedarikci")).toLongLong();
    QCOMPARE(f.column(k, QStringLiteral("Adi")), QStringLiteral("IŞIK"));
    // The email is not put in capitals; ş and ü turn into plain letters here, while ö stays.
    QCOMPARE(f.column(k, QStringLiteral("Email")), QStringLiteral("sukru.ö"));
    // The ten digits fall into the mask: 532, 123 and 4567.
    QCOMPARE(f.column(k, QStringLiteral("Cep")), QStringLiteral("(532)123-4567"));
    QCOMPARE(f.column(k, QStringLiteral("Adres")), QStringLiteral("MODA"));
    QCOMPARE(f.column(k, QStringLiteral("Telefon")), emptyPhone);
    QCOMPARE(f.column(k, QStringLiteral("Fax")), emptyPhone);
    QCOMPARE(f.column(k, QStringLiteral("Sektoru")), QString());
    // A new supplier starts unmarked; the ledger sets this to 1 when it first computes the
    // balances.
    QCOMPARE(f.column(k, QStringLiteral("YuruyenBakiyeHesapla")), QStringLiteral("0"));
    // Emptied for the next supplier, the focus back on the name.
    QVERIFY(d.find<QLineEdit>(QStringLiteral("edt_adi"))->text().isEmpty());
    QVERIFY(d.find<QPlainTextEdit>(QStringLiteral("mm_adres"))->toPlainText().isEmpty());
    QCOMPARE(d.focusedName(), QStringLiteral("edt_adi"));
    f.check();
}

void RecordsTest::nameIsTheOnlyRequiredField()
{
    Records f;
    Tfrmtedarikciekle add(f.app);
    add.show();
    // Queued before save(), which must show it and store nothing.
    f.fake.messages.expect(emptyName, QStringLiteral("Uyarı"), MsgIcon::Error);
    add.save();
    QCOMPARE(f.count(QStringLiteral("tbltedarikci")), 0);
    // Two spaces pass the check and are stored as typed, without trimming.
    Driver(add).type(QStringLiteral("edt_adi"), QStringLiteral("  ")); // blanks are content
    add.save();
    QCOMPARE(f.count(QStringLiteral("tbltedarikci"), QStringLiteral("Adi = '  '")), 1);

    // The change window refuses an empty name before anything else.
    Tfrmtedarikciguncelle change(f.app, f.finder);
    change.show();
    // No supplier has been handed over either, yet only this message is expected: the name is
    // checked before the choice.
    f.fake.messages.expect(emptyName, QStringLiteral("Uyarı"), MsgIcon::Error);
    change.save();
    f.check();
}

void RecordsTest::finderSearchesOneBoxAtATime()
{
    Records f;
    f.addSupplier(QStringLiteral("ZEYTİN A.Ş."), QStringLiteral("GIDA"));
    f.addSupplier(QStringLiteral("ÇELİK METAL"), QStringLiteral("METAL"));
    f.addSupplier(QStringLiteral("CAM 100%"), QStringLiteral("CAM"));
    f.addSupplier(QStringLiteral("CAM_X"), QStringLiteral("CAM"));
    // No receiver is set for this mode, so closing the finder hands nothing on.
    f.open(QStringLiteral("yok"), [&](Driver& d) {
        // An empty name box lists everyone in Turkish order, with Ç after C.
        QCOMPARE(f.listed(), (QStringList {"CAM 100%", "CAM_X", "ÇELİK METAL", "ZEYTİN A.Ş."}));
        // A small ç finds the capital Ç but not the two names with a plain C.
        d.type(QStringLiteral("edt_adi"), QStringLiteral("ç"));
        QCOMPARE(f.listed(), QStringList {"ÇELİK METAL"});
        d.press(Qt::Key_Backspace);
        QCOMPARE(f.listed(), (QStringList {"CAM 100%", "CAM_X", "ÇELİK METAL", "ZEYTİN A.Ş."}));
        d.type(QStringLiteral("edt_adi"), QStringLiteral("cam_")); // "_" is no wildcard
        QCOMPARE(f.listed(), QStringList {"CAM_X"});
        // The sector box ignores the name box; its empty box lists all in table order.
        d.type(QStringLiteral("edt_sektoru"), QStringLiteral("c"));
        // The name box still holds "cam_", which alone would leave only CAM_X; CAM 100% shows that
        // the sector box searches by itself.
        QCOMPARE(f.listed(), (QStringList {"CAM 100%", "CAM_X"}));
        d.press(Qt::Key_Backspace);
        QCOMPARE(f.listed(), (QStringList {"ZEYTİN A.Ş.", "ÇELİK METAL", "CAM 100%", "CAM_X"}));
    });
    f.check();
}

void RecordsTest::finderBoxesTakeASearchNotAWallOfWildcards()
{
    Records f;
    f.addSupplier(QStringLiteral("CAM 100%"), QStringLiteral("CAM"));
    f.open(QStringLiteral("yok"), [&](Driver& d) {
        for (const char* name : {"edt_adi", "edt_sektoru", "edt_kisiadi", "edt_kisisoyadi"}) {
            auto* box = d.find<QLineEdit>(QLatin1String(name));
            // setText() puts the text in at once, without 30000 key presses.
            box->setText(QString(30000, QLatin1Char('%'))); // as pasted
            // The box keeps only as much as the search limit allows.
            QCOMPARE(box->text().size(), db::searchTextLimit);
            // Read as wildcards, the signs would match CAM 100%; read as plain text, they match
            // nothing.
            QCOMPARE(f.listed(), QStringList {});
            box->clear();
        }
    });
    f.check(); // and no error box
}

void RecordsTest::finderHandsOverByMode()
{
    Records f;
    const qint64 a = f.addSupplier(QStringLiteral("AKSU"));
    const qint64 b = f.addSupplier(QStringLiteral("BORA"));
    // A receiver belongs to a mode name; this one hears only of closings in "defter" mode.
    f.finder.setTarget(QStringLiteral("defter"), &f.picks);
    // Closing at once hands over the first supplier of the list.
    f.open(QStringLiteral("defter"), [](Driver&) {});
    // Nothing was selected, so the first name in the list, AKSU, is handed over even by the close
    // box.
    QCOMPARE(f.picks.picked, QList<qint64> {a});
    f.open(QStringLiteral("defter"), [&](Driver& d) {
        // Narrows the list to BORA, which "Seç" then takes as the current row.
        d.type(QStringLiteral("edt_adi"), QStringLiteral("b"));
        d.click(QStringLiteral("btn_sec"));
    });
    QCOMPARE(f.picks.picked, (QList<qint64> {a, b})); // once per closing

    // "senet" without a receiver: "Seç" leaves the finder open, closing hands nothing.
    SupplierPicks notes;
    f.open(QStringLiteral("senet"), [&](Driver& d) {
        d.click(QStringLiteral("btn_sec"));
        // Checked while the dialog is still running; open() closes it afterwards.
        QVERIFY(f.finder.isVisible());
    });
    // With the note window's receiver: "Seç" hands over; the close box does not.
    f.finder.setTarget(QStringLiteral("senet"), &notes);
    f.open(QStringLiteral("senet"), [](Driver&) {});
    // Unlike "defter", this mode does not hand over the first row when it is merely closed.
    QVERIFY(notes.picked.isEmpty());
    f.open(QStringLiteral("senet"), [](Driver& d) { d.click(QStringLiteral("btn_sec")); });
    // AKSU leads the list again, so the "b" typed in an earlier opening no longer narrows it.
    QCOMPARE(notes.picked, QList<qint64> {a});

    // An empty list hands over no supplier.
    f.open(QStringLiteral("defter"), [](Driver& d) { d.type(QStringLiteral("edt_adi"), QStringLiteral("x")); });
    // Key 0 tells the receiver that there is no supplier, as the ledger's choose(0) expects.
    QCOMPARE(f.picks.picked.last(), qint64(0));
    // Three closings in "defter" mode gave three handovers; those in "senet" mode did not reach
    // this receiver.
    QCOMPARE(f.picks.picked.size(), 3);
    f.check();
}

void RecordsTest::changeWindowSavesAfterAsking()
{
    Records f;
    const qint64 k = f.addSupplier(QStringLiteral("AKSU"), QStringLiteral("BOYA"));
    Tfrmtedarikciguncelle window(f.app, f.finder);
    window.show();
    Driver d(window);
    f.fake.messages.expect(QStringLiteral("Önce \"Tedarikçi Bul\" butonuna tıklayarak bir tedarikçi seçiniz."),
                           QStringLiteral("Tedarikçi Seç"), MsgIcon::Information);
    // With a name in the box the empty-name check passes, so the message about choosing a supplier
    // comes up.
    d.type(QStringLiteral("edt_adi"), QStringLiteral("x"));
    window.save(); // nothing handed over yet: no row is touched
    QCOMPARE(f.column(k, QStringLiteral("Adi")), QStringLiteral("AKSU"));

    // The user closes the finder at once. The change window still receives the first supplier of
    // the list.
    f.fake.modal.on(QStringLiteral("Tfrmtedarikcibul"), [](QDialog& dialog) {
        dialog.show();
        dialog.reject();
        return dialog.result();
    });
    d.click(QStringLiteral("spbtn_tedarikcibul"));
    QCOMPARE(window.chosen(), k);
    QCOMPARE(d.find<QLineEdit>(QStringLiteral("edt_sektoru"))->text(), QStringLiteral("BOYA"));
    // Typed behind the loaded text, so the box now reads "BOYA ve vernik".
    d.type(QStringLiteral("edt_sektoru"), QStringLiteral(" ve vernik"));
    f.fake.messages.expect(QStringLiteral("Bu Bilgileri Kaydetmek İstediğinize Emin misiniz ?"),
                           QStringLiteral("Kayıt Onay İşlemi"), MsgIcon::Information, MsgAnswer::No);
    window.save();
    // After a No the table keeps the old sector, while the box keeps the edit for the next try.
    QCOMPARE(f.column(k, QStringLiteral("Sektoru")), QStringLiteral("BOYA"));
    f.fake.messages.expect(QStringLiteral("Bu Bilgileri Kaydetmek İstediğinize Emin misiniz ?"),
                           QStringLiteral("Kayıt Onay İşlemi"), MsgIcon::Information, MsgAnswer::Yes);
    d.press(Qt::Key_F5);
    // Saved in Turkish capitals, so the i of "vernik" becomes İ.
    QCOMPARE(f.column(k, QStringLiteral("Sektoru")), QStringLiteral("BOYA VE VERNİK"));
    QCOMPARE(f.column(k, QStringLiteral("Telefon")), emptyPhone);
    f.check();
}

void RecordsTest::deletingAsksAboutEntriesAndMovesToTheNextSupplier()
{
    Records f;
    const qint64 a = f.addSupplier(QStringLiteral("AKSU"));
    const qint64 b = f.addSupplier(QStringLiteral("BORA"));
    // These two entries give the number in the second question and must disappear together with
    // the supplier.
    f.addEntry(a, QStringLiteral("2026-01-01"), QStringLiteral("09:00:00"), 100, 0);
    f.addEntry(a, QStringLiteral("2026-01-02"), QStringLiteral("09:00:00"), 0, 40);
    Tfrmtedarikciguncelle window(f.app, f.finder);
    window.show();
    // Set by hand because the test opens the finder itself and not through the window's own
    // button.
    f.finder.setTarget(QStringLiteral("duzelt"), &window);
    f.open(QStringLiteral("duzelt"), [](Driver&) {});
    QCOMPARE(window.chosen(), a);

    const QString sure = QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?");
    const QString entries = QStringLiteral("Bu tedarikçinin 2 adet hesap hareketi var. Tedarikçi silinirse hesap "
                                           "hareketleri de silinecek. Devam Etmek İstiyor musunuz ?");
    f.fake.messages.expect(sure, QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::Yes);
    // The second question follows only after a Yes to the first. Its No must leave both tables
    // untouched.
    f.fake.messages.expect(entries, QStringLiteral("Silme Onay İşlemi"), MsgIcon::Warning, MsgAnswer::No);
    window.remove();
    QCOMPARE(f.count(QStringLiteral("tbltedarikci")), 2);
    QCOMPARE(f.count(QStringLiteral("tbltedarikciislem")), 2);

    f.fake.messages.expect(sure, QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::Yes);
    f.fake.messages.expect(entries, QStringLiteral("Silme Onay İşlemi"), MsgIcon::Warning, MsgAnswer::Yes);
    window.remove();
    QCOMPARE(f.count(QStringLiteral("tbltedarikci")), 1);
    // Both entries belonged to the deleted supplier, so none may remain.
    QCOMPARE(f.count(QStringLiteral("tbltedarikciislem")), 0);
    // The boxes show the next supplier of the list, and "Kaydet" now changes that one.
    QCOMPARE(window.chosen(), b);
    Driver d(window);
    QCOMPARE(d.find<QLineEdit>(QStringLiteral("edt_adi"))->text(), QStringLiteral("BORA"));
    d.type(QStringLiteral("edt_kisiadi"), QStringLiteral("ali"));
    f.fake.messages.expect(QStringLiteral("Bu Bilgileri Kaydetmek İstediğinize Emin misiniz ?"),
                           QStringLiteral("Kayıt Onay İşlemi"), MsgIcon::Information, MsgAnswer::Yes);
    window.save();
    QCOMPARE(f.column(b, QStringLiteral("KisiAdi")), QStringLiteral("ALİ"));

    // The last one deleted (no entries, no second question): the boxes are emptied.
    f.fake.messages.expect(sure, QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::Yes);
    window.remove();
    // No supplier is left to move on to, and key 0 stands for none.
    QCOMPARE(window.chosen(), qint64(0));
    QVERIFY(d.find<QLineEdit>(QStringLiteral("edt_adi"))->text().isEmpty());
    f.check();
}

QTEST_MAIN(RecordsTest)
#include "tst_records.moc"
