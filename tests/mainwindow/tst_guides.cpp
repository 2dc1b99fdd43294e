/*
 * Opens the guide, about, settings and company windows through the buttons and calls the program
 * uses. The fake platform runs a handler in place of each modal dialog; the handler is registered
 * under the class name beforehand, reads or works the dialog and returns its result code, so no
 * test waits for a user. What was stored is then read from the database. The last test builds the
 * start-up chain itself and follows one run from connecting to the backup at close.
 */
#include "MainFixture.h"
#include "core/Version.h"
#include "core/startup/Startup.h"
#include "core/startup/Tfrmsplash.h"
#include "core/windows/Tfrmayarlar.h"
#include "core/windows/Tfrmfirmabilgileri.h"
#include "core/windows/Tfrmhakkinda.h"
#include "core/windows/Tfrmilk.h"
#include "core/windows/Tfrmmain.h"
#include "program/AppWindows.h"
#include "support/Driver.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

using namespace kv;
using kv::test::Driver;
using kv::test::MainFixture;

namespace {

// Gives the stored text as it is, including its letter case.
QString kullanim(const MainFixture& f)
{
    return f.db->scalar(QStringLiteral("Select Kullanim From tbluser")).toString();
}

} // namespace

class GuidesTest : public QObject {
    Q_OBJECT
private slots:
    void firstUseTexts();
    void firstUseStoresOnlyWhenTicked_data();
    void firstUseStoresOnlyWhenTicked();
    void helpShowsTheGuideWithoutTheBox();
    void aboutShowsTheBuiltVersion();
    void versionLineHasFourNumbers_data();
    void versionLineHasFourNumbers();
    void settingsAndCompanyOpenModally();
    void programStartsIntoTheMainWindow();
};

void GuidesTest::firstUseTexts()
{
    MainFixture f;
    Tfrmilk window(f.app);
    Driver d(window);
    QCOMPARE(window.windowTitle(), QStringLiteral("İlk Kullanım"));
    // Texts are compared exactly, so the two spaces inside this sentence are part of what is
    // expected.
    QCOMPARE(d.find<QLabel>(QStringLiteral("lbl_baslik"))->text(),
             QStringLiteral("Programı kullanmaya başlamak  için aşağıdaki adımları takip edebilirsiniz."));
    const QStringList steps = {
            QStringLiteral("1-Hızlı Menü sekmesinden Müşteri Ekle butonuna tıklayarak müşterinizin bilgilerini girin."),
            QStringLiteral("2-Hızlı Menü sekmesinden Hesap Defteri butonuna tıklayın."),
            QStringLiteral("3-Hesap Defteri sayfasından Müşteri Bul butonuna tıklayın."),
            QStringLiteral("4-Müşteri Bul sayfasından işlem yapmak istediğiniz müşteriye çift tıklayın."),
            QStringLiteral("5-Hesap Defteri sayfasından seçmiş olduğunuz müşteriye işlem türüne göre Borç veya    "
                           "Tahsilat Ekle butonunu kullanın"),
            QStringLiteral("6-Müşteri Ekstresini yazdırmak için aynı sayfadan Yazdır butonuna tıklayın."),
    };
    // Labels are numbered from 1 and the list from 0: i = 0 reads lbl_adim1, i = 5 reads
    // lbl_adim6.
    for (int i = 0; i < steps.size(); ++i)
        QCOMPARE(d.find<QLabel>(QStringLiteral("lbl_adim%1").arg(i + 1))->text(), steps[i]);
    QCOMPARE(d.find<QCheckBox>(QStringLiteral("chkbox_tekrargosterme"))->text(), QStringLiteral("Tekrar Gösterme"));
    QCOMPARE(d.find<QAbstractButton>(QStringLiteral("btn_tamam"))->text(), QStringLiteral("Tamam"));
}

void GuidesTest::firstUseStoresOnlyWhenTicked_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("stored");
    // Three ways to leave the window, ticked and not ticked, make six rows.
    for (const char* how : {"Tamam", "close box", "Esc"}) {
        // The stored texts differ in case, "True" against "false", and are compared case by case,
        // so the spelling matters.
        QTest::addRow("%s, ticked", how) << true << QString::fromLatin1(how) << "True";
        QTest::addRow("%s, not ticked", how) << false << QString::fromLatin1(how) << "false";
    }
}

void GuidesTest::firstUseStoresOnlyWhenTicked()
{
    QFETCH(bool, ticked);
    QFETCH(QString, how);
    QFETCH(QString, stored);
    MainFixture f;
    AppWindows windows(f.app);
    // Registered before showFirstUse(), which calls it instead of waiting in a modal loop.
    f.fake.modal.on(QStringLiteral("Tfrmilk"), [&](QDialog& dialog) {
        Driver d(dialog);
        // The handler shows the dialog itself, so that clicks and keys reach visible widgets and
        // isVisible() means something afterwards.
        dialog.show();
        auto* box = d.find<QCheckBox>(QStringLiteral("chkbox_tekrargosterme"));
        // Negative codes lie outside QDialog's 0 and 1. Leaving here skips the tick, so a ticked
        // row then fails on the stored value.
        if (box->isHidden()) return -1;
        if (ticked) d.click(QStringLiteral("chkbox_tekrargosterme"));
        // The tick has to be stored however the window is left, not just through its button.
        if (how == QLatin1String("Tamam"))
            d.click(QStringLiteral("btn_tamam"));
        else if (how == QLatin1String("Esc"))
            d.press(Qt::Key_Escape, QStringLiteral("btn_tamam"));
        else
            dialog.close();
        // A dialog still visible after the chosen way out gives -2 instead of a normal result.
        return dialog.isVisible() ? -2 : dialog.result();
    });
    windows.showFirstUse();
    QCOMPARE(kullanim(f), stored);
    QVERIFY(!windows.firstUse().isVisible());
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
}

void GuidesTest::helpShowsTheGuideWithoutTheBox()
{
    MainFixture f;
    AppWindows windows(f.app);
    QStringList seen;
    // One handler serves both openings and notes the state of the box each time.
    f.fake.modal.on(QStringLiteral("Tfrmilk"), [&](QDialog& dialog) {
        dialog.show();
        seen << (Driver(dialog).find(QStringLiteral("chkbox_tekrargosterme"))->isHidden() ? "hidden" : "shown");
        dialog.accept();
        return dialog.result();
    });
    // Help comes first on purpose: hiding the box for it must not keep it hidden at the next
    // opening.
    Driver(windows.main()).click(QStringLiteral("btn_yardim"));
    windows.showFirstUse(); // shown by itself after start-up it offers the box again
    QCOMPARE(seen, (QStringList {QStringLiteral("hidden"), QStringLiteral("shown")}));
    // Accepting the guide twice without a tick stores nothing.
    QCOMPARE(kullanim(f), QStringLiteral("false"));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
}

void GuidesTest::aboutShowsTheBuiltVersion()
{
    MainFixture f;
    AppWindows windows(f.app);
    // Filled inside the handler, where the dialog is at hand, and compared after the click has
    // returned.
    QString title, name, version;
    f.fake.modal.on(QStringLiteral("Tfrmhakkinda"), [&](QDialog& dialog) {
        Driver d(dialog);
        title = dialog.windowTitle();
        name = d.find<QLabel>(QStringLiteral("lbl_baslik"))->text();
        version = d.find<QLabel>(QStringLiteral("lbl_versiyon"))->text();
        return int(QDialog::Accepted);
    });
    Driver(windows.main()).click(QStringLiteral("btn_hakkinda"));
    QCOMPARE(title, QStringLiteral("Hakkında"));
    QCOMPARE(name, QStringLiteral("Karvola 2.0"));
    // The leading space belongs to the label's text.
    QCOMPARE(version, QStringLiteral(" Versiyon ") + QStringLiteral(KARVOLA_VERSION));
    // Also demands that the built version has four numbers, which comparing it with the macro
    // alone would not show.
    QVERIFY(QRegularExpression(QStringLiteral("^ Versiyon \\d+\\.\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch());
    QCOMPARE(&windows.about(), &windows.about()); // created once
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
}

void GuidesTest::versionLineHasFourNumbers_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("line");
    QTest::newRow("four") << "2.0.0.1"
                          << " Versiyon 2.0.0.1";
    QTest::newRow("two") << "2.1"
                         << " Versiyon 2.1.0.0";
    QTest::newRow("five") << "3.2.1.7.9"
                          << " Versiyon 3.2.1.7";
}

void GuidesTest::versionLineHasFourNumbers()
{
    QFETCH(QString, version);
    QFETCH(QString, line);
    // The function is static, so the line is tested without a window.
    QCOMPARE(Tfrmhakkinda::versionLine(version), line);
}

void GuidesTest::settingsAndCompanyOpenModally()
{
    MainFixture f;
    AppWindows windows(f.app);
    // Keeps addresses, so that the third opening can be recognised as the same object as the
    // first.
    QList<QDialog*> opened;
    const auto record = [&](QDialog& dialog) {
        opened << &dialog;
        return int(QDialog::Rejected);
    };
    // Both windows share one handler, so opened holds them in the order of the clicks.
    f.fake.modal.on(QStringLiteral("kv::Tfrmayarlar"), record);
    f.fake.modal.on(QStringLiteral("kv::Tfrmfirmabilgileri"), record);
    Driver main(windows.main());
    main.click(QStringLiteral("btn_ayarlar"));
    main.click(QStringLiteral("btn_firmabilgileri"));
    main.click(QStringLiteral("btn_ayarlar"));
    QCOMPARE(f.fake.modal.shown,
             (QStringList {QStringLiteral("kv::Tfrmayarlar"), QStringLiteral("kv::Tfrmfirmabilgileri"),
                           QStringLiteral("kv::Tfrmayarlar")}));
    QCOMPARE(opened.size(), 3);
    // The cast gives both sides of QCOMPARE the same pointer type.
    QCOMPARE(opened[0], static_cast<QDialog*>(&windows.settings())); // created once, reused
    QCOMPARE(opened[2], opened[0]);
    QCOMPARE(opened[1], static_cast<QDialog*>(&windows.company()));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
}

// From the program folder through the start-up picture to the main window and the guide,
// as the program runs it.
void GuidesTest::programStartsIntoTheMainWindow()
{
    // MainFixture is not used, because here Startup has to open the connection itself.
    test::TestFolder folder;
    test::FakePlatform fake;
    Startup startup(folder.path(), fake.platform());
    // Comes before startup.database() is used, as the context is built on that connection.
    QVERIFY(startup.connect());
    AppContext app(folder.path(), startup.database(), fake.platform());
    int ended = 0;
    app.setEndProgram([&] { ++ended; });
    AppWindows windows(app);
    bool mainShownFirst = false;
    fake.modal.on(QStringLiteral("Tfrmilk"), [&](QDialog&) {
        // Noted while the guide is opening; afterwards the main window would be visible in either
        // order.
        mainShownFirst = windows.main().isVisible();
        return int(QDialog::Accepted);
    });
    Tfrmsplash splash(startup, fake.platform(), windows);
    splash.start();
    // Time moves just when the test says so, so the hand-over from the start-up picture needs no
    // real waiting.
    fake.clock.advance(100);
    QVERIFY(windows.main().isVisible());
    // The window state is a set of flags, so the one bit is tested instead of comparing the whole
    // value.
    QVERIFY(windows.main().windowState() & Qt::WindowMaximized);
    QVERIFY(mainShownFirst);
    // The record holds the full class name although the handler was registered under the short
    // one.
    QCOMPARE(fake.modal.shown, QStringList {QStringLiteral("kv::Tfrmilk")});
    // Automatic backup is on after a first start; the backup file expected after the close depends
    // on it.
    QCOMPARE(startup.database().scalar(QStringLiteral("Select OtoYedek From tblayar")).toInt(), 1);
    // One close must do both: end the program exactly once and write the day's backup.
    windows.main().close();
    QCOMPARE(ended, 1);
    QVERIFY(QFile::exists(folder.file(QStringLiteral("Oto Yedek/16.12.2026.ydk"))));
    QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join('\n')));
}

QTEST_MAIN(GuidesTest)
#include "tst_guides.moc"
