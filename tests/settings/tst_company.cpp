/*
 * Drives the company details window and the report note window as a user would, by typing,
 * clicking and pressing keys, and compares what ends up in the database and the program folder.
 * Each test builds its own fixture and window, and queues the expected message boxes and picture
 * choices before the action that raises them. Stored values are read back through a connection
 * separate from the window's. A test that changes a row after the window was shown has to show it
 * anew, since that is when the window loads the row. Each test ends by checking that the fakes
 * recorded no problems.
 */
#include "SettingsFixture.h"
#include "base/settings/CompanyDetails.h"
#include "core/windows/Tfrmaciklamaayarla.h"
#include "core/windows/Tfrmfirmabilgileri.h"
#include "support/Driver.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace kv;
using kv::test::Driver;
using kv::test::SettingsFixture;

namespace {
const QString saveQuestion = QStringLiteral("Bu Bilgileri Kaydetmek İstediğinize Emin misiniz ?");
// The note window titles its save question "Kayıt Onay" instead, so this title serves the company
// window alone.
const QString saveTitle = QStringLiteral("Kayıt Onay İşlemi");
const QString noteSaveQuestion =
        QStringLiteral("İş Emri Raporunda yer alacak olan açıklama mesajını kaydetmek istiyor musunuz ?");
// The note window asks this in place of the save question when the box is empty or holds nothing
// but blanks.
const QString noteDeleteQuestion =
        QStringLiteral("İş Emri Raporunda yer alacak olan açıklama mesajını silinecek onaylıyor musunuz ?");

// A file that cannot be opened reads as empty, so two missing files would compare equal; the
// callers therefore also check that the files exist.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The order of construction matters: the base builds app and the fakes first, then the window
// takes app and the driver takes the window. Destruction runs the other way, so the window is gone
// before the folder and the fakes it works with.
struct Company : SettingsFixture {
    Tfrmfirmabilgileri w {app};
    Driver d {w};
    QTemporaryDir pictures; // where the user's pictures are, outside the program folder
    // Shown at once, so a row stored later by a test reaches the boxes only after a hide and show.
    Company() { w.show(); }

    // A null column comes back as an empty string here. Tests that must tell "nothing stored" from
    // "empty text stored" use firmValue() and isNull().
    QString firm(const char* column) const
    {
        return stored(QStringLiteral("tblfirma"), QLatin1String(column)).toString();
    }
    QVariant firmValue(const char* column) const { return stored(QStringLiteral("tblfirma"), QLatin1String(column)); }
    // displayText() keeps the mask's literals and shows unfilled places, so a stored "(532)1
    // 3-4567" is seen as "(532)1_3-4567".
    QString text(const char* name) const { return d.find<QLineEdit>(QLatin1String(name))->displayText(); }
    bool showsPicture() const { return !d.find<QLabel>(QStringLiteral("img_logo"))->pixmap().isNull(); }
    QStringList programPictures() const
    {
        // The pattern matches the logo in use as well as copies not saved yet, such as Logo_2.png.
        // Sorting by name gives the lists a fixed order to compare.
        return QDir(folder.path()).entryList({QStringLiteral("Logo*")}, QDir::Files, QDir::Name);
    }
    // The answer has to be queued before the key press, because F5 raises the question. Yes and No
    // both close the window, so a test that goes on must show it again.
    void saveAnswering(MsgAnswer answer)
    {
        fake.messages.expect(saveQuestion, saveTitle, MsgIcon::Information, answer);
        d.press(Qt::Key_F5);
    }
    QString problems() const { return fake.problems().join(QLatin1Char('\n')); }
};
} // namespace

class CompanyTest : public QObject {
    Q_OBJECT
private slots:
    void nameIsRequired_data();
    void nameIsRequired();
    void savesEveryBoxWithTheMasksLiterals();
    void partlyTypedMasksKeepTheirPlaces();
    void answeringNoClosesWithoutSaving();
    void logoIsWrittenOnlyByAConfirmedSave();
    void logoCopyNeverOverwritesAndReplacesTheOldOnSave();
    void logoChoiceErrors();
    void removingTheLogo();
    void missingLogoFileShowsNoPicture();
    void statusBarAndKeys();

    void noteDefaultTextIsSavedAsIs();
    void emptyNoteAsksToDelete_data();
    void emptyNoteAsksToDelete();
    void storedNoteIsShown();
};

// QTest runs nameIsRequired() once for each row. Three blanks must be refused just as no name is.
void CompanyTest::nameIsRequired_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
}

// Only the error is queued, not the save question: the name is checked before the user is asked
// anything. The refused save leaves the window open and puts the focus on the name box. Yetkili is
// filled in to show that no other box is written either.
void CompanyTest::nameIsRequired()
{
    QFETCH(QString, name);
    Company t;
    t.d.type(QStringLiteral("edt_adi"), name);
    t.d.type(QStringLiteral("edt_yetkili"), QStringLiteral("ALİ"));
    t.fake.messages.expect(QStringLiteral("Firma Adı Boş Geçilemez. Lütfen Doldurunuz...!"), QStringLiteral("Uyarı"),
                           MsgIcon::Error);
    t.d.click(QStringLiteral("btn_kaydet"));
    QVERIFY(t.w.isVisible());
    QCOMPARE(t.w.focusWidget()->objectName(), QStringLiteral("edt_adi"));
    QVERIFY(t.firmValue("Adi").isNull());
    QVERIFY(t.firmValue("Yetkili").isNull());
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

// Boxes are typed in lower case and bare digits, and the stored values show what the window makes
// of them. Names, tax office and address are raised by Turkish rules, i to İ and ı to I, so "ali
// işçi" gives "ALİ İŞÇİ" and "kadıköy" gives "KADIKÖY". Web and e-mail keep their case.
void CompanyTest::savesEveryBoxWithTheMasksLiterals()
{
    Company t;
    t.d.type(QStringLiteral("edt_adi"), QStringLiteral("öz usta oto"));
    t.d.type(QStringLiteral("edt_yetkili"), QStringLiteral("ali işçi"));
    t.d.type(QStringLiteral("mskedt_telefon"), QStringLiteral("5321234567"));
    t.d.type(QStringLiteral("edt_web"), QStringLiteral("www.ozusta.com"));
    t.d.type(QStringLiteral("edt_email"), QStringLiteral("ali@ozusta.com"));
    t.d.type(QStringLiteral("edt_vergino"), QStringLiteral("1234567890"));
    t.d.type(QStringLiteral("edt_vergidairesi"), QStringLiteral("kadıköy"));
    t.d.type(QStringLiteral("mskedt_iban"), QStringLiteral("tr330006100519786457841326"));
    t.d.type(QStringLiteral("mm_adres"), QStringLiteral("cadde 1"));
    t.saveAnswering(MsgAnswer::Yes);

    QVERIFY(!t.w.isVisible());
    QCOMPARE(t.firm("Adi"), QStringLiteral("ÖZ USTA OTO"));
    QCOMPARE(t.firm("Yetkili"), QStringLiteral("ALİ İŞÇİ"));
    // Literals are stored along with the digits: 5321234567 becomes (532)123-4567, and the 26
    // characters of the IBAN are split into six groups of four and a last one of two.
    QCOMPARE(t.firm("Telefon"), QStringLiteral("(532)123-4567"));
    QCOMPARE(t.firm("Web"), QStringLiteral("www.ozusta.com"));
    QCOMPARE(t.firm("Email"), QStringLiteral("ali@ozusta.com"));
    QCOMPARE(t.firm("VergiNo"), QStringLiteral("1234567890"));
    QCOMPARE(t.firm("VergiDairesi"), QStringLiteral("KADIKÖY"));
    QCOMPARE(t.firm("iban"), QStringLiteral("TR33 0006 1005 1978 6457 8413 26"));
    QCOMPARE(t.firm("Adres"), QStringLiteral("CADDE 1"));
    // No picture was chosen, so the save must leave the path null and not write an empty string.
    QVERIFY(t.firmValue("LogoYolu").isNull());

    // The save closed the window. Showing it again loads the row, and the stored literals must fit
    // back into the masks without being doubled or shifted.
    t.w.show();
    QCOMPARE(t.text("mskedt_telefon"), QStringLiteral("(532)123-4567"));
    QCOMPARE(t.text("mskedt_iban"), QStringLiteral("TR33 0006 1005 1978 6457 8413 26"));
    QCOMPARE(t.text("edt_adi"), QStringLiteral("ÖZ USTA OTO"));
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

// Five digits fill the first five of the ten places. The other five are stored as blanks, one
// before the dash and four after it, which gives "(532)12 -    ".
void CompanyTest::partlyTypedMasksKeepTheirPlaces()
{
    Company t;
    t.d.type(QStringLiteral("edt_adi"), QStringLiteral("FİRMA"));
    t.d.type(QStringLiteral("mskedt_telefon"), QStringLiteral("53212"));
    t.saveAnswering(MsgAnswer::Yes);
    QCOMPARE(t.firm("Telefon"), QStringLiteral("(532)12 -    "));
    QVERIFY(t.firmValue("iban").isNull()); // nothing typed, no bare literals

    // A gap in the middle must not pull later digits forward: 3 stays in the sixth place when the
    // number is loaded and when it is saved again.
    t.store(QStringLiteral("tblfirma"), QStringLiteral("Telefon"), QStringLiteral("(532)1 3-4567"));
    t.w.show();
    QCOMPARE(t.text("mskedt_telefon"), QStringLiteral("(532)1_3-4567"));
    t.saveAnswering(MsgAnswer::Yes);
    QCOMPARE(t.firm("Telefon"), QStringLiteral("(532)1 3-4567"));
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void CompanyTest::answeringNoClosesWithoutSaving()
{
    Company t;
    t.d.type(QStringLiteral("edt_adi"), QStringLiteral("FİRMA"));
    t.saveAnswering(MsgAnswer::No);
    QVERIFY(!t.w.isVisible());
    QVERIFY(t.firmValue("Adi").isNull());
    // The same window object is used again, so the typed name would still be there if showing did
    // not reload the row, whose name is null.
    t.w.show();
    QCOMPARE(t.text("edt_adi"), QString()); // the unsaved edit is gone
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

// The picture is copied into the program folder as soon as it is chosen, but LogoYolu changes only
// with a confirmed save. The three rounds end in No, Escape and Yes. After the first two the copy
// must be gone, or unused logos would pile up in the folder.
void CompanyTest::logoIsWrittenOnlyByAConfirmedSave()
{
    Company t;
    const QString chosen = SettingsFixture::writePicture(t.pictures.filePath(QStringLiteral("amblem.png")), Qt::blue);
    // Without a name F5 would stop at the required-name error and the save question would not
    // come. The hide and show below bring the name into its box.
    t.store(QStringLiteral("tblfirma"), QStringLiteral("Adi"), QStringLiteral("FİRMA"));
    t.w.hide();
    t.w.show();
    t.fake.dialogs.pictureAnswers.push_back(chosen);
    t.d.click(QStringLiteral("btn_gozat"));
    QVERIFY(t.showsPicture());
    QCOMPARE(t.programPictures(), QStringList {QStringLiteral("Logo.png")});
    t.saveAnswering(MsgAnswer::No);
    QVERIFY(t.firmValue("LogoYolu").isNull());
    QCOMPARE(t.programPictures(), QStringList()); // the unsaved copy went

    t.w.show();
    QVERIFY(!t.showsPicture());
    t.fake.dialogs.pictureAnswers.push_back(chosen);
    t.d.click(QStringLiteral("btn_gozat"));
    // Escape closes without asking, so no question is queued, and it must drop the copy just as No
    // does.
    t.d.press(Qt::Key_Escape);
    QVERIFY(t.firmValue("LogoYolu").isNull());
    QCOMPARE(t.programPictures(), QStringList());

    t.w.show();
    t.fake.dialogs.pictureAnswers.push_back(chosen);
    t.d.click(QStringLiteral("btn_gozat"));
    t.saveAnswering(MsgAnswer::Yes);
    const QString logo = t.folder.file(QStringLiteral("Logo.png"));
    QCOMPARE(t.firm("LogoYolu"), logo);
    // The user's own file is copied byte for byte, not moved: it has to be there after the save as
    // well.
    QCOMPARE(contents(logo), contents(chosen));
    QVERIFY(QFile::exists(chosen));
    t.w.show();
    QVERIFY(t.showsPicture());
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

// With Logo.png in use, the new picture goes to Logo_2.png and the old file stays as it is until
// the save. Overwriting it at once would lose the old logo for a user who then answers No. The
// confirmed save points LogoYolu to the copy and removes Logo.png.
void CompanyTest::logoCopyNeverOverwritesAndReplacesTheOldOnSave()
{
    Company t;
    const QString inUse = SettingsFixture::writePicture(t.folder.file(QStringLiteral("Logo.png")), Qt::red);
    const QByteArray inUseBytes = contents(inUse);
    t.store(QStringLiteral("tblfirma"), QStringLiteral("Adi"), QStringLiteral("FİRMA"));
    t.store(QStringLiteral("tblfirma"), QStringLiteral("LogoYolu"), inUse);
    t.w.hide();
    t.w.show();
    QVERIFY(t.showsPicture());
    // Green against the red in use gives the two files different bytes, so contents() can tell a
    // kept logo from an overwritten one.
    const QString chosen = SettingsFixture::writePicture(t.pictures.filePath(QStringLiteral("yeni.png")), Qt::green);
    t.fake.dialogs.pictureAnswers.push_back(chosen);
    // A click on the picture changes it as "Gözat" does.
    QTest::mouseClick(t.d.find(QStringLiteral("img_logo")), Qt::LeftButton);
    QCOMPARE(t.fake.dialogs.asked.size(), 1);
    QCOMPARE(t.programPictures(), (QStringList {QStringLiteral("Logo.png"), QStringLiteral("Logo_2.png")}));
    QCOMPARE(contents(inUse), inUseBytes);
    t.saveAnswering(MsgAnswer::Yes);
    const QString fresh = t.folder.file(QStringLiteral("Logo_2.png"));
    QCOMPARE(t.firm("LogoYolu"), fresh);
    QCOMPARE(contents(fresh), contents(chosen));
    QCOMPARE(t.programPictures(), QStringList {QStringLiteral("Logo_2.png")}); // the old logo went
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

// Three choices that must change nothing: a cancelled dialog, a path with no file behind it, and a
// .png file that holds plain text. The last shows that the content decides and not the extension.
void CompanyTest::logoChoiceErrors()
{
    Company t;
    t.d.click(QStringLiteral("btn_gozat")); // cancelled: nothing happens
    t.fake.dialogs.pictureAnswers.push_back(t.pictures.filePath(QStringLiteral("yok.png")));
    t.fake.messages.expect(QStringLiteral("Dosya bulunamadı."), QStringLiteral("Hata"), MsgIcon::Error);
    t.d.click(QStringLiteral("btn_gozat"));
    QFile notPicture(t.pictures.filePath(QStringLiteral("belge.png")));
    QVERIFY(notPicture.open(QIODevice::WriteOnly));
    notPicture.write("metin");
    // Closed before the click, so that the buffered text is on disk when the window examines the
    // file.
    notPicture.close();
    t.fake.dialogs.pictureAnswers.push_back(notPicture.fileName());
    t.fake.messages.expect(QStringLiteral("Seçilen dosya bir resim değil."), QStringLiteral("Hata"), MsgIcon::Error);
    t.d.click(QStringLiteral("btn_gozat"));
    QVERIFY(!t.showsPicture());
    QCOMPARE(t.programPictures(), QStringList());
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

// Removing takes effect at once and needs no save, nor a company name, which is not stored here.
// Yes deletes the file, sets LogoYolu to null and clears the picture while the window stays open.
// No leaves file and path alone.
void CompanyTest::removingTheLogo()
{
    Company t;
    const QString inUse = SettingsFixture::writePicture(t.folder.file(QStringLiteral("Logo.jpg")), Qt::red);
    t.store(QStringLiteral("tblfirma"), QStringLiteral("LogoYolu"), inUse);
    t.w.hide();
    t.w.show();
    auto* remove = t.d.find<QAction>(QStringLiteral("mn_logosil"));
    QCOMPARE(remove->text(), QStringLiteral("Logo Sil"));
    const QString question = QStringLiteral("Logo Silinecek onaylıyor musunuz ?");
    t.fake.messages.expect(question, QStringLiteral("Silme Onay"), MsgIcon::Information, MsgAnswer::No);
    remove->trigger();
    QVERIFY(QFile::exists(inUse));
    QCOMPARE(t.firm("LogoYolu"), inUse);
    t.fake.messages.expect(question, QStringLiteral("Silme Onay"), MsgIcon::Information, MsgAnswer::Yes);
    remove->trigger();
    // The question came up twice, both times with No as its default, so an unthinking Enter keeps
    // the logo.
    QCOMPARE(t.fake.messages.defaultsOf(question), (QList<MsgAnswer> {MsgAnswer::No, MsgAnswer::No}));
    QVERIFY(!QFile::exists(inUse));
    QVERIFY(t.firmValue("LogoYolu").isNull());
    QVERIFY(!t.showsPicture());
    QVERIFY(t.w.isVisible());
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void CompanyTest::missingLogoFileShowsNoPicture()
{
    Company t;
    // The path is stored but the file is not created, as if someone had deleted it by hand. The
    // window must open without a picture and without a message.
    t.store(QStringLiteral("tblfirma"), QStringLiteral("LogoYolu"), t.folder.file(QStringLiteral("Logo.png")));
    t.w.hide();
    t.w.show();
    QVERIFY(!t.showsPicture());
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void CompanyTest::statusBarAndKeys()
{
    Company t;
    QStringList hints;
    for (QLabel* label : t.w.findChildren<QLabel*>(QStringLiteral("lbl_ipucu"))) hints << label->text();
    QCOMPARE(hints, (QStringList {QStringLiteral("Kaydet-F5"), QStringLiteral("Kapat-ESC")}));
    QCOMPARE(t.d.find<QLabel>(QStringLiteral("lbl_tarih"))->text(), QStringLiteral("16.12.2026"));
    QCOMPARE(t.d.find<QLabel>(QStringLiteral("lbl_saat"))->text(), QStringLiteral("10:00:00"));
    // The label follows the fake clock, so 2000 milliseconds move it by two seconds without any
    // waiting.
    t.fake.clock.advance(2000);
    QCOMPARE(t.d.find<QLabel>(QStringLiteral("lbl_saat"))->text(), QStringLiteral("10:00:02"));

    // Return and Down go to the next box and Up goes back, so the focus runs from edt_adi to
    // edt_yetkili, mskedt_telefon and edt_yetkili again.
    t.d.press(Qt::Key_Return, QStringLiteral("edt_adi"));
    QCOMPARE(t.w.focusWidget()->objectName(), QStringLiteral("edt_yetkili"));
    t.d.press(Qt::Key_Down);
    QCOMPARE(t.w.focusWidget()->objectName(), QStringLiteral("mskedt_telefon"));
    t.d.press(Qt::Key_Up);
    QCOMPARE(t.w.focusWidget()->objectName(), QStringLiteral("edt_yetkili"));
    t.d.press(Qt::Key_Escape);
    QVERIFY(!t.w.isVisible());
    // Closing must stop the timer behind the clock label; otherwise a hidden window would go on
    // ticking.
    QCOMPARE(t.fake.clock.activeTimers(), 0);
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

// With nothing stored, the box opens with the built-in text. Answering No must leave the column
// null, so the built-in text does not count as a stored note until a Yes writes it, line breaks
// included.
void CompanyTest::noteDefaultTextIsSavedAsIs()
{
    SettingsFixture f;
    Tfrmaciklamaayarla w(f.app);
    Driver d(w);
    w.show();
    const QString expected = QStringLiteral(
            "1. Servis tarafından mamullere/ürünlere verilecek azami tamir süresi;20 iş gününü geçmemelidir.(Servis "
            "teslim teslim \nfişinde veya servis fişinde belirtilmeli) \n2. Hizmet süresi ve bu sürenin bitiminden "
            "itibaren 90 (doksan) takvim günü içerisinde mamulün/ürünün alınmadığı \ntakdirde servis sorumlu "
            "tutulamaz.\n3. Aracın kullanım kılavuzlarında yer alan hususlara aykırı kullanılması hariç, aynı arızanın "
            "1 yıl içerisinde tekrarı \nhâlinde servis ücreti alınmaz.");
    QCOMPARE(d.find<QPlainTextEdit>(QStringLiteral("mm_aciklama"))->toPlainText(), expected);
    QCOMPARE(w.windowTitle(), QStringLiteral("Rapor Açıklama Ayarla"));
    f.fake.messages.expect(noteSaveQuestion, QStringLiteral("Kayıt Onay"), MsgIcon::Information, MsgAnswer::No);
    d.click(QStringLiteral("btn_kaydet"));
    QVERIFY(f.stored(QStringLiteral("tblayar"), QStringLiteral("isEmriAltBaslik")).isNull());
    f.fake.messages.expect(noteSaveQuestion, QStringLiteral("Kayıt Onay"), MsgIcon::Information, MsgAnswer::Yes);
    d.click(QStringLiteral("btn_kaydet"));
    QCOMPARE(f.stored(QStringLiteral("tblayar"), QStringLiteral("isEmriAltBaslik")).toString(), expected);
    QVERIFY(w.isVisible()); // stays open after saving
    d.click(QStringLiteral("btn_kapat"));
    QVERIFY(!w.isVisible());
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.fake.problems().join('\n')));
}

void CompanyTest::emptyNoteAsksToDelete_data()
{
    QTest::addColumn<QString>("left");
    QTest::newRow("empty") << QString();
    // Two blanks, a line break and a blank: not an empty string, yet it has to count as an empty
    // note.
    QTest::newRow("blank lines") << QStringLiteral("  \n ");
}

// Saving an empty box means deleting the note. No keeps the stored text, and Yes sets the column
// to null instead of storing the blanks.
void CompanyTest::emptyNoteAsksToDelete()
{
    QFETCH(QString, left);
    SettingsFixture f;
    f.store(QStringLiteral("tblayar"), QStringLiteral("isEmriAltBaslik"), QStringLiteral("ESKİ NOT"));
    Tfrmaciklamaayarla w(f.app);
    Driver d(w);
    w.show();
    d.find<QPlainTextEdit>(QStringLiteral("mm_aciklama"))->setPlainText(left);
    f.fake.messages.expect(noteDeleteQuestion, QStringLiteral("Kayıt Onay"), MsgIcon::Information, MsgAnswer::No);
    d.click(QStringLiteral("btn_kaydet"));
    QCOMPARE(f.stored(QStringLiteral("tblayar"), QStringLiteral("isEmriAltBaslik")).toString(),
             QStringLiteral("ESKİ NOT"));
    f.fake.messages.expect(noteDeleteQuestion, QStringLiteral("Kayıt Onay"), MsgIcon::Information, MsgAnswer::Yes);
    d.click(QStringLiteral("btn_kaydet"));
    QVERIFY(f.stored(QStringLiteral("tblayar"), QStringLiteral("isEmriAltBaslik")).isNull());
    QCOMPARE(f.fake.messages.defaultsOf(noteDeleteQuestion), (QList<MsgAnswer> {MsgAnswer::No, MsgAnswer::No}));
    QVERIFY(w.isVisible());
    // With no stored note the box keeps what it holds.
    w.hide();
    w.show();
    // The built-in text must not come back into a window whose note was just deleted; the row with
    // blanks shows that even they are left in place.
    QCOMPARE(d.find<QPlainTextEdit>(QStringLiteral("mm_aciklama"))->toPlainText(), left);
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.fake.problems().join('\n')));
}

// A stored note takes the place of the built-in text. Escape drops an edit without asking, and the
// next show reads the column again, so YENİ, stored while the window was closed, must win over the
// DEĞİŞTİ still in the box.
void CompanyTest::storedNoteIsShown()
{
    SettingsFixture f;
    f.store(QStringLiteral("tblayar"), QStringLiteral("isEmriAltBaslik"), QStringLiteral("SATIR 1\nSATIR 2"));
    Tfrmaciklamaayarla w(f.app);
    Driver d(w);
    w.show();
    auto* box = d.find<QPlainTextEdit>(QStringLiteral("mm_aciklama"));
    QCOMPARE(box->toPlainText(), QStringLiteral("SATIR 1\nSATIR 2"));
    box->setPlainText(QStringLiteral("DEĞİŞTİ"));
    d.press(Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    f.store(QStringLiteral("tblayar"), QStringLiteral("isEmriAltBaslik"), QStringLiteral("YENİ"));
    w.show();
    QCOMPARE(box->toPlainText(), QStringLiteral("YENİ"));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.fake.problems().join('\n')));
}

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(CompanyTest)
#include "tst_company.moc"
