/*
 * Opens the books for a run, either Veri.mdb in the program folder or the database on the
 * installation's server, and pairs them with the folder's run lock. For the local file the checks
 * follow a fixed order: presence, size, a folder that takes new files, the lock, the opening
 * itself and last the tbluser table. The first one that fails ends the attempt with an empty
 * result, which tests as false. Clearing leftover temporary files is a separate call that needs
 * the database already open.
 */
#include "core/startup/DataFileOpen.h"

#include "base/files/SafeFiles.h"
#include "base/install/KeyRotation.h"
#include "base/platform/MessageService.h"
#include "core/mainwindow/MainSettings.h"
#include "core/startup/InterruptedRestore.h"
#include "durable/InterruptedRestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace kv {

namespace {

const QString title = QStringLiteral("Önemli uyarı");
const QString untouchedAndEnd = QStringLiteral("Dosyaya dokunulmadı. Program kapanacaktır.");
const QString restoreHint =
        QStringLiteral("Son sağlam yedeği \"Yedekle & Geri Yükle\" programıyla (saklavan) geri yükleyin.\n");

const QString missingText =
        QStringLiteral("Program çalışması için gerekli olan \"Veri.mdb\" adındaki veritabanı bulunamadı\n"
                       "Program kapanacaktır.");
const QString emptyText = QStringLiteral("\"Veri.mdb\" veritabanı dosyası boş (0 bayt); içinde hiç kayıt yok.\n") +
                          restoreHint + untouchedAndEnd;
const QString unreadableText =
        QStringLiteral("\"Veri.mdb\" veritabanı açılamadı. Veritabanı parolası yanlış ya da dosya bozuk olabilir.\n") +
        untouchedAndEnd;
const QString notOursText =
        QStringLiteral(
                "\"Veri.mdb\" bu programın veritabanı değil ya da eksik: kullanıcı tablosu (tbluser) bulunamadı.\n") +
        restoreHint + untouchedAndEnd;
const QString busyText =
        QStringLiteral("\"Veri.mdb\" veritabanı başka bir program tarafından kullanılıyor.\n"
                       "O programı (örneğin \"Yedekle & Geri Yükle\") kapatıp Karvola'yı yeniden açın.\n") +
        untouchedAndEnd;
const QString readOnlyFileText =
        QStringLiteral(
                "\"Veri.mdb\" veritabanı dosyası salt okunur; programın kayıt yapabilmesi için dosyaya yazma izni "
                "gerekir.\nDosyanın salt okunur özelliğini kaldırıp Karvola'yı yeniden açın.\n") +
        untouchedAndEnd;
const QString alreadyOpenText = QStringLiteral(
        "Karvola bu veri dosyasıyla zaten açık. Aynı veri dosyası üzerinde ikinci bir Karvola açılamaz.\n"
        "Açık olan Karvola penceresini kullanın.");

QString readOnlyFolderText(const QString& folder)
{
    return QStringLiteral("Program klasörüne yazılamıyor:\n%1\nProgramın kayıt yapabilmesi için bu klasöre yazma "
                          "izni gerekir. Klasörün izinlerini düzeltip Karvola'yı yeniden açın.\n")
                   .arg(QDir::toNativeSeparators(folder)) +
           untouchedAndEnd;
}

// SQLite writes its journal beside the data file: the folder must take new files.
bool folderTakesFiles(const QString& folder)
{
    // An empty name means that no file could be reserved. Otherwise the file is removed again,
    // since only the attempt matters.
    const QString probe = files::reserveTemporary(folder);
    if (probe.isEmpty()) return false;
    QFile::remove(probe);
    return true;
}

} // namespace

namespace {

using Opener = std::function<std::unique_ptr<db::Database>(const QString& path)>;

// Both ways of opening the local file share these checks; the caller supplies only the step that
// opens it, by password or by installation keys. A db::DbError from that step is caught here and
// turned into a message. The held lock may be null.
OpenedDataFile openWith(const QString& programDir, MessageService& messages, const Opener& open,
                        std::unique_ptr<RunLock> held = nullptr)
{
    // Both members stay null until the last lines, so each early return gives a result that tests
    // false, and a lock or database obtained by then ends with the function.
    OpenedDataFile opened;
    const QString path = QDir(programDir).filePath(QStringLiteral("Veri.mdb"));
    QFileInfo file(path);
    if (!file.isFile()) {
        // Without traces of a restore this is simply a missing file. With them, the offer does its
        // own telling, so a refusal below returns without a second message.
        if (!durable::findInterruptedRestore(programDir).found()) {
            messages.info(missingText, title);
            return opened;
        }
        // A restore interrupted half-way: its safety copy is offered in the data file's place.
        if (!offerSafetyCopyOfInterruptedRestore(programDir, messages)) return opened;
        // QFileInfo remembers what it read earlier. Without the refresh, the size check below
        // could still see the missing file's 0 bytes and report the copy just put back as empty.
        file.refresh();
    }
    // SQLite would take an empty file for a new database and fail at every step after.
    if (file.size() == 0) {
        messages.error(emptyText, title);
        return opened;
    }
    if (!folderTakesFiles(programDir)) {
        messages.error(readOnlyFolderText(programDir), title);
        return opened;
    }
    // A lock passed in is reused only when it is really held; a null or unheld one leads to a new
    // attempt. Trying for a second lock beside a held one could make the run mistake itself for
    // another.
    auto lock = held && held->held() ? std::move(held) : std::make_unique<RunLock>(programDir);
    if (lock->outcome() != RunLock::Outcome::Taken) {
        // Only HeldElsewhere means that another run has the folder. The remaining failures are
        // told as a folder that cannot be written.
        if (lock->outcome() == RunLock::Outcome::HeldElsewhere)
            messages.warning(alreadyOpenText, QStringLiteral("Uyarı"));
        else
            messages.error(readOnlyFolderText(programDir), title);
        return opened;
    }
    std::unique_ptr<db::Database> db;
    try {
        db = open(path);
    } catch (const db::DbError& e) {
        // Busy is a warning, as the user can cure it by closing the other program. Reasons without
        // a case of their own share the text that names a wrong password or a broken file as
        // possible causes.
        switch (e.reason()) {
        case db::DbError::Reason::Busy:
            messages.warning(busyText, title);
            break;
        case db::DbError::Reason::ReadOnly:
            messages.error(readOnlyFileText, title);
            break;
        default:
            messages.error(unreadableText, title);
            break;
        }
        return opened;
    }
    // An opening can succeed and still give a read-only connection, so this is asked apart from
    // the ReadOnly error above; both end in the same text.
    if (db->readOnly()) {
        messages.error(readOnlyFileText, title);
        return opened;
    }
    // A query can throw even after the opening went through, so it has a try of its own. That
    // keeps an unreadable file apart from a readable one that lacks the table.
    try {
        if (!db->tableExists(QStringLiteral("tbluser"))) {
            messages.error(notOursText, title);
            return opened;
        }
    } catch (const db::DbError&) {
        messages.error(unreadableText, title);
        return opened;
    }
    opened.db = std::move(db);
    opened.lock = std::move(lock);
    return opened;
}

} // namespace

OpenedDataFile openDataFile(const QString& programDir, const QString& password, MessageService& messages)
{
    // Capturing by reference is enough, because openWith calls the opener before it returns and
    // does not keep it.
    return openWith(programDir, messages, [&](const QString& path) { return db::Database::open(path, password); });
}

namespace {

// The books on the installation's server, with the folder's run lock all the same: two runs
// of one installation would share its settings and its close-time copy.
OpenedDataFile openServerBooks(const QString& programDir, const InstallSettings& settings, MessageService& messages,
                               std::unique_ptr<RunLock> held)
{
    OpenedDataFile opened;
    // The lock is settled before the server is contacted, so a second run on the folder is turned
    // away without a connection.
    auto lock = held && held->held() ? std::move(held) : std::make_unique<RunLock>(programDir);
    if (lock->outcome() != RunLock::Outcome::Taken) {
        if (lock->outcome() == RunLock::Outcome::HeldElsewhere)
            messages.warning(alreadyOpenText, QStringLiteral("Uyarı"));
        else
            messages.error(readOnlyFolderText(programDir), title);
        return opened;
    }
    try {
        auto db = db::Database::connect(settings.server());
        // A connection alone is not enough: the named database can exist without the program's
        // tables, and the message then names the command that moves the data there.
        if (!db->tableExists(QStringLiteral("tbluser"))) {
            messages.error(
                    QStringLiteral("Veri sunucusundaki \"%1\" veritabanında Karvola verileri yok.\nYapılacak iş: "
                                   "Verileri sunucuya taşımak için program klasöründe \"karvola "
                                   "--sunucuya-tasi\" komutunu çalıştırın ya da karvola.ini dosyasının "
                                   "[Sunucu] bölümünü denetleyin.")
                            .arg(settings.server().database),
                    title);
            return opened;
        }
        opened.db = std::move(db);
    } catch (const db::DbError& e) {
        // The error's own message is shown here, where the local file has fixed texts chosen by
        // reason.
        messages.error(e.message(), title);
        return opened;
    }
    // Reached only with a connected database that has tbluser. On the returns above, the lock is
    // still local and ends with the function.
    opened.lock = std::move(lock);
    return opened;
}

} // namespace

OpenedDataFile openDataFile(const QString& programDir, const InstallSettings& settings, MessageService& messages,
                            std::unique_ptr<RunLock> held)
{
    // On a server, Veri.mdb is not looked for at all. The caller's lock is moved into whichever
    // path runs.
    if (settings.onServer()) return openServerBooks(programDir, settings, messages, std::move(held));
    return openWith(
            programDir, messages, [&](const QString& path) { return openWithInstallationKeys(path, settings); },
            std::move(held));
}

void removeStartupLeftovers(const QString& programDir, db::Database& db)
{
    // The program folder comes first, as it needs no setting: it is cleared even when reading the
    // settings throws.
    files::removeLeftovers(programDir);
    try {
        const QString folder = MainSettings::read(db).autoBackupFolder;
        // A relative folder is taken from the program folder and an absolute one is used as it is:
        // "Yedek" with the program in C:/App gives C:/App/Yedek.
        if (!folder.isEmpty()) files::removeLeftovers(QDir(programDir).absoluteFilePath(folder));
    } catch (const db::DbError&) {
        // An older file without the backup setting yet: nothing of ours can be there.
    }
}

} // namespace kv
