#include "base/db/Database.h"

#include "base/db/LockWait.h"
#include "base/db/TurkishCollation.h"
#include "base/format/RunFormats.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QStringList>

#include <atomic>
#include <sqlite3.h>
#include <system_error>

namespace kv::db {

namespace {

QByteArray utf8(const QString& s)
{
    return s.toUtf8();
}

// Set by the first report of a damaged page on any connection of this process.
std::atomic<bool> corruptionReported {false};

// An engine failure as an error to throw; a damaged page is remembered for the run.
DbError failure(int code, const QString& engineMessage, const QString& context = {})
{
    DbError error = DbError::fromEngine(code, engineMessage, context);
    if (error.reason() == DbError::Reason::Corrupt) corruptionReported = true;
    return error;
}

// The connection's last failure as an error to throw; context says what was being done.
DbError lastFailure(sqlite3* db, const QString& context = {})
{
    return failure(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), context);
}

} // namespace

// ---- Statement ------------------------------------------------------------------------

Statement::Statement(Database& db, const QString& sql) : db_(db)
{
    const QByteArray text = utf8(sql);
    if (sqlite3_prepare_v2(db.handle(), text.constData(), static_cast<int>(text.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
        const DbError failed = lastFailure(db.handle(), sql);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw failed;
    }
    if (stmt_ == nullptr) throw DbError(QStringLiteral("Boş komut çalıştırılamaz."));
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

bool Statement::hasParameter(const QString& name) const
{
    const QByteArray key = utf8(name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name);
    return sqlite3_bind_parameter_index(stmt_, key.constData()) > 0;
}

QStringList Statement::parameterNames() const
{
    QStringList names;
    const int n = sqlite3_bind_parameter_count(stmt_);
    for (int i = 1; i <= n; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt_, i);
        names << (name ? QString::fromUtf8(name) : QString());
    }
    return names;
}

void Statement::bind(const QString& name, const QVariant& value)
{
    const QByteArray key = utf8(name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name);
    const int index = sqlite3_bind_parameter_index(stmt_, key.constData());
    if (index == 0) throw DbError(QStringLiteral("Parametre bulunamadı: ") + name);
    bind(index, value);
}

void Statement::bind(int position, const QVariant& value)
{
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(stmt_, position, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            rc = sqlite3_bind_int64(stmt_, position, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, position, value.toDouble());
            break;
        case QMetaType::QDate: {
            const QDate d = value.toDate();
            if (!d.isValid()) {
                rc = sqlite3_bind_null(stmt_, position);
                break;
            }
            const QByteArray t = utf8(dbDate(d));
            rc = sqlite3_bind_text(stmt_, position, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            if (!dt.isValid()) {
                rc = sqlite3_bind_null(stmt_, position);
                break;
            }
            const QByteArray t = utf8(dbDateTime(dt));
            rc = sqlite3_bind_text(stmt_, position, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            rc = sqlite3_bind_blob(stmt_, position, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = utf8(value.toString());
            rc = sqlite3_bind_text(stmt_, position, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK) throw lastFailure(db_.handle());
}

bool Statement::step()
{
    db_.awaitLoan();
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const DbError failed = lastFailure(db_.handle(), QString::fromUtf8(sqlite3_sql(stmt_)));
    sqlite3_reset(stmt_);
    throw failed;
}

void Statement::reset()
{
    db_.awaitLoan();
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, column));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt_, column)));
    }
    default:
        return QVariant();
    }
}

std::string_view Statement::textOf(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text) return {};
    return {text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))};
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

// ---- Database -------------------------------------------------------------------------

namespace {

sqlite3* openKeyed(const QString& path, const QString& password, int flags)
{
    sqlite3* db = nullptr;
    const QByteArray file = utf8(path);
    if (sqlite3_open_v2(file.constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw DbError(QStringLiteral("\"%1\" veritabanı dosyası açılamadı.").arg(QFileInfo(path).fileName()));
    }
    const QByteArray key = utf8(password);
    if (sqlite3_key(db, key.constData(), static_cast<int>(key.size())) != SQLITE_OK) {
        sqlite3_close(db);
        throw DbError(QStringLiteral("Veritabanı parolası uygulanamadı."));
    }
    // Before the first read: a file another program holds for a moment is waited for, not
    // taken for a wrong password.
    waitForLocks(db);
    return db;
}

} // namespace

Database::Database(sqlite3* db, QString path) : db_(db), path_(std::move(path)) { }

Database::~Database()
{
    awaitLoan();
    if (borrower_.joinable()) borrower_.join();
    sqlite3_close_v2(db_);
}

namespace {
// Set on the thread that runs lent work, for as long as it runs.
thread_local bool onLentThread = false;
} // namespace

bool Database::borrowing()
{
    return onLentThread;
}

void Database::endLoan() const
{
    if (borrower_.joinable()) borrower_.join();
    lent_.store(false, std::memory_order_release);
}

bool Database::lend(std::function<void()> work)
{
    if (borrowing() || lent()) return false;
    if (borrower_.joinable()) borrower_.join();
    if (sqlite3_get_autocommit(db_) == 0) return false;
    for (sqlite3_stmt* st = sqlite3_next_stmt(db_, nullptr); st; st = sqlite3_next_stmt(db_, st))
        if (sqlite3_stmt_busy(st)) return false;
    lent_.store(true, std::memory_order_release);
    try {
        borrower_ = std::thread([this, work = std::move(work)] {
            onLentThread = true;
            try {
                work();
            } catch (...) {
                // The work tells its own failures; nothing may leave the thread.
            }
            onLentThread = false;
            lent_.store(false, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        lent_.store(false, std::memory_order_release);
        return false;
    }
    return true;
}

std::unique_ptr<Database> Database::open(const QString& path, const QString& password)
{
    if (!QFileInfo(path).isFile())
        throw DbError(QStringLiteral("\"%1\" veritabanı dosyası bulunamadı.").arg(QFileInfo(path).fileName()));
    sqlite3* handle = openKeyed(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX);
    std::unique_ptr<Database> db(new Database(handle, path));
    // Reading the schema proves the password and that the file is a database of ours.
    const QString name = QFileInfo(path).fileName();
    try {
        db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const DbError& e) {
        if (e.reason() == DbError::Reason::Busy)
            throw DbError(QStringLiteral("\"%1\" veritabanı başka bir program tarafından kullanılıyor.").arg(name),
                          DbError::Reason::Busy);
        throw DbError(
                QStringLiteral("\"%1\" veritabanı açılamadı. Veritabanı parolası yanlış ya da dosya bozuk olabilir.")
                        .arg(name),
                e.reason());
    }
    // One file on disk when closed, written through before every commit returns. Every page
    // read is decrypted, so a generous cache keeps a busy customer's rows at hand between
    // refreshes of the same window.
    db->exec(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-65536;"));
    registerTurkishCollation(*db);
    return db;
}

std::unique_ptr<Database> Database::create(const QString& path, const QString& password)
{
    if (QFileInfo::exists(path)) throw DbError(QStringLiteral("\"%1\" zaten var; üzerine yazılmaz.").arg(path));
    sqlite3* handle = openKeyed(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX);
    std::unique_ptr<Database> db(new Database(handle, path));
    db->exec(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"));
    registerTurkishCollation(*db);
    return db;
}

QString Database::lastError() const
{
    return QString::fromUtf8(sqlite3_errmsg(handle()));
}

void Database::fail(const QString& context) const
{
    throw lastFailure(handle(), context);
}

void Database::exec(const QString& sql)
{
    char* error = nullptr;
    const QByteArray text = utf8(sql);
    if (const int rc = sqlite3_exec(handle(), text.constData(), nullptr, nullptr, &error); rc != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : lastError();
        sqlite3_free(error);
        throw failure(sqlite3_extended_errcode(handle()), message, sql);
    }
}

bool Database::readOnly() const
{
    return sqlite3_db_readonly(handle(), "main") == 1;
}

int Database::exec(const QString& sql, const QVariantMap& params)
{
    Statement st(*this, sql);
    for (auto it = params.begin(); it != params.end(); ++it) st.bind(it.key(), it.value());
    while (st.step()) {
    }
    return changes();
}

QVariant Database::scalar(const QString& sql, const QVariantMap& params)
{
    Statement st(*this, sql);
    for (auto it = params.begin(); it != params.end(); ++it) st.bind(it.key(), it.value());
    if (!st.step()) return QVariant();
    return st.value(0);
}

qint64 Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(handle());
}

int Database::changes() const
{
    return sqlite3_changes(handle());
}

bool Database::corruptionSeen()
{
    return corruptionReported;
}

void Database::forgetCorruption()
{
    corruptionReported = false;
}

bool Database::inTransaction() const
{
    return sqlite3_get_autocommit(handle()) == 0;
}

bool Database::tableExists(const QString& table)
{
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table','view') "
                                 "AND lower(name) = lower(:name)"),
                  {{QStringLiteral("name"), table}})
                   .toLongLong() > 0;
}

bool Database::columnExists(const QString& table, const QString& column)
{
    Statement st(*this, QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString(table).remove(QLatin1Char('"'))));
    while (st.step())
        if (st.value(1).toString().compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString Database::keyColumn(const QString& table)
{
    Statement st(*this, QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString(table).remove(QLatin1Char('"'))));
    while (st.step())
        if (st.value(5).toLongLong() > 0) return st.value(1).toString();
    return QString();
}

// ---- Transaction ----------------------------------------------------------------------

Transaction::Transaction(Database& db) : db_(db)
{
    db_.awaitLoan();
    depth_ = db_.savepointDepth_;
    if (depth_ == 0)
        db_.exec(QStringLiteral("BEGIN IMMEDIATE"));
    else
        db_.exec(QStringLiteral("SAVEPOINT kv_%1").arg(depth_));
    ++db_.savepointDepth_;
}

Transaction::~Transaction()
{
    if (done_) return;
    db_.awaitLoan();
    --db_.savepointDepth_;
    try {
        if (depth_ == 0)
            db_.exec(QStringLiteral("ROLLBACK"));
        else
            db_.exec(QStringLiteral("ROLLBACK TO kv_%1; RELEASE kv_%1").arg(depth_));
    } catch (const DbError&) {
        // SQLite may already have rolled back on its own after a failed statement.
    }
}

void Transaction::commit()
{
    if (done_) return;
    if (depth_ == 0)
        db_.exec(QStringLiteral("COMMIT"));
    else
        db_.exec(QStringLiteral("RELEASE kv_%1").arg(depth_));
    done_ = true;
    --db_.savepointDepth_;
}

} // namespace kv::db
