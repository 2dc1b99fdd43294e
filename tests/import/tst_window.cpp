/*
 * Drives the window that turns an old database into the program's data file, from picking the old
 * file to the restart. Each test builds a Fixture, which writes an old file and hands the window a
 * runner that works inside the click, so results can be checked as soon as the click returns.
 * Dialog answers and expected message boxes are queued before the click that needs them. The tests
 * read the window's info text, the restart counter and the files left in the folder.
 */
#include "BookExport.h"
#include "OldBooksFixture.h"
#include "SchemaFixtures.h"
#include "base/install/AppContext.h"
#include "base/platform/WorkRunner.h"
#include "import/windows/Tfrmaktarim.h"
#include "support/Driver.h"
#include "support/FakePlatform.h"
#include "support/TestFolder.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kv;
using kv::test::Driver;
using kv::test::FakePlatform;
using kv::test::TestFolder;

namespace {

const QString title = QStringLiteral("Veritabanı Dönüştürme");
// The kept file's name carries the fake platform's day, 16.12.2026, so the whole text can be a
// constant.
const QString question = QStringLiteral(
        "Seçilen eski veritabanı yeni bir veri dosyasına dönüştürülecek ve programın şu anki veri dosyasının yerini "
        "alacak. Şu anki veri dosyası \"16.12.2026_veri.mdb\" adıyla saklanır; ardından program yeniden başlar.\n"
        "Devam edilsin mi?");

// Runs the work at once; before it, what a user does while it runs.
class InlineRunner final : public WorkRunner {
public:
    // Runs on the same thread just before the work and stays set for later runs; empty means
    // nothing happens.
    std::function<void()> meanwhile;
    void run(std::function<void(const std::atomic<bool>&)> work, std::function<void()> done) override
    {
        if (meanwhile) meanwhile();
        // Never turns true, so a cancel clicked in meanwhile has to reach the conversion through
        // the window, not through this flag.
        const std::atomic<bool> stop {false};
        work(stop);
        // Called before run() returns, so the click that started the work comes back with its
        // outcome already handled.
        done();
    }
};

// Gives an empty array when the file cannot be opened; a real SHA-256 digest has 32 bytes, so the
// two cannot be confused.
QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Member order matters: app refers to db and fake, and window refers to app and counts into
// restarted. Destruction goes the other way round, so window goes first.
struct Fixture {
    TestFolder folder;
    FakePlatform fake;
    std::unique_ptr<db::Database> db = folder.open();
    AppContext app {folder.path(), *db, fake.platform()};
    int restarted = 0;
    // Not owned: the window takes the runner over in the constructor, and this pointer is for
    // setting meanwhile afterwards.
    InlineRunner* runner = nullptr;
    Tfrmaktarim window {app, [this] { ++restarted; }};
    QString old = folder.file(QStringLiteral("ESKI.mdb"));

    Fixture()
    {
        // The source is built at version 1925, the number the window must later show, and then
        // written out as the password-protected old file.
        auto source = test::makeFileAtVersion(folder.file(QStringLiteral("kaynak.db")), 1925);
        test::fillBooks(*source);
        jet::writeBooks(*source, old, QStringLiteral("3917260"));
        auto r = std::make_unique<InlineRunner>();
        // Taken before the move, which leaves r empty.
        runner = r.get();
        window.setRunner(std::move(r));
    }
    QString info() { return Driver(window).find<QPlainTextEdit>(QStringLiteral("mm_bilgi"))->toPlainText(); }
};

} // namespace

class TestWindow : public QObject {
    Q_OBJECT

private slots:
    // The old file is picked through the Turkish open dialog, its contents shown, converted,
    // summed up, and the program restarted on the new file.
    void picksShowsAndConverts()
    {
        Fixture f;
        Driver d(f.window);
        // Queued first, since the dialog is asked for during the click. No password is typed in
        // this test, so the window must open the file with what its field holds at the start.
        f.fake.dialogs.openAnswers.push_back(f.old);
        d.click(QStringLiteral("btn_sec"));
        QCOMPARE(f.fake.dialogs.asked, QStringList {QStringLiteral("Eski Veritabanını Seçiniz")});
        QVERIFY2(f.info().contains(QStringLiteral("Veritabanı sürümü: 1925")), qPrintable(f.info()));
        QVERIFY(f.info().contains(QStringLiteral("Kayıtların tarih aralığı: 01.01.1900 - 31.12.2099")));
        QVERIFY(f.info().contains(QStringLiteral("Müşteri hareketleri              6")));
        QVERIFY(d.find<QPushButton>(QStringLiteral("btn_donustur"))->isEnabled());

        f.fake.messages.expect(question, title, MsgIcon::Question, MsgAnswer::Yes);
        // The pattern accepts 20 to 29 carried records but exactly 0 failed ones. Dots are escaped
        // because the text is a regular expression.
        f.fake.messages.expectMatching(
                QStringLiteral("Eski kayıtlar aktarıldı: 2\\d kayıt, 0 aktarılamayan\\.\n"
                               "Özet, program klasöründeki \"Aktarım Özeti 16\\.12\\.2026 10\\.00\\.txt\" "
                               "dosyasına yazıldı\\.\nProgram yeni veri dosyasıyla yeniden başlayacak\\."),
                title, MsgIcon::Information);
        d.click(QStringLiteral("btn_donustur"));
        QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.fake.problems().join(QLatin1Char('\n'))));
        QCOMPARE(f.restarted, 1);
        QVERIFY(QFile::exists(f.folder.file(QStringLiteral("16.12.2026_veri.mdb"))));
        QVERIFY(QFile::exists(f.folder.file(QStringLiteral("Aktarım Özeti 16.12.2026 10.00.txt"))));
        // A new connection reads the file now in place; f.db was opened before the exchange. The 6
        // rows match the 6 movements shown before converting.
        auto converted = f.folder.open();
        QCOMPARE(converted->scalar(QStringLiteral("SELECT count(*) FROM tblislem")).toInt(), 6);
    }

    // A wrong password is said in the window; the right one typed in shows the contents.
    void wrongPasswordThenRight()
    {
        Fixture f;
        Driver d(f.window);
        auto* parola = d.find<QLineEdit>(QStringLiteral("edt_parola"));
        // Set before the file is picked, so the first attempt to open it already uses the wrong
        // password.
        parola->setText(QStringLiteral("1111"));
        f.fake.dialogs.openAnswers.push_back(f.old);
        d.click(QStringLiteral("btn_sec"));
        QVERIFY(f.info().contains(QStringLiteral("Veritabanı şifresi yanlış")));
        QVERIFY(!d.find<QPushButton>(QStringLiteral("btn_donustur"))->isEnabled());
        parola->setText(QStringLiteral("3917260"));
        // QLineEdit::setText does not emit editingFinished, so the test emits it as leaving the
        // field would.
        emit parola->editingFinished();
        QVERIFY(f.info().contains(QStringLiteral("Veritabanı sürümü: 1925")));
        QVERIFY(d.find<QPushButton>(QStringLiteral("btn_donustur"))->isEnabled());
    }

    // "Hayır" to the question, or "İptal" while it converts: the data file stays as it was.
    void declinedOrCancelledChangesNothing()
    {
        Fixture f;
        Driver d(f.window);
        // Taken before both rounds, so one comparison at the end covers the refusal and the
        // cancel.
        const QByteArray before = digest(f.folder.dataFile());
        f.fake.dialogs.openAnswers.push_back(f.old);
        d.click(QStringLiteral("btn_sec"));
        f.fake.messages.expect(question, title, MsgIcon::Question, MsgAnswer::No);
        d.click(QStringLiteral("btn_donustur"));

        // Set after the refused round; the cancel button is pressed once the second round has been
        // confirmed and its work is about to begin.
        f.runner->meanwhile = [&] { d.click(QStringLiteral("btn_iptal")); };
        f.fake.messages.expect(question, title, MsgIcon::Question, MsgAnswer::Yes);
        f.fake.messages.expect(QStringLiteral("Aktarım iptal edildi; hiçbir şey değişmedi."), title, MsgIcon::Error);
        d.click(QStringLiteral("btn_donustur"));
        QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.fake.problems().join(QLatin1Char('\n'))));
        QCOMPARE(f.restarted, 0);
        QCOMPARE(digest(f.folder.dataFile()), before);
        // A cancelled conversion must also release the window, not just leave the file alone.
        QVERIFY(!f.window.busy());
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
