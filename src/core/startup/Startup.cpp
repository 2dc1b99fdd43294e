#include "core/startup/Startup.h"

#include "base/db/BusyCalls.h"
#include "base/files/DailyBackup.h"
#include "base/format/RunFormats.h"
#include "base/install/InstallSettings.h"
#include "base/install/KeyRotation.h"
#include "base/platform/Clock.h"
#include "base/platform/Platform.h"
#include "base/platform/WorkRunner.h"
#include "core/mainwindow/MainSettings.h"
#include "core/startup/DataFileOpen.h"
#include "core/startup/FileHealth.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace kv {

namespace {
const QString securityOff = QStringLiteral("GüvenlikKapalı");
} // namespace

Startup::Startup(QString programDir, Platform& platform) : programDir_(std::move(programDir)), platform_(platform) { }

Startup::~Startup() = default;

bool Startup::connectWithKeyMove(const KeyMoveNotice& notice)
{
    // The lock first: a second start while a run is open must not move the file to a new key
    // under that run, nor touch it at all. Without the lock the opening below says why.
    auto lock = std::make_unique<RunLock>(programDir_);
    if (lock->held()) {
        KeyRotation keyMove(programDir_, platform_.clock.now().date());
        const bool told = notice && keyMove.due();
        if (told) notice(true);
        const QString problem = KeyRotation::message(keyMove.run(*lock));
        if (told) notice(false);
        if (!problem.isEmpty()) platform_.messages.warning(problem, QStringLiteral("Uyarı"));
    } else {
        lock.reset();
    }
    return connect(std::move(lock));
}

bool Startup::connect(std::unique_ptr<RunLock> held)
{
    // Going on with a file we cannot read or write would fail at every step after; the
    // user has been told why and the file is left exactly as it is.
    OpenedDataFile opened =
            openDataFile(programDir_, InstallSettings::load(programDir_), platform_.messages, std::move(held));
    if (!opened) return false;
    db_ = std::move(opened.db);
    runLock_ = std::move(opened.lock);
    removeStartupLeftovers(programDir_, *db_);
    return true;
}

void Startup::checkFileInBackground()
{
    // The server looks after its own storage; there is no file here to check.
    if (health_ || !db_ || db_->onServer()) return;
    runner_ = std::make_unique<ThreadRunner>();
    health_ = std::make_unique<FileHealth>(db_->path(), InstallSettings::load(programDir_).databasePassword(),
                                           platform_.messages, *runner_, [] { QCoreApplication::quit(); });
    // A sound file vouches for the last close's copy of it: the day's earlier copy kept
    // beside it is no longer needed.
    health_->setOnSound([this] { removeEarlierCopies(); });
    health_->start();
}

void Startup::removeEarlierCopies()
{
    if (!db_) return;
    try {
        const QString folder = MainSettings::read(*db_).autoBackupFolder;
        if (!folder.isEmpty()) DailyBackup::removeEarlierCopies(QDir(programDir_).absoluteFilePath(folder));
    } catch (const db::DbError&) {
        // The copies stay for the next start; nothing is lost by that.
    }
}

void Startup::prepare(const std::function<void()>& busy)
{
    // An upgrade that adds an index, or the one-off cash sums, reads a large file through.
    const db::BusyCalls calls(*db_, busy);
    upgrade_ = schema::SchemaUpgrade(*db_).run();
    if (upgrade_.failed) {
        // The version stays at the last completed step; the next start retries.
        platform_.messages.error(upgrade_.error, QStringLiteral("Hata"));
        return;
    }
    try {
        // Once per file, here rather than at the first opening of the cash book or report.
        schema::ensureCashTypeSums(*db_);
        schema::ensureCustomerSums(*db_);
        schema::ensureSupplierSums(*db_);
        schema::ensureKeptCounts(*db_);
    } catch (const db::DbError& e) {
        platform_.messages.error(e.message(), QStringLiteral("Hata"));
    }
    try {
        if (userValue("Hatirla") == QLatin1String("$")) RunFormats::setCurrencySymbol(QStringLiteral("$"));
    } catch (const db::DbError& e) {
        platform_.messages.error(e.message(), QStringLiteral("Hata"));
    }
}

QString Startup::userValue(const char* column)
{
    return db_->scalar(QStringLiteral("Select %1 From tbluser").arg(QLatin1String(column))).toString();
}

void Startup::handOver(StartupHandover& next)
{
    QString user;
    try {
        user = userValue("User");
    } catch (const db::DbError& e) {
        platform_.messages.error(e.message(), QStringLiteral("Hata"));
    }
    if (user != securityOff) {
        next.showLogin();
        return;
    }
    showMainThenFirstUse(*db_, platform_.messages, next);
}

void showMainThenFirstUse(db::Database& db, MessageService& messages, StartupHandover& next)
{
    next.showMain();
    QString firstUse;
    try {
        firstUse = db.scalar(QStringLiteral("Select Kullanim From tbluser")).toString();
    } catch (const db::DbError& e) {
        messages.error(e.message(), QStringLiteral("Hata"));
        return;
    }
    if (firstUse == QLatin1String("false")) next.showFirstUse();
}

} // namespace kv
