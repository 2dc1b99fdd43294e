/*
 * Drives the backup window and its folder chooser by real mouse clicks and checks what reaches the
 * disk, the messages and the dialogs. Each test gets a fresh program folder, a second folder for
 * targets, scripted services and a new window. Answers and expected messages must be queued before
 * the click that uses them, because the click runs the whole action before it returns. The folder
 * chooser is driven from a handler that the modal double calls in place of a waiting dialog. After
 * each test the window is destroyed first, and then the doubles are asked whether anything went
 * off script.
 */
#include "backup/Startup.h"
#include "backup/Tfrmhedef.h"
#include "backup/Tfrmyedek.h"
#include "support/Doubles.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QtTest>

using namespace sk;
using namespace sk::test;

namespace {

const QString backupTitle = QStringLiteral("Yedekleme İşlemi");
const QString backupSuccess = QStringLiteral("Veritabanı başarıyla yedeklenmiştir.");

// Searches all levels below the window by object name and type. A missing control gives null and a
// warning with its name, which explains the crash or failed check that follows in the caller.
template<typename T> T* child(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found) qWarning("no control named %s", name);
    return found;
}

} // namespace

// The two windows as the user meets them: captions, controls, and each button reaching its action.
class WindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mainWindowStartsAndCloses();
    void yedekleRunsTheChosenBackup_data();
    void yedekleRunsTheChosenBackup();
    void gozatFillsPathAndGeriYukleRestores();
    void cancelledGozatKeepsThePath();
    void hedefMakesFolderAndCopiesIntoIt();
    void hedefIptalCopiesNothing();
    void titlesAreNotExtended();
    void hedefShowsFolderIcons();

private:
    std::unique_ptr<TestProgramFolder> home_;
    std::unique_ptr<QTemporaryDir> elsewhere_;
    std::unique_ptr<TestServices> fake_;
    // Declared last and so destroyed first, as it works with the services held by fake_.
    std::unique_ptr<Tfrmyedek> window_;
};

void WindowsTest::init()
{
    home_ = std::make_unique<TestProgramFolder>();
    elsewhere_ = std::make_unique<QTemporaryDir>();
    fake_ = std::make_unique<TestServices>();
    // Comes last because the window takes the folder and the services made above.
    window_ = std::make_unique<Tfrmyedek>(home_->folder(), fake_->services());
}

void WindowsTest::cleanup()
{
    // Closed before the problems are read, so that anything the window does while being destroyed
    // is counted too.
    window_.reset();
    const QStringList problems = fake_->problems();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void WindowsTest::mainWindowStartsAndCloses()
{
    Tfrmyedek& w = *window_;
    QCOMPARE(w.windowTitle(), QStringLiteral("Yedekle & Geri Yükle (v.1.15)"));
    QStringList groups;
    for (const QGroupBox* group : w.findChildren<QGroupBox*>()) groups << group->title();
    // Makes the check independent of the order in which the groups were created. "Yedek Al" sorts
    // before "Yedekten Geri Yükle" because a space comes before the letter t.
    groups.sort();
    QCOMPARE(groups, (QStringList {"Yedek Al", "Yedekten Geri Yükle"}));

    const struct {
        const char* name;
        const char* text;
    } radios[] = {{"rdbtn_veritabani", "Veritabanını Yedekle"},
                  {"rdbtn_klasor", "Tüm dosyaları klasör halinde yedekle"},
                  {"rdbtn_bugun", "Yedek klasörüne \"bugün\" tarihli yedek al"}};
    for (const auto& radio : radios) {
        QRadioButton* r = child<QRadioButton>(w, radio.name);
        // Stops with a failed check instead of dereferencing null when a button has been renamed.
        QVERIFY(r);
        QCOMPARE(r->text(), QString::fromUtf8(radio.text));
    }
    // The dated copy is the choice a user gets by pressing the button straight away.
    QVERIFY(child<QRadioButton>(w, "rdbtn_bugun")->isChecked());
    QCOMPARE(child<QPushButton>(w, "btn_yedekle")->text(), QStringLiteral("Yedekle"));
    QCOMPARE(child<QPushButton>(w, "btn_gozat")->text(), QStringLiteral("Gözat"));
    QCOMPARE(child<QPushButton>(w, "btn_geriyukle")->text(), QStringLiteral("Geri Yükle"));
    QVERIFY(child<QLineEdit>(w, "edt_yol"));
    // The folder chooser already exists before anybody has asked for a folder backup.
    QCOMPARE(w.hedef().windowTitle(), QStringLiteral("Hedef Seçin"));

    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
}

void WindowsTest::yedekleRunsTheChosenBackup_data()
{
    QTest::addColumn<QString>("choice");
    // Each row names the radio button to click. The third choice opens the folder chooser and has
    // tests of its own below.
    QTest::newRow("dated copy") << "rdbtn_bugun";
    QTest::newRow("database to a chosen file") << "rdbtn_veritabani";
}

void WindowsTest::yedekleRunsTheChosenBackup()
{
    QFETCH(QString, choice);
    // The date is fixed because the window takes its clock from the test services and not from the
    // computer.
    QString written = home_->file(QStringLiteral("Yedek/16.12.2026.mdb"));
    if (choice == QLatin1String("rdbtn_veritabani")) {
        // Chosen without an ending on purpose: for "yedek" the window must write "yedek.mdb".
        const QString chosen = QDir(elsewhere_->path()).filePath(QStringLiteral("yedek"));
        fake_->dialogs.saveAnswers.push_back(chosen);
        written = chosen + QStringLiteral(".mdb");
    }
    QTest::mouseClick(child<QRadioButton>(*window_, qPrintable(choice)), Qt::LeftButton);
    fake_->messages.expect(backupSuccess, backupTitle, MsgIcon::Information);
    QTest::mouseClick(child<QPushButton>(*window_, "btn_yedekle"), Qt::LeftButton);

    QCOMPARE(contentsOf(written), contentsOf(home_->dataFile()));
    // Beyond being equal to the data file, the copy must hold the marker of the current books, so
    // two equally empty files would not pass.
    QCOMPARE(markerOf(written), QStringLiteral("MEVCUT"));
    // Neither of these two choices may open the folder chooser.
    QVERIFY(fake_->modal.shown.isEmpty());
}

void WindowsTest::gozatFillsPathAndGeriYukleRestores()
{
    // Uses the .ydk ending, the second of the two that the file filter offers.
    const QString backup = QDir(elsewhere_->path()).filePath(QStringLiteral("16.12.2026.ydk"));
    createDataFile(backup, QStringLiteral("YEDEK"));
    fake_->dialogs.openAnswers.push_back(backup);
    QTest::mouseClick(child<QPushButton>(*window_, "btn_gozat"), Qt::LeftButton);

    QCOMPARE(fake_->dialogs.asked.at(0).filter, QStringLiteral("Access ve Yedek Dosyaları|*.mdb;*.ydk"));
    // Browsing only fills in the path; the restore starts with the separate button below and reads
    // the path from this field.
    QCOMPARE(child<QLineEdit>(*window_, "edt_yol")->text(), backup);

    fake_->messages.expect(QStringLiteral("Dikkat bu işlem mevcut veritabanındaki bilgilerin değişmesine neden "
                                          "olacaktır. Onaylıyor musunuz ?"),
                           QStringLiteral("Yedekten Geri Yükleme İşlemi"), MsgIcon::Question, MsgAnswer::Yes,
                           MsgButtons::YesNo);
    fake_->messages.expect(QStringLiteral("Yedekten geri yükleme işlemi başarıyla tamamlanmıştır."),
                           QStringLiteral("Yedekten Geri Yükleme"), MsgIcon::Information);
    QTest::mouseClick(child<QPushButton>(*window_, "btn_geriyukle"), Qt::LeftButton);

    // The two markers show the exchange: the data file now holds YEDEK, and the former MEVCUT
    // books are in the dated safety copy.
    QCOMPARE(markerOf(home_->dataFile()), QStringLiteral("YEDEK"));
    QCOMPARE(markerOf(home_->file(QStringLiteral("16.12.2026_veri.mdb"))), QStringLiteral("MEVCUT"));
}

void WindowsTest::cancelledGozatKeepsThePath()
{
    QLineEdit* yol = child<QLineEdit>(*window_, "edt_yol");
    yol->setText(QStringLiteral("/önceki/seçim.mdb"));
    // An empty path stands for a cancelled file dialog. The field must then keep its text and not
    // be cleared.
    fake_->dialogs.openAnswers.push_back(QString());
    QTest::mouseClick(child<QPushButton>(*window_, "btn_gozat"), Qt::LeftButton);
    QCOMPARE(yol->text(), QStringLiteral("/önceki/seçim.mdb"));
}

void WindowsTest::hedefMakesFolderAndCopiesIntoIt()
{
    const QString target = elsewhere_->path();
    // Starts as true so that the check at the end fails if the handler never ran or left early.
    bool enabledWithoutChoice = true;
    // Runs inside the click on btn_yedekle further down and plays the user's part in the dialog.
    // What it returns is the dialog's result for the window.
    fake_->modal.handler = [&](QDialog& dialog) {
        dialog.show();
        auto* tree = child<QTreeView>(dialog, "tv_klasorler");
        auto* yeni = child<QPushButton>(dialog, "btn_yeniklasor");
        auto* tamam = child<QPushButton>(dialog, "btn_tamam");
        // Without its controls the dialog counts as cancelled, so the test fails at the checks
        // below and does not crash in here.
        if (!tree || !yeni || !tamam) return int(QDialog::Rejected);
        // Nothing is chosen at first, so neither button can act on a folder.
        enabledWithoutChoice = yeni->isEnabled() || tamam->isEnabled();

        // Valid because this choice opens a Tfrmhedef, which the recorded class name confirms
        // after the click.
        auto& hedef = static_cast<Tfrmhedef&>(dialog);
        hedef.selectFolder(target);
        // Makes "Yedek" below the selected folder. No message is scripted, so one appearing here
        // would be reported as a problem.
        QTest::mouseClick(yeni, Qt::LeftButton);
        // A second "Yedek" in the same folder cannot be made.
        fake_->messages.expect(QStringLiteral("Bilinmeyen bir hatadan dolayı klasör oluşturulamadı aynı klasörün "
                                              "bulunduğunu veya diskin yazmaya karşı korumalı olduğunu kontrol "
                                              "ederek tekrar deneyin"),
                               QStringLiteral("Klasör Oluşturma Hatası"), MsgIcon::Error);
        QTest::mouseClick(yeni, Qt::LeftButton);

        // Selects the folder just made, so the copy goes inside it and not beside it.
        hedef.selectFolder(QDir(target).filePath(QStringLiteral("Yedek")));
        fake_->messages.expect(QStringLiteral("Yedekleme İşlemi Başarıyla Tamamlanmıştır."),
                               QStringLiteral("Yedekleme İşlemi Uyarısı"), MsgIcon::Information);
        QTest::mouseClick(tamam, Qt::LeftButton);
        return dialog.result();
    };
    QTest::mouseClick(child<QRadioButton>(*window_, "rdbtn_klasor"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(*window_, "btn_yedekle"), Qt::LeftButton);

    QCOMPARE(fake_->modal.shown, QStringList {QStringLiteral("Tfrmhedef")});
    QVERIFY(!enabledWithoutChoice);
    QVERIFY(!window_->hedef().isVisible());
    QCOMPARE(window_->hedef().result(), int(QDialog::Accepted));
    // The copy keeps the program folder's own name below the chosen one, as in target/Yedek/name.
    const QString copy = QDir(target).filePath(QStringLiteral("Yedek/") + QFileInfo(home_->path()).fileName());
    // The data file is copied through SQLite: the same rows in other bytes.
    auto copied = snapshot(copy);
    auto original = snapshot(home_->path());
    // take() removes the data file from the snapshot and also tells whether it was there. If it
    // was missing, an empty path is compared and the check fails.
    QCOMPARE(contentsOf(copied.take(QStringLiteral("Veri.mdb")).isEmpty() ? QString()
                                                                          : copy + QStringLiteral("/Veri.mdb")),
             contentsOf(home_->dataFile()));
    // Removed here as well, so that the remaining files can be compared exactly as the snapshots
    // hold them.
    original.remove(QStringLiteral("Veri.mdb"));
    QCOMPARE(copied, original);
    QCOMPARE(fake_->places.folders, QStringList {QLatin1Char('*') + copy});
}

void WindowsTest::hedefIptalCopiesNothing()
{
    fake_->modal.handler = [&](QDialog& dialog) {
        dialog.show();
        // A folder is selected first, so it is the cancel button alone that keeps the copy from
        // being made.
        static_cast<Tfrmhedef&>(dialog).selectFolder(elsewhere_->path());
        QTest::mouseClick(child<QPushButton>(dialog, "btn_iptal"), Qt::LeftButton);
        return dialog.result();
    };
    QTest::mouseClick(child<QRadioButton>(*window_, "rdbtn_klasor"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(*window_, "btn_yedekle"), Qt::LeftButton);

    QCOMPARE(window_->hedef().result(), int(QDialog::Rejected));
    QVERIFY(!window_->hedef().isVisible());
    // Not even an empty folder may be left in the target.
    QVERIFY(snapshot(elsewhere_->path()).isEmpty());
}

void WindowsTest::titlesAreNotExtended()
{
    // Qt appends an application display name, once one is set, to every title bar:
    // "Hedef Seçin — Yedekle". The start-up names the application without setting one, so an
    // unset display name follows the application name.
    const QString before = QCoreApplication::applicationName();
    nameApplication();
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Yedekle"));
    // A second name tells the two cases apart: a display name set at start-up would stay as it
    // was, an unset one follows to "başka".
    QCoreApplication::setApplicationName(QStringLiteral("başka"));
    const QString display = QGuiApplication::applicationDisplayName();
    // Put back before the comparison, which leaves the function when it fails and would pass the
    // changed name on to later tests.
    QCoreApplication::setApplicationName(before);
    QCOMPARE(display, QStringLiteral("başka"));
}

void WindowsTest::hedefShowsFolderIcons()
{
    Tfrmhedef& hedef = window_->hedef();
    hedef.show();
    auto* tree = child<QTreeView>(hedef, "tv_klasorler");
    QVERIFY(tree);
    // The first entry at the top of the tree, which exists on every machine whatever its folders
    // are called.
    const QModelIndex folder = tree->model()->index(0, 0, QModelIndex());
    QVERIFY(folder.isValid());
    // Every folder shows an icon, also on a machine without a desktop icon theme.
    const auto icon = tree->model()->data(folder, Qt::DecorationRole).value<QIcon>();
    QVERIFY(!icon.isNull());
    // An icon can exist and still have nothing to draw, so a 16 by 16 picture is asked for as
    // well.
    QVERIFY(!icon.pixmap(16, 16).isNull());
    const QModelIndex home = static_cast<QFileSystemModel*>(tree->model())->index(elsewhere_->path());
    // QFileSystemModel reads folders in the background, so the icon may arrive late. The check is
    // repeated until it holds or its time runs out.
    QTRY_VERIFY(!tree->model()->data(home, Qt::DecorationRole).value<QIcon>().pixmap(16, 16).isNull());
    hedef.close();
}

QTEST_MAIN(WindowsTest)
#include "tst_windows.moc"
