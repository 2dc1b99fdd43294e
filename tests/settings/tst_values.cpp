/*
 * Checks the parts beneath the settings windows without opening any window. The database tests
 * save a group of values through AppSettings or CompanyStore, load it again and look at single
 * columns where NULL, zero and empty text must be told apart. The masked text tests turn what an
 * input mask displays into what is stored, and back. The logo tests follow a picture from
 * choose(), which puts a waiting copy in the program folder, to commit() or discard(), which
 * settles whether that copy stays.
 */
#include "SettingsFixture.h"
#include "base/settings/AppSettings.h"
#include "base/settings/CompanyDetails.h"
#include "base/settings/LogoFile.h"
#include "base/settings/MaskedText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kv;
using kv::test::SettingsFixture;

namespace {
// What each mask displays before anything is typed. An underscore is a free place; the other
// characters belong to the mask.
const QString phoneEmpty = QStringLiteral("(___)___-____");
const QString ibanEmpty = QStringLiteral("____ ____ ____ ____ ____ ____ __");

// A file that cannot be opened gives an empty array, the same as a file with nothing in it.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class ValuesTest : public QObject {
    Q_OBJECT
private slots:
    void settingsGroupsRoundTrip();
    void thresholdDefaultsToFive();
    void companyDetailsRoundTrip();
    void maskedText_data();
    void maskedText();
    void logoChoiceRejectsWhatIsNoPicture();
    void logoCopyNeverOverwrites();
    void logoSavedReplacesTheOldOne();
    void logoNotSavedIsRemoved();
};

void ValuesTest::settingsGroupsRoundTrip()
{
    SettingsFixture f;
    AppSettings settings(*f.db);
    const ReminderSettings reminders {true, false, true, false, true, true, 12};
    settings.saveReminders(reminders);
    // Reads through a database opened anew from the folder, so the values must really have been
    // written and not just be remembered by the first connection.
    QCOMPARE(AppSettings(*f.folder.open()).reminders(), reminders);
    QCOMPARE(f.stored(QStringLiteral("tblayar"), QStringLiteral("GBakim")).toInt(), 1);

    settings.saveCash({true, true});
    // Changes the first flag alone: true, true becomes false, true.
    settings.saveAutoIncome(false);
    QCOMPARE(settings.cash(), (CashSettings {false, true}));

    const BackupSettings backup {true, QStringLiteral("/yedekler/günlük"), true};
    settings.saveBackup(backup);
    QCOMPARE(settings.backup(), backup);
    settings.saveBackup({false, QString(), false});
    // An empty path is stored as NULL, not as empty text.
    QVERIFY(f.stored(QStringLiteral("tblayar"), QStringLiteral("OtoYedekYolu")).isNull());

    // The line break and the space at the end must both survive, so the note may not be trimmed.
    settings.saveWorkOrderNote(QStringLiteral("Satır 1\nSatır 2 "));
    QCOMPARE(settings.workOrderNote(), QStringLiteral("Satır 1\nSatır 2 "));
    settings.saveWorkOrderNote(QString());
    QVERIFY(f.stored(QStringLiteral("tblayar"), QStringLiteral("isEmriAltBaslik")).isNull());
}

// A new row and a NULL column both mean 5, but a stored 0 is a real choice and stays 0. Reading
// the column straight as a number would turn NULL into 0 and lose that difference.
void ValuesTest::thresholdDefaultsToFive()
{
    SettingsFixture f;
    QCOMPARE(AppSettings(*f.db).reminders().gmiktar, 5);
    f.store(QStringLiteral("tblayar"), QStringLiteral("Gmiktar"), QVariant());
    QCOMPARE(AppSettings(*f.db).reminders().gmiktar, 5);
    f.store(QStringLiteral("tblayar"), QStringLiteral("Gmiktar"), 0);
    QCOMPARE(AppSettings(*f.db).reminders().gmiktar, 0);
}

void ValuesTest::companyDetailsRoundTrip()
{
    SettingsFixture f;
    CompanyStore store(*f.db);
    // The values are matched to the fields by position; the last one, the logo path, starts empty.
    CompanyDetails d {QStringLiteral("ÖZ USTA OTO"),       QStringLiteral("ALİ ÖZ"),
                      QStringLiteral("(532)123-4567"),     QStringLiteral("www.ozusta.com"),
                      QStringLiteral("ali@ozusta.com"),    QStringLiteral("1234567890"),
                      QStringLiteral("KADIKÖY"),           QStringLiteral("TR12 3456 7890 1234 5678 9012 34"),
                      QStringLiteral("CADDE 1\nİSTANBUL"), QString()};
    store.save(d);
    QCOMPARE(store.load(), d);
    // The logo is written only when one is given.
    store.save(d, QStringLiteral("/program/Logo.png"));
    d.logoYolu = QStringLiteral("/program/Logo.png");
    QCOMPARE(store.load(), d);
    d.web.clear();
    // Saved without a logo argument, so the path stored earlier stays. Clearing it takes
    // saveLogo() with an empty string, as below.
    store.save(d);
    QCOMPARE(store.load(), d);
    QVERIFY(f.stored(QStringLiteral("tblfirma"), QStringLiteral("Web")).isNull());
    store.saveLogo(QString());
    QVERIFY(f.stored(QStringLiteral("tblfirma"), QStringLiteral("LogoYolu")).isNull());
}

// A part that was typed keeps its place: free places become spaces, so "(532)1_3-4567" is stored
// as "(532)1 3-4567" and the 3 does not move. A mask with nothing typed is stored as empty text.
void ValuesTest::maskedText_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("emptyDisplay");
    QTest::addColumn<QString>("stored");
    QTest::newRow("phone full") << "(532)123-4567" << phoneEmpty << "(532)123-4567";
    QTest::newRow("phone part") << "(532)12_-____" << phoneEmpty << "(532)12 -    ";
    QTest::newRow("phone gap") << "(532)1_3-4567" << phoneEmpty << "(532)1 3-4567";
    QTest::newRow("phone nothing typed") << phoneEmpty << phoneEmpty << "";
    QTest::newRow("iban full") << "TR12 3456 7890 1234 5678 9012 34" << ibanEmpty << "TR12 3456 7890 1234 5678 9012 34";
    // The ten characters written out and the 22 spaces make 32, the full width of the mask.
    QTest::newRow("iban part") << "TR12 34__ ____ ____ ____ ____ __" << ibanEmpty << "TR12 34   " + QString(22, ' ');
    QTest::newRow("iban nothing typed") << ibanEmpty << ibanEmpty << "";
}

void ValuesTest::maskedText()
{
    QFETCH(QString, display);
    QFETCH(QString, emptyDisplay);
    QFETCH(QString, stored);
    QCOMPARE(storedMaskText(display, emptyDisplay), stored);
    QCOMPARE(stored.size() == 0 || stored.size() == emptyDisplay.size(), true);
    // Going back needs the empty mask to tell the two kinds of space apart. In "TR12 34  " the
    // space after TR12 belongs to the mask and stays, while the two after 34 become underscores.
    if (!stored.isEmpty()) QCOMPARE(displayMaskText(stored, emptyDisplay), display);
}

void ValuesTest::logoChoiceRejectsWhatIsNoPicture()
{
    QTemporaryDir program, elsewhere;
    LogoFile logo(program.path());
    QCOMPARE(logo.choose(elsewhere.filePath(QStringLiteral("yok.png"))), LogoFile::Result::Missing);
    QFile text(elsewhere.filePath(QStringLiteral("not.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("bu bir resim değil");
    // Closing writes the text out before choose() reads the file. Its name ends in .png, so only
    // its content can show that it is no picture.
    text.close();
    QCOMPARE(logo.choose(text.fileName()), LogoFile::Result::NotPicture);
    QVERIFY(logo.pending().isEmpty());
    QCOMPARE(QDir(program.path()).entryList(QDir::Files), QStringList());
}

void ValuesTest::logoCopyNeverOverwrites()
{
    QTemporaryDir program, elsewhere;
    const QString existing = SettingsFixture::writePicture(program.filePath(QStringLiteral("Logo.png")), Qt::red);
    const QByteArray before = contents(existing);
    const QString chosen = SettingsFixture::writePicture(elsewhere.filePath(QStringLiteral("yeni.png")), Qt::blue);
    LogoFile logo(program.path());
    QCOMPARE(logo.choose(chosen), LogoFile::Result::Copied);
    // Logo.png is taken, so the copy gets the next name and the logo in use keeps its bytes.
    QCOMPARE(logo.pending(), program.filePath(QStringLiteral("Logo_2.png")));
    QCOMPARE(contents(existing), before);
    QCOMPARE(contents(logo.pending()), contents(chosen));
    // A free name is "Logo" plus the picture's own extension.
    const QString jpg = elsewhere.filePath(QStringLiteral("foto.jpg"));
    QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(jpg));
    QCOMPARE(logo.choose(jpg), LogoFile::Result::Copied);
    QCOMPARE(logo.pending(), program.filePath(QStringLiteral("Logo.jpg")));
    QVERIFY(!QFile::exists(program.filePath(QStringLiteral("Logo_2.png")))); // the earlier copy went
    // Choosing the waiting copy itself keeps it.
    QCOMPARE(logo.choose(logo.pending()), LogoFile::Result::Copied);
    QVERIFY(QFile::exists(program.filePath(QStringLiteral("Logo.jpg"))));
}

void ValuesTest::logoSavedReplacesTheOldOne()
{
    QTemporaryDir program, elsewhere;
    const QString old = SettingsFixture::writePicture(program.filePath(QStringLiteral("Logo.png")), Qt::red);
    LogoFile logo(program.path());
    // The logo in use chosen again from the program folder: copied before anything goes.
    QCOMPARE(logo.choose(old), LogoFile::Result::Copied);
    const QString fresh = logo.pending();
    // commit() takes the path of the logo being replaced and deletes that file. The waiting copy
    // becomes the saved logo, and nothing is pending any more.
    logo.commit(old);
    QVERIFY(logo.pending().isEmpty());
    QVERIFY(!QFile::exists(old));
    QVERIFY(QFile::exists(fresh));
    logo.discard(); // nothing waiting: the saved logo stays
    QVERIFY(QFile::exists(fresh));
    logo.remove(fresh);
    QVERIFY(!QFile::exists(fresh));
}

void ValuesTest::logoNotSavedIsRemoved()
{
    QTemporaryDir program, elsewhere;
    const QString inUse = SettingsFixture::writePicture(program.filePath(QStringLiteral("Logo.png")), Qt::red);
    const QString chosen = SettingsFixture::writePicture(elsewhere.filePath(QStringLiteral("yeni.png")), Qt::blue);
    LogoFile logo(program.path());
    QCOMPARE(logo.choose(chosen), LogoFile::Result::Copied);
    // Only the waiting copy goes. The logo in use and the user's own picture outside the program
    // folder must both remain.
    logo.discard();
    QCOMPARE(QDir(program.path()).entryList(QDir::Files), QStringList {QStringLiteral("Logo.png")});
    QVERIFY(QFile::exists(chosen));
    QVERIFY(QFile::exists(inUse));
}

QTEST_MAIN(ValuesTest)
#include "tst_values.moc"
