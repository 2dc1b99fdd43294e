/*
 * Makes keyed SQLite files and whole folders for the backup tests, and reads them back for
 * comparison. The writing helpers throw std::runtime_error when SQLite refuses, while the reading
 * ones open read-only and give empty text for a file that does not open. Both sorts close their
 * connection before returning, so a lock outlives a call just where OpenTransaction holds it. An
 * interrupted write is staged by capturing the files in mid-transaction and putting those bytes
 * back after the rollback.
 */
#include "support/Fixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/stat.h>

namespace sk::test {

namespace {

// The caller owns the connection and must close it. A wrong password goes unnoticed here, because
// sqlite3_key does not try the key on the file: the first statement that reads a page fails
// instead.
sqlite3* openKeyed(const QString& path, const QString& password, int flags)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open test data file");
    }
    // The key has to be set before the first statement touches the file. Its length is counted in
    // UTF-8 bytes: "başka-parola" has 12 letters but 13 bytes.
    if (!password.isEmpty()) {
        const QByteArray key = password.toUtf8();
        sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
    }
    return db;
}

void exec(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before sqlite3_free and the throw.
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("test statement failed: " + message);
    }
}

} // namespace

void createDataFile(const QString& path, const QString& marker, const QString& password, int extraRows)
{
    // Without this, CREATE TABLE would fail on a path that already holds a data file. Tests rely
    // on it to write a file again under another key or marker.
    QFile::remove(path);
    sqlite3* db = openKeyed(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    try {
        exec(db, QStringLiteral("CREATE TABLE tbluser(Sirano INTEGER PRIMARY KEY AUTOINCREMENT, User TEXT, "
                                "Password TEXT, Hatirla TEXT, Kullanim TEXT, Versiyon INTEGER);"
                                "INSERT INTO tbluser(User, Password, Hatirla, Kullanim, Versiyon) "
                                "VALUES('%1', '', 'false', 'false', 1925);")
                         .arg(marker));
        // Each filler row is its number padded with zeros to 500 digits, so 600 rows hold about
        // 300 KB. The guard matters at 0, where the SELECT 1 that starts the recursion would still
        // insert one row.
        if (extraRows > 0) {
            exec(db, QStringLiteral("CREATE TABLE dolgu(Metin TEXT);"
                                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                    "INSERT INTO dolgu SELECT printf('%.500d', i) FROM n;")
                             .arg(extraRows));
        }
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

void execOn(const QString& path, const QString& sql, const QString& password)
{
    // No SQLITE_OPEN_CREATE here, so a missing file throws instead of appearing empty.
    sqlite3* db = openKeyed(path, password, SQLITE_OPEN_READWRITE);
    try {
        exec(db, sql);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

QString markerOf(const QString& path, const QString& password)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {};
    }
    if (!password.isEmpty()) {
        const QByteArray key = password.toUtf8();
        sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
    }
    QString marker;
    sqlite3_stmt* stmt = nullptr;
    // Preparing reads the schema, so a wrong key or a file that is no database fails at this point
    // and leaves the marker empty.
    if (sqlite3_prepare_v2(db, "SELECT User FROM tbluser ORDER BY Sirano", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        marker = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    // Finalize comes before close, since sqlite3_close refuses while a statement is still open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return marker;
}

namespace {

// Gives one string per row with the cells joined by "|"; columns of 0 takes the full width of the
// result. A statement that cannot be prepared gives "<hata>" alone, and one that fails midway adds
// it after the rows already read, so a partial result differs from a whole one.
QStringList column(sqlite3* db, const QString& sql, int columns = 1)
{
    QStringList values;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return {QStringLiteral("<hata>")};
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const int count = columns > 0 ? columns : sqlite3_column_count(stmt);
        QStringList row;
        for (int i = 0; i < count; ++i)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
        values << row.join(QLatin1Char('|'));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) values << QStringLiteral("<hata>");
    return values;
}

sqlite3* openReading(const QString& path, const QString& password)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    if (!password.isEmpty()) {
        const QByteArray key = password.toUtf8();
        sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
    }
    return db;
}

} // namespace

// Tables sorted by name and rows by rowid make the text independent of how the pages are laid out.
// SQLite's own tables, such as the sqlite_sequence that AUTOINCREMENT brings, are left out.
QString contentsOf(const QString& path, const QString& password)
{
    sqlite3* db = openReading(path, password);
    if (!db) return {};
    QStringList all;
    const QStringList tables = column(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                         "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    for (const QString& table : tables) {
        // Listing the tables is the first read of the file, so a wrong key ends here.
        if (table == QLatin1String("<hata>")) {
            sqlite3_close(db);
            return {};
        }
        // A fresh data file gives "tbluser:" and then "1|MEVCUT||false|false|1925".
        all << table + QLatin1Char(':')
            << column(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table), 0);
    }
    sqlite3_close(db);
    return all.join(QLatin1Char('\n'));
}

QString queryOn(const QString& path, const QString& sql, const QString& password)
{
    sqlite3* db = openReading(path, password);
    if (!db) return {};
    const QStringList values = column(db, sql);
    sqlite3_close(db);
    return values.join(QLatin1Char('\n'));
}

QString leaveInterruptedWrite(const QString& path, const QString& password)
{
    // The filler has to outgrow the ten-page cache set below, or the update would stay in memory
    // until the commit.
    createDataFile(path, QStringLiteral("MEVCUT"), password, 600);
    const QString committed = contentsOf(path, password);
    const QString journal = path + QStringLiteral("-journal");
    QByteArray fileBytes;
    QByteArray journalBytes;
    sqlite3* db = openKeyed(path, password, SQLITE_OPEN_READWRITE);
    try {
        // A small page cache makes SQLite write changed pages into the file before the commit.
        exec(db, QStringLiteral("PRAGMA cache_size = 10; PRAGMA synchronous = OFF; BEGIN IMMEDIATE;"
                                "UPDATE dolgu SET Metin = 'YARIM'; UPDATE tbluser SET User = 'YARIM';"));
        // The files as they are at this moment are what a kill -9 would leave.
        fileBytes = readBytes(path);
        // Read before the ROLLBACK, which puts the old pages back and retires the journal.
        journalBytes = readBytes(journal);
        exec(db, QStringLiteral("ROLLBACK"));
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
    // After the rollback the file is back in its committed state. If the captured bytes equal it,
    // no changed page was spilled and the tests built on this would prove nothing.
    if (journalBytes.isEmpty() || fileBytes == readBytes(path))
        throw std::runtime_error("the unfinished change never reached the file");
    // Written after the connection is closed, so that it cannot act on the journal put back here.
    writeBytes(path, fileBytes);
    writeBytes(journal, journalBytes);
    return committed;
}

int permissionBits(const QString& path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
    // The mask drops the file type: a regular file with mode 0100600 gives 0600.
    return static_cast<int>(info.st_mode & 07777);
}

// A file that cannot be opened reads as empty; leaveInterruptedWrite uses this to notice a missing
// journal.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString relative = root.relativeFilePath(it.filePath());
        // Folders are entered with a trailing "/" and no bytes, so an empty folder still shows in
        // a comparison.
        files.insert(it.fileInfo().isDir() ? relative + QLatin1Char('/') : relative,
                     it.fileInfo().isDir() ? QByteArray() : readBytes(it.filePath()));
    }
    return files;
}

TestProgramFolder::TestProgramFolder()
{
    if (!dir_.isValid()) throw std::runtime_error("cannot make a temporary folder");
    {
        // The inner scope ends the QSettings object, which writes the ini to disk before the
        // constructor goes on.
        QSettings ini(file(QStringLiteral("karvola.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Veritabani/Parola"), testPassword);
    }
    createDataFile(dataFile(), QStringLiteral("MEVCUT"));
}

// A plain BEGIN takes no lock until the SELECT reads, which then holds a shared one. BEGIN
// IMMEDIATE takes the write lock at once, and its update stays uncommitted.
OpenTransaction::OpenTransaction(const QString& path, Kind kind, const QString& password)
        : db_(openKeyed(path, password, SQLITE_OPEN_READWRITE))
{
    if (kind == Kind::Reading)
        exec(db_, QStringLiteral("BEGIN; SELECT count(*) FROM tbluser;"));
    else
        exec(db_, QStringLiteral("BEGIN IMMEDIATE; UPDATE tbluser SET Kullanim = 'true';"));
}

OpenTransaction::~OpenTransaction()
{
    // Undoes the update of the Writing kind. The result is ignored because a destructor must not
    // throw, as exec would.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
}

ProcessHoldingFile::ProcessHoldingFile(const QString& path)
{
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    if (sleep.isEmpty()) return;
    // The file is the helper's standard input: open for as long as it runs.
    process_.setStandardInputFile(path);
    process_.start(sleep, {QStringLiteral("600")});
    started_ = process_.waitForStarted();
}

ProcessHoldingFile::~ProcessHoldingFile()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        // Waiting after the kill makes sure the process has ended, and with it its hold on the
        // file.
        process_.waitForFinished();
    }
}

} // namespace sk::test
