/*
 * Drives the main window the way a user does, over a fixture that supplies the database, the
 * program folder and a scripted platform. A test puts its settings and files in place before the
 * window is shown, because showing already reads and writes settings. It then clicks, triggers
 * actions or closes, and compares what is left: settings rows, files in the folder, the programs
 * the fake launcher recorded and the fixture's count of program ends. Where a message is expected,
 * it is queued before the step that raises it, since the step answers it at once.
 */
#include "MainFixture.h"
#include "base/db/DbError.h"
#include "base/files/DailyBackup.h"
#include "core/mainwindow/BackgroundView.h"
#include "core/mainwindow/Ribbon.h"
#include "core/windows/Tfrmmain.h"
#include "customers/finder/CustomerIndex.h"
#include "program/AppWindows.h"
#include "support/Driver.h"
#include "workorders/orders/WorkOrderIndex.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace kv;
using kv::test::Driver;
using kv::test::MainFixture;

namespace {

// The backup button and the support tools both expect this text. It is compared as a whole, so a
// new wording in the window needs the same change here.
const QString missingProgram = QStringLiteral("Uygulama bulunamadı. İnternetten indirip çalıştırmayı deneyin.");
// The automatic backup is named after its day, so this name fits only while the fixture's clock
// stays on that one day.
const QString backupFile = QStringLiteral("16.12.2026.ydk");

// Walks the layout instead of calling findChildren, because the layout's order is the order on the
// page. Spacers have no widget, so the cast gives null and they are skipped. The page must have a
// layout.
QStringList buttonCaptions(QWidget* page)
{
    QStringList captions;
    for (int i = 0; i < page->layout()->count(); ++i)
        if (auto* b = qobject_cast<QToolButton*>(page->layout()->itemAt(i)->widget())) captions << b->text();
    return captions;
}

// The colour a loaded picture shows: "red", "green" or "none".
QString colourOf(const Tfrmmain& window)
{
    // The view is looked up by object name and used without a check, so renaming Image1 would
    // crash the tests instead of failing them.
    const QImage picture = window.findChild<BackgroundView*>(QStringLiteral("Image1"))->picture();
    if (picture.isNull()) return QStringLiteral("none");
    // The test pictures are one flat colour, so the middle pixel speaks for the whole picture and
    // stays clear of the edges.
    const QColor c = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    // The limits leave room because back.jpg goes through lossy JPEG: pure red may come back as
    // 254, 0, 0 and must still count as red.
    if (c.red() > 180 && c.green() < 80) return QStringLiteral("red");
    if (c.green() > 180 && c.red() < 80) return QStringLiteral("green");
    // No test expects this value, so a picture of an unforeseen colour fails the comparison and
    // shows up in its message.
    return QStringLiteral("other");
}

// Puts a file of the given name into the program folder. The launcher is a fake that only records,
// so the content is never run and no execute permission is set. A failing QVERIFY leaves only this
// helper: the test is marked failed but goes on.
void writeProgram(const MainFixture& f, const QString& name)
{
    QFile file(f.folder.file(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
}

// Builds the folder in the form the window stores it, cleaned and with the platform's separators.
// The setting is compared as text, so another spelling of the same folder would fail.
QString autoBackupFolder(const MainFixture& f)
{
    return QDir::toNativeSeparators(QDir::cleanPath(f.folder.file(QStringLiteral("Oto Yedek"))));
}

} // namespace

// Each test builds its own fixture, so no settings or files carry over from one to the next. A
// slot ending in _data fills the table for the slot of the same name, which then runs once per
// row.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void pagesAndButtonsInOrder_data();
    void pagesAndButtonsInOrder();
    void buttonsOfLaterWindowsAreShownDisabled();
    void showingTheMainWindowReadsTheListsBehindIt();
    void opensMaximisedWithItsCaption();
    void showSetsTheBackupDefaults_data();
    void showSetsTheBackupDefaults();
    void remindersComeOnceTheWindowIsOnTheScreen();
    void pictureAtShow_data();
    void pictureAtShow();
    void popupMenuChangesThePicture();
    void twoClosesOnOneDayKeepTheSecondState();
    void closeWithBackupOffWritesNothing();
    void closeStartsSaklavanWhenAsked_data();
    void closeStartsSaklavanWhenAsked();
    void unreadableSettingsStillClose();
    void backupButton_data();
    void backupButton();
    void supportTools_data();
    void supportTools();
};

void MainWindowTest::pagesAndButtonsInOrder_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("buttons");
    // The row's tag is also the page's tab index, which the test turns back into a number.
    // Inserting a page therefore means renumbering the rows after it and raising the page count in
    // the test.
    QTest::newRow("0") << "Hızlı Menü"
                       << QStringList {"Müşteri Ekle",      "Ürün Ekle",    "İş Emirleri", "Hesap Defteri",
                                       "Tedarikçi Defteri", "Kasa Defteri", "Kapat"};
    QTest::newRow("1") << "Müşteri İşlemleri" << QStringList {"Müşteri Ekle", "Müşteri Düzelt", "Müşteri Listesi"};
    QTest::newRow("2") << "Ürün işlemleri"
                       << QStringList {"Ürün Ekle", "Ürün Düzelt/Güncelle", "Ürün Listesi", "Sorgulu Liste"};
    QTest::newRow("3") << "Hesap İşlemleri" << QStringList {"Hesap Defteri", "İş Emirleri"};
    QTest::newRow("4") << "Kasa İşlemleri" << QStringList {"Kasa Defteri"};
    QTest::newRow("5") << "Tedarikçi İşlemleri"
                       << QStringList {"Tedarikçi Ekle",        "Tedarikçi Düzelt",       "Tedarikçi Defteri",
                                       "Alacaklı Tedarikçiler", "Vadeli Borçlar Listesi", "Tedarikçi Listesi"};
    QTest::newRow("6") << "Çek Senet İşlemleri" << QStringList {"Senet Defteri", "Çek Defteri"};
    QTest::newRow("7") << "Raporlar" << QStringList {"Günlük Rapor",    "İşlem Bazında Rapor", "Müşteri Bazında Rapor",
                                                     "Borçlu Listesi",  "Alacaklı Listesi",    "Ödemesi Gelenler",
                                                     "Bakımı Gelenler", "Özel Liste",          "Genel Rapor",
                                                     "Satış Sorgusu"};
    QTest::newRow("8") << "Ayarlar" << QStringList {"Ayarlar", "Firma Bilgileri", "Eski Kayıtları Aktar"};
    QTest::newRow("9") << "Servis"
                       << QStringList {"Yedekle veya Geri Yükle", "Güncelle", "Yardım", "AnyDesk", "Alpemix Destek"};
    QTest::newRow("10") << "Hakkında" << QStringList {"Hakkında"};
}

void MainWindowTest::pagesAndButtonsInOrder()
{
    QFETCH(QString, page);
    QFETCH(QStringList, buttons);
    MainFixture f;
    Tfrmmain window(f.app);
    auto* ribbon = Driver(window).find<QTabWidget>(QStringLiteral("pgr_menu"));
    // The rows check only the pages they name; the count catches a page that was added without a
    // row.
    QCOMPARE(ribbon->count(), 11);
    const int index = QString::fromLatin1(QTest::currentDataTag()).toInt();
    QCOMPARE(ribbon->tabText(index), page);
    QCOMPARE(buttonCaptions(ribbon->widget(index)), buttons);
    for (QToolButton* b : ribbon->widget(index)->findChildren<QToolButton*>()) {
        QVERIFY(b->objectName().startsWith(QStringLiteral("btn_")));
        // Captions repeat across pages, as "Müşteri Ekle" does on the first two, so only the
        // object name tells buttons apart. A second button with the same name would make lookups
        // by name ambiguous.
        QCOMPARE(window.findChildren<QToolButton*>(b->objectName()).size(), 1);
        QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY(!b->icon().isNull());
    }
}

void MainWindowTest::buttonsOfLaterWindowsAreShownDisabled()
{
    MainFixture f;
    AppWindows windows(f.app);
    // Every window of the ribbon is built.
    const QStringList waiting = {};
    // The name pattern leaves out tool buttons that Qt makes itself, such as the scroll arrows of
    // a tab bar.
    const QList<QToolButton*> all =
            windows.main().findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^btn_")));
    // This is the sum of the button lists in pagesAndButtonsInOrder_data: 7 + 3 + 4 + 2 + 1 + 6 +
    // 2 + 10 + 3 + 5 + 1 = 44. A new ribbon button changes both places.
    QCOMPARE(all.size(), 44);
    for (QToolButton* b : all) {
        // The window is never shown here, so isVisible() would be false for every button.
        // isHidden() tells whether the button itself was hidden.
        QVERIFY2(!b->isHidden(), qPrintable(b->objectName()));
        QVERIFY2(b->isEnabled() == !waiting.contains(b->objectName()), qPrintable(b->objectName()));
    }
}

void MainWindowTest::showingTheMainWindowReadsTheListsBehindIt()
{
    MainFixture f;
    // Written before the window is shown, so the background fill can find it. The row written
    // later tests the opposite case.
    f.db->exec(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES ('ÖNCE')"));
    AppWindows windows(f.app);
    windows.showMain();
    // Both calls must give the index that showMain() has begun to fill for this database; a fresh
    // one would not be filling.
    const auto customers = CustomerIndex::of(*f.db);
    const auto orders = WorkOrderIndex::of(*f.db);
    // No event loop has run since showMain(), so the fill must still count as under way at this
    // point.
    QVERIFY(customers->filling());
    QVERIFY(orders->filling());
    // QTRY keeps the event loop running while it waits, which a plain sleep would not. The limit
    // is generous so that a slow machine does not fail the test.
    QTRY_VERIFY_WITH_TIMEOUT(customers->fillEnded() && orders->fillEnded(), 20000);
    // Written after the fill: the first search reads it too.
    f.db->exec(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES ('SONRA')"));
    // "NCE" is only a part of ÖNCE, so this also shows that the search matches inside a name.
    QCOMPARE(customers->match({{CustomerIndex::Adi, "NCE"}}).size(), size_t {1});
    QCOMPARE(customers->match({{CustomerIndex::Adi, "SONRA"}}).size(), size_t {1});
    QVERIFY(!customers->filling());
    orders->refresh();
    QVERIFY(!orders->filling());
    // Two means that refresh() picked up the customer written after the fill besides the one from
    // before it.
    QCOMPARE(orders->customers().size(), size_t {2});
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
}

void MainWindowTest::opensMaximisedWithItsCaption()
{
    MainFixture f;
    AppWindows windows(f.app);
    windows.showMain();
    QCOMPARE(windows.main().windowTitle(), QStringLiteral("Karvola Pro"));
    QVERIFY(windows.main().isVisible());
    // The window state is a set of flags, so the one bit is tested and others may be set beside
    // it.
    QVERIFY(windows.main().windowState() & Qt::WindowMaximized);
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
}

void MainWindowTest::showSetsTheBackupDefaults_data()
{
    QTest::addColumn<int>("otoYedek");
    QTest::addColumn<QVariant>("yol");
    QTest::addColumn<bool>("switchedOn");
    // Backup off and no folder counts as a first start, whether the folder is null or an empty
    // string: the window then switches backup on and stores its own folder.
    QTest::newRow("first start") << 0 << QVariant() << true;
    QTest::newRow("first start, empty folder") << 0 << QVariant(QStringLiteral("")) << true;
    // A stored folder shows that the user has been here before, so the 0 is a choice and must
    // stay. Backup that is already on is also left alone, even without a folder.
    QTest::newRow("switched off by the user") << 0 << QVariant(QStringLiteral("/baska/yer")) << false;
    QTest::newRow("on without folder") << 1 << QVariant() << false;
    QTest::newRow("on with folder") << 1 << QVariant(QStringLiteral("/baska/yer")) << false;
}

void MainWindowTest::showSetsTheBackupDefaults()
{
    QFETCH(int, otoYedek);
    QFETCH(QVariant, yol);
    QFETCH(bool, switchedOn);
    MainFixture f;
    f.setSetting(QStringLiteral("OtoYedek"), otoYedek);
    f.setSetting(QStringLiteral("OtoYedekYolu"), yol);
    Tfrmmain window(f.app);
    window.show();
    // The folder is created in every row, also where backup stays off or another folder is set.
    QVERIFY(QFileInfo(f.folder.file(QStringLiteral("Oto Yedek"))).isDir());
    QCOMPARE(f.setting(QStringLiteral("OtoYedek")).toInt(), switchedOn ? 1 : otoYedek);
    // Compared as QVariant, so a null folder that turned into an empty string would fail the "on
    // without folder" row.
    QCOMPARE(f.setting(QStringLiteral("OtoYedekYolu")), switchedOn ? QVariant(autoBackupFolder(f)) : yol);
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
}

void MainWindowTest::remindersComeOnceTheWindowIsOnTheScreen()
{
    MainFixture f;
    Tfrmmain window(f.app);
    // Each call adds the window's visibility at that moment, so a single comparison with one true
    // checks both how often the reminders came and when.
    QList<bool> visibleAtReminders;
    window.setStartupReminders([&] { visibleAtReminders << window.isVisible(); });
    window.show();
    // Not from inside the show event, where the window is not yet on the screen.
    QVERIFY(visibleAtReminders.isEmpty());
    // The reminders can come only after control returns to the event loop, which QTRY_COMPARE runs
    // while it waits.
    QTRY_COMPARE(visibleAtReminders, QList<bool> {true});
}

void MainWindowTest::pictureAtShow_data()
{
    QTest::addColumn<QVariant>("arkaplan");
    QTest::addColumn<bool>("withDefault");
    QTest::addColumn<QString>("shown");
    QTest::newRow("never set") << QVariant() << true << "red";
    QTest::newRow("default name") << QVariant(QStringLiteral("back.jpg")) << true << "red";
    QTest::newRow("name in the folder") << QVariant(QStringLiteral("yesil.png")) << true << "green";
    // The star stands for the program folder, which does not exist yet when the rows are built.
    // The test replaces it with the full path.
    QTest::newRow("full path") << QVariant(QStringLiteral("*yesil.png")) << true << "green";
    QTest::newRow("missing falls back") << QVariant(QStringLiteral("yok.png")) << true << "red";
    QTest::newRow("no picture file") << QVariant(QStringLiteral("karvola.ini")) << true << "red";
    QTest::newRow("missing, no default") << QVariant(QStringLiteral("yok.png")) << false << "none";
    // Null and empty differ: a setting that was never written shows back.jpg, while an empty one
    // means no picture even though back.jpg is there.
    QTest::newRow("user chose none") << QVariant(QStringLiteral("")) << true << "none";
}

void MainWindowTest::pictureAtShow()
{
    QFETCH(QVariant, arkaplan);
    QFETCH(bool, withDefault);
    QFETCH(QString, shown);
    MainFixture f;
    if (withDefault) f.writePicture(QStringLiteral("back.jpg"), Qt::red);
    f.writePicture(QStringLiteral("yesil.png"), Qt::green);
    // Turns "*yesil.png" into the path of yesil.png in this run's folder. The changed value is
    // also the one the setting is compared with at the end.
    if (arkaplan.toString().startsWith(QLatin1Char('*'))) arkaplan = f.folder.file(arkaplan.toString().mid(1));
    f.setSetting(QStringLiteral("Arkaplan"), arkaplan);
    Tfrmmain window(f.app);
    window.show();
    QCOMPARE(colourOf(window), shown);
    QCOMPARE(f.setting(QStringLiteral("Arkaplan")), arkaplan); // showing never rewrites it
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
}

void MainWindowTest::popupMenuChangesThePicture()
{
    MainFixture f;
    f.writePicture(QStringLiteral("back.jpg"), Qt::red);
    const QString green = f.writePicture(QStringLiteral("yesil.png"), Qt::green);
    Tfrmmain window(f.app);
    window.show();
    // A failing QVERIFY in here returns from the lambda only, so the action is not triggered but
    // the test body runs on.
    const auto trigger = [&](const char* name) {
        QAction* action = window.findChild<QAction*>(QLatin1String(name));
        QVERIFY(action);
        // Finding the action by name is not enough: it must also be attached to the picture view.
        QVERIFY(window.findChild<BackgroundView*>(QStringLiteral("Image1"))->actions().contains(action));
        action->trigger();
    };
    QCOMPARE(window.findChild<QAction*>(QStringLiteral("mnu_resimdegistir"))->text(),
             QStringLiteral("Arka Plan Resmini Değiştir"));
    QCOMPARE(window.findChild<QAction*>(QStringLiteral("mnu_resimkoyma"))->text(), QStringLiteral("Resim Koyma"));
    QCOMPARE(window.findChild<QAction*>(QStringLiteral("mnu_varsayilanresim"))->text(),
             QStringLiteral("Varsayılan Resmi Koy"));

    // Cancelling the picture dialog changes nothing.
    trigger("mnu_resimdegistir");
    // No answer is queued, which the fake dialog treats as a cancel. The setting must stay null
    // and not take the name of the default picture on view.
    QCOMPARE(f.setting(QStringLiteral("Arkaplan")), QVariant());
    QCOMPARE(colourOf(window), QStringLiteral("red"));

    f.fake.dialogs.pictureAnswers.push_back(green);
    trigger("mnu_resimdegistir");
    // The path is stored just as the dialog returned it.
    QCOMPARE(f.setting(QStringLiteral("Arkaplan")).toString(), green);
    QCOMPARE(colourOf(window), QStringLiteral("green"));

    // A file that is no picture is refused and leaves the setting as it was.
    f.fake.dialogs.pictureAnswers.push_back(f.folder.file(QStringLiteral("karvola.ini")));
    f.fake.messages.expect(QStringLiteral("Seçilen dosya resim olarak açılamadı."), QStringLiteral("Uyarı"),
                           MsgIcon::Warning);
    trigger("mnu_resimdegistir");
    QCOMPARE(f.setting(QStringLiteral("Arkaplan")).toString(), green);
    QCOMPARE(colourOf(window), QStringLiteral("green"));

    trigger("mnu_resimkoyma");
    // Choosing no picture writes an empty string. Null would bring the default back at the next
    // start.
    QCOMPARE(f.setting(QStringLiteral("Arkaplan")), QVariant(QStringLiteral("")));
    QCOMPARE(colourOf(window), QStringLiteral("none"));
    // The choice holds at the next start.
    {
        // A second window over the same database stands for the next start; it shares nothing else
        // with the first.
        Tfrmmain again(f.app);
        again.show();
        QCOMPARE(colourOf(again), QStringLiteral("none"));
    }

    trigger("mnu_varsayilanresim");
    // Written by its bare name instead of being reset to null; pictureAtShow covers how both read
    // back.
    QCOMPARE(f.setting(QStringLiteral("Arkaplan")), QVariant(QStringLiteral("back.jpg")));
    QCOMPARE(colourOf(window), QStringLiteral("red"));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
}

void MainWindowTest::twoClosesOnOneDayKeepTheSecondState()
{
    MainFixture f;
    Tfrmmain window(f.app);
    window.show();
    f.db->exec(QStringLiteral("Insert Into tblmusteri (Adi) Values ('ALİ')"));
    Driver(window).click(QStringLiteral("btn_kapat"));
    // The fixture counts the ends instead of leaving the process, so the same window can be shown
    // and closed again below.
    QCOMPARE(f.ended, 1);
    QVERIFY(!window.isVisible());
    const QString file = QDir(f.folder.file(QStringLiteral("Oto Yedek"))).filePath(backupFile);
    QVERIFY(QFile::exists(file));

    f.db->exec(QStringLiteral("Insert Into tblmusteri (Adi) Values ('VELİ')"));
    // The product is 28800000 milliseconds, or eight hours. The clock must stay within the day,
    // otherwise the second close would write a file of another name.
    f.fake.clock.advance(8 * 3600 * 1000); // later the same day
    window.show();
    window.close(); // the close box
    QCOMPARE(f.ended, 2);
    // No start check has vouched for the file in this run: the earlier copy stays beside.
    const QString earlier = DailyBackup::earlierFileName(f.fake.clock.today());
    // Hidden files are listed too, so anything left in the folder shows up. The list comes sorted
    // by name, which is why the earlier copy stands first.
    const QStringList files = QDir(f.folder.file(QStringLiteral("Oto Yedek"))).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(files, (QStringList {earlier, backupFile}));
    // Opens a backup with the password and joins its customer names, which proves that the file
    // can be read as a database and not merely that it exists.
    const auto names = [](const QString& path) {
        return db::Database::open(path, test::TestFolder::password())
                ->scalar(QStringLiteral("Select group_concat(Adi, ',') From tblmusteri"))
                .toString();
    };
    // The day's file holds both customers and the copy beside it only the first, so the second
    // close replaced the file without losing the earlier state.
    QCOMPARE(names(file), QStringLiteral("ALİ,VELİ"));
    QCOMPARE(names(QDir(f.folder.file(QStringLiteral("Oto Yedek"))).filePath(earlier)), QStringLiteral("ALİ"));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
}

void MainWindowTest::closeWithBackupOffWritesNothing()
{
    MainFixture f;
    const QString chosen = f.folder.file(QStringLiteral("Yedekler"));
    QVERIFY(QDir().mkpath(chosen));
    f.setSetting(QStringLiteral("OtoYedek"), 0);
    // Without a folder the 0 would count as a first start and showing the window would switch
    // backup on.
    f.setSetting(QStringLiteral("OtoYedekYolu"), chosen);
    Tfrmmain window(f.app);
    window.show();
    window.close();
    QCOMPARE(f.ended, 1);
    QVERIFY(QDir(chosen).isEmpty());
    // Showing the window creates this folder even with backup off, so the check is that nothing
    // was put into it.
    QVERIFY(QDir(f.folder.file(QStringLiteral("Oto Yedek"))).isEmpty());
    QCOMPARE(f.setting(QStringLiteral("OtoYedek")).toInt(), 0);
}

void MainWindowTest::closeStartsSaklavanWhenAsked_data()
{
    QTest::addColumn<bool>("ask");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("started");
    QTest::newRow("asked") << true << "saklavan"
                           << "saklavan";
    QTest::newRow("asked, windows name") << true << "saklavan.exe"
                                         << "saklavan.exe";
    // A missing program at the close raises no message, unlike after the backup button, and the
    // program still ends.
    QTest::newRow("asked, missing") << true << QString() << QString();
    QTest::newRow("not asked") << false << "saklavan" << QString();
}

void MainWindowTest::closeStartsSaklavanWhenAsked()
{
    QFETCH(bool, ask);
    QFETCH(QString, present);
    QFETCH(QString, started);
    MainFixture f;
    if (!present.isEmpty()) writeProgram(f, present);
    f.setSetting(QStringLiteral("YedeklemeSor"), ask ? 1 : 0);
    Tfrmmain window(f.app);
    window.show();
    window.close();
    QCOMPARE(f.ended, 1);
    // The whole list is compared, so a second start would fail as well as a wrong one.
    QCOMPARE(f.fake.launcher.opened, started.isEmpty() ? QStringList() : QStringList {f.folder.file(started)});
    // The backup is written before saklavan may touch the data file.
    QVERIFY(QFile::exists(QDir(f.folder.file(QStringLiteral("Oto Yedek"))).filePath(backupFile)));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
}

void MainWindowTest::unreadableSettingsStillClose()
{
    MainFixture f;
    Tfrmmain window(f.app);
    window.show();
    // Renamed only after the show, which needs the settings itself. From here on any read of
    // tblayar fails.
    f.db->exec(QStringLiteral("Alter Table tblayar Rename To eski"));
    f.fake.messages.expect(db::DbError::textOf(db::DbError::Reason::Failed), QStringLiteral("Hata"), MsgIcon::Error);
    window.close();
    // The failed read costs one error message, but the window still closes and the program still
    // ends.
    QCOMPARE(f.ended, 1);
    QVERIFY(!window.isVisible());
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
}

void MainWindowTest::backupButton_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("ask");
    QTest::addColumn<int>("starts");
    QTest::newRow("starts it, then closes") << true << false << 1;
    // The first start comes from the click and the second from the close that follows it, where
    // the setting asks for it again.
    QTest::newRow("and once more at the close") << true << true << 2;
    QTest::newRow("missing: told, stays open") << false << true << 0;
}

void MainWindowTest::backupButton()
{
    QFETCH(bool, present);
    QFETCH(bool, ask);
    QFETCH(int, starts);
    MainFixture f;
    if (present) writeProgram(f, QStringLiteral("saklavan"));
    f.setSetting(QStringLiteral("YedeklemeSor"), ask ? 1 : 0);
    Tfrmmain window(f.app);
    window.show();
    if (!present) f.fake.messages.expect(missingProgram, QStringLiteral("Uyarı"), MsgIcon::Warning);
    Driver(window).click(QStringLiteral("btn_yedekle"));
    QCOMPARE(f.fake.launcher.opened.size(), starts);
    for (const QString& opened : f.fake.launcher.opened) QCOMPARE(opened, f.folder.file(QStringLiteral("saklavan")));
    // A started program closes the window and ends the run; a missing one must leave the user
    // where they were.
    QCOMPARE(f.ended, present ? 1 : 0);
    QCOMPARE(window.isVisible(), !present);
    // The click goes through the normal close, so the day's backup is there exactly when the
    // window has closed.
    QCOMPARE(QFile::exists(QDir(f.folder.file(QStringLiteral("Oto Yedek"))).filePath(backupFile)), present);
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
}

void MainWindowTest::supportTools_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("started");
    QTest::newRow("AnyDesk.exe") << "btn_anydesk" << QStringList {"AnyDesk.exe"} << "AnyDesk.exe";
    QTest::newRow("AnyDesk") << "btn_anydesk" << QStringList {"AnyDesk"} << "AnyDesk";
    // The other tool's file is present, so the test also shows that a button never starts its
    // neighbour's program.
    QTest::newRow("AnyDesk missing") << "btn_anydesk" << QStringList {"Alpemix.exe"} << QString();
    // The trailing slash asks the test for a folder of that name, which must count as missing
    // although the path exists.
    QTest::newRow("AnyDesk a folder") << "btn_anydesk" << QStringList {"AnyDesk.exe/"} << QString();
    QTest::newRow("Alpemix.exe") << "btn_alpemix" << QStringList {"Alpemix.exe"} << "Alpemix.exe";
    QTest::newRow("Alpemix missing") << "btn_alpemix" << QStringList {"AnyDesk.exe"} << QString();
}

void MainWindowTest::supportTools()
{
    QFETCH(QString, button);
    QFETCH(QStringList, present);
    QFETCH(QString, started);
    MainFixture f;
    for (const QString& name : present) {
        if (name.endsWith(QLatin1Char('/')))
            QVERIFY(QDir(f.folder.path()).mkdir(name.chopped(1)));
        else
            writeProgram(f, name);
    }
    Tfrmmain window(f.app);
    window.show();
    if (started.isEmpty()) f.fake.messages.expect(missingProgram, QStringLiteral("Uyarı"), MsgIcon::Warning);
    Driver(window).click(button);
    QCOMPARE(f.fake.launcher.opened, started.isEmpty() ? QStringList() : QStringList {f.folder.file(started)});
    // Unlike the backup button, these leave the window open whether or not the program was found.
    QVERIFY(window.isVisible());
    QCOMPARE(f.ended, 0);
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class lives in this source file.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
