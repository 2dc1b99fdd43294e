#include "base/db/Database.h"
#include "base/log/ProgramLog.h"
#include "core/startup/LastResort.h"
#include "support/FakePlatform.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QTest>
#include <QTimer>
#include <stdexcept>

using namespace kv;
using kv::test::FakePlatform;
using kv::test::TestFolder;

namespace {

GuardedApplication& app()
{
    return *static_cast<GuardedApplication*>(QCoreApplication::instance());
}

int customers(db::Database& d, const QString& name)
{
    return d.scalar(QStringLiteral("SELECT count(*) FROM tblmusteri WHERE Adi = :a"), {{QStringLiteral("a"), name}})
            .toInt();
}

QString logText(const TestFolder& folder)
{
    QFile f(folder.file(QString::fromLatin1(programlog::FileName)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Runs work as a slot of the event loop, the way a button's click runs.
void runAsSlot(const std::function<void()>& work)
{
    bool ran = false;
    QTimer::singleShot(0, QCoreApplication::instance(), [&] {
        ran = true;
        work();
    });
    while (!ran) QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents();
}

} // namespace

class LastResortTest : public QObject {
    Q_OBJECT
private slots:
    void anEscapingExceptionEndsOnlyItsAction();
};

void LastResortTest::anEscapingExceptionEndsOnlyItsAction()
{
    TestFolder folder;
    auto d = folder.open();
    FakePlatform fake;
    programlog::setFolder(folder.path());
    app().guard(&fake.messages, d.get());

    // A slot that began a write by hand and threw half-way: the write is undone, the user is
    // told in Turkish, the detail is in the log, and the program goes on.
    fake.messages.expect(GuardedApplication::unexpectedText(), QStringLiteral("Hata"), MsgIcon::Error);
    runAsSlot([&] {
        d->exec(QStringLiteral("BEGIN IMMEDIATE"));
        d->exec(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES ('YARIM')"));
        throw std::runtime_error("vector::_M_range_check");
    });
    QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join('\n')));
    QVERIFY(!d->inTransaction());
    QCOMPARE(customers(*d, QStringLiteral("YARIM")), 0);
    QVERIFY2(logText(folder).contains(QStringLiteral("vector::_M_range_check")), qPrintable(logText(folder)));
    QVERIFY(!fake.messages.shown().back().text.contains(QStringLiteral("vector")));

    // A data-layer failure no window caught: its own Turkish text, the guarded write rolled
    // back, the engine's words only in the log.
    fake.messages.expect(db::DbError::textOf(db::DbError::Reason::Failed), QStringLiteral("Hata"), MsgIcon::Error);
    runAsSlot([&] {
        db::Transaction tx(*d);
        d->exec(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES ('YARIM')"));
        d->exec(QStringLiteral("UPDATE tblmusteri SET Yok = 1"));
        tx.commit();
    });
    QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join('\n')));
    QVERIFY(!d->inTransaction());
    QCOMPARE(customers(*d, QStringLiteral("YARIM")), 0);
    QVERIFY(logText(folder).contains(QStringLiteral("no such column: Yok")));

    // The next action works as ever.
    runAsSlot([&] { d->exec(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES ('TAM')")); });
    QCOMPARE(customers(*d, QStringLiteral("TAM")), 1);
    QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join('\n')));
    app().guard(nullptr, nullptr);
}

int main(int argc, char* argv[])
{
    GuardedApplication application(argc, argv);
    LastResortTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lastresort.moc"
