#include "startup/Startup.h"

#include "app/InstallSettings.h"
#include "app/KeyRotation.h"
#include "format/RunFormats.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>

namespace kv {

namespace {
const QString missingFileText = QStringLiteral(
    "Program çalışması için gerekli olan \"Veri.mdb\" adındaki veritabanı bulunamadı\n"
    "Program kapanacaktır.");
const QString warningTitle = QStringLiteral("Önemli uyarı");
const QString unreadableFileText = QStringLiteral(
    "\"Veri.mdb\" veritabanı açılamadı. Veritabanı parolası yanlış ya da dosya bozuk olabilir.\n"
    "Dosyaya dokunulmadı. Program kapanacaktır.");
const QString securityOff = QStringLiteral("GüvenlikKapalı");
} // namespace

Startup::Startup(QString programDir, Platform& platform)
    : programDir_(std::move(programDir)), platform_(platform)
{
}

Startup::~Startup() = default;

bool Startup::connect()
{
    const QString path = QDir(programDir_).filePath(QString::fromLatin1(DataFileName));
    if (!QFileInfo(path).isFile()) {
        platform_.messages.info(missingFileText, warningTitle);
        return false;
    }
    try {
        db_ = openDataFile(path, InstallSettings::load(programDir_));
    } catch (const db::DbError&) {
        // Going on with a file we cannot read would fail at every step after; the file
        // itself is left exactly as it is.
        platform_.messages.error(unreadableFileText, warningTitle);
        return false;
    }
    return true;
}

void Startup::prepare()
{
    upgrade_ = schema::SchemaUpgrade(*db_).run();
    if (upgrade_.failed) {
        // The version stays at the last completed step; the next start retries.
        platform_.messages.error(upgrade_.error, QStringLiteral("Hata"));
        return;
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
