#include "base/db/SqliteEngine.h"

#include "base/db/DbError.h"
#include "base/db/LockWait.h"
#include "base/db/RowWatch.h"
#include "base/db/TurkishCollation.h"
#include "base/format/RunFormats.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <sqlite3.h>

namespace kv::db {

namespace {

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
    // Code and message both belong to the connection's latest call, so this must run before any
    // other call on db that could replace them.
    return failure(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), context);
}

// One prepared statement, owned from constructor to destructor; the connection is only borrowed.
// Parameter positions count from 1, columns from 0.
class SqliteCursor final : public Cursor {
public:
    SqliteCursor(sqlite3* db, const QString& sql) : db_(db)
    {
        const QByteArray text = sql.toUtf8();
        // Only the first statement of the text is compiled, and with no tail pointer the rest is
        // ignored. A text of several statements goes through exec.
        if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &stmt_, nullptr) != SQLITE_OK) {
            // The error is copied before anything else touches the connection. A throwing
            // constructor gets no destructor call, so the handle is let go here.
            const DbError failed = lastFailure(db, sql);
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw failed;
        }
        // A text of blanks or comments alone prepares without error but gives no statement to
        // step.
        if (stmt_ == nullptr) throw DbError(QStringLiteral("Boş komut çalıştırılamaz."));
    }
    ~SqliteCursor() override { sqlite3_finalize(stmt_); }

    int parameterIndex(const QByteArray& colonName) const override
    {
        // The name carries its colon, as in ":id"; the answer is 0 when the statement has no such
        // parameter.
        return sqlite3_bind_parameter_index(stmt_, colonName.constData());
    }

    QStringList parameterNames() const override
    {
        QStringList names;
        const int n = sqlite3_bind_parameter_count(stmt_);
        for (int i = 1; i <= n; ++i) {
            const char* name = sqlite3_bind_parameter_name(stmt_, i);
            // A plain "?" has no name and gives an empty string, so the list keeps its places:
            // parameter n is at index n - 1.
            names << (name ? QString::fromUtf8(name) : QString());
        }
        return names;
    }

    void bind(int position, const QVariant& value) override
    {
        // SQLite refuses a position out of range, and also a statement that has been stepped but
        // not reset; both end in a throw here.
        if (bindValue(position, value) != SQLITE_OK) throw lastFailure(db_);
    }

    bool step() override
    {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // The error is built first, then the reset ends the failed run so that the statement no
        // longer holds anything open.
        const DbError failed = lastFailure(db_, QString::fromUtf8(sqlite3_sql(stmt_)));
        sqlite3_reset(stmt_);
        throw failed;
    }

    void reset() override
    {
        sqlite3_reset(stmt_);
        // sqlite3_reset alone keeps the old values. Cleared, a parameter not bound again counts as
        // NULL instead of repeating the last run's value.
        sqlite3_clear_bindings(stmt_);
    }

    int columnCount() const override { return sqlite3_column_count(stmt_); }
    QString columnName(int column) const override { return QString::fromUtf8(sqlite3_column_name(stmt_, column)); }

    QVariant value(int column) const override
    {
        // SQLite types each stored value, not the column, so one column may give a number in one
        // row and text in the next. NULL comes back as an invalid QVariant.
        switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt_, column));
        case SQLITE_TEXT: {
            // The text is fetched before its length, because fetching may convert the value and
            // change the byte count. With the length given, a zero byte inside the text does not
            // cut it short.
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

    std::string_view textOf(int column) const override
    {
        // The view points into SQLite's own memory and lasts only until the next step, reset or
        // end of the cursor. Reading a number this way converts it, after which its column type is
        // undefined, so ask isNull or value first.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        if (!text) return {};
        return {text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))};
    }

    bool isNull(int column) const override { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

private:
    int bindText(int position, const QString& text)
    {
        const QByteArray t = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy; t is gone as soon as this returns.
        return sqlite3_bind_text(stmt_, position, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }

    int bindValue(int position, const QVariant& value)
    {
        if (!value.isValid() || value.isNull()) return sqlite3_bind_null(stmt_, position);
        switch (value.typeId()) {
        case QMetaType::Bool:
            // A bool has no type of its own in the file: true is stored as 1 and reads back as a
            // qlonglong.
            return sqlite3_bind_int64(stmt_, position, value.toBool() ? 1 : 0);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return sqlite3_bind_int64(stmt_, position, value.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return sqlite3_bind_double(stmt_, position, value.toDouble());
        case QMetaType::QDate: {
            const QDate d = value.toDate();
            // A QVariant can hold an invalid date without being null itself, so the date is tested
            // again and stored as NULL.
            return d.isValid() ? bindText(position, dbDate(d)) : sqlite3_bind_null(stmt_, position);
        }
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            return dt.isValid() ? bindText(position, dbDateTime(dt)) : sqlite3_bind_null(stmt_, position);
        }
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            return sqlite3_bind_blob(stmt_, position, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        }
        default:
            // Any type not listed is stored as its text and reads back as a string.
            return bindText(position, value.toString());
        }
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Gives an open connection that the caller must close; on failure it closes the connection itself.
// sqlite3_key only sets the key, so a wrong password shows at the first read, not here.
sqlite3* openKeyed(const QString& path, const QString& password, int flags)
{
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle to release; closing a null one does nothing.
        sqlite3_close(db);
        throw DbError(QStringLiteral("\"%1\" veritabanı dosyası açılamadı.").arg(QFileInfo(path).fileName()));
    }
    const QByteArray key = password.toUtf8();
    if (sqlite3_key(db, key.constData(), static_cast<int>(key.size())) != SQLITE_OK) {
        sqlite3_close(db);
        throw DbError(QStringLiteral("Veritabanı parolası uygulanamadı."));
    }
    // Before the first read: a file another program holds for a moment is waited for, not
    // taken for a wrong password.
    waitForLocks(db);
    return db;
}

// Called by SQLite in the middle of the writing statement, so nothing reached from here may change
// the connection. Temporary and attached databases are passed over. The key is the rowid, which is
// the key column itself where that is an INTEGER PRIMARY KEY.
void rowHook(void* engine, int, const char* database, const char* table, sqlite3_int64 key)
{
    if (sqlite3_stricmp(database, "main") != 0) return;
    static_cast<SqliteEngine*>(engine)->rowWritten(table, key);
}

// A DELETE without WHERE would empty the table at once, telling no hook: answered "ignore",
// SQLite deletes row by row instead, so each deleted row is reported.
int rowByRowDelete(void* engine, int action, const char* table, const char*, const char* database, const char*)
{
    // SQLite asks this while compiling a statement, not while running it. Unwatched tables keep
    // the quick emptying, and every other action is allowed.
    if (action == SQLITE_DELETE && table && database && sqlite3_stricmp(database, "main") == 0 &&
        static_cast<SqliteEngine*>(engine)->watched(table))
        return SQLITE_IGNORE;
    return SQLITE_OK;
}

} // namespace

// Stays true after the connection that met the damage is closed, until sqliteForgetCorruption is
// called.
bool sqliteCorruptionSeen()
{
    return corruptionReported;
}

void sqliteForgetCorruption()
{
    corruptionReported = false;
}

// A negative cache_size counts KiB, so -65536 allows 64 MiB of pages on either path.
SqliteEngine::SqliteEngine(const QString& path, const QString& password, bool create) : path_(path)
{
    const QString name = QFileInfo(path).fileName();
    if (create) {
        // Checked first, since SQLITE_OPEN_CREATE would open an existing file without complaint.
        if (QFileInfo::exists(path)) throw DbError(QStringLiteral("\"%1\" zaten var; üzerine yazılmaz.").arg(path));
        db_ = openKeyed(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX);
        // A new file is most often filled whole at once (a copy of the books): its indexes
        // stay in memory meanwhile instead of being written and read back page by page.
        exec(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-65536;"));
    } else {
        if (!QFileInfo(path).isFile()) throw DbError(QStringLiteral("\"%1\" veritabanı dosyası bulunamadı.").arg(name));
        // Without the create flag, a file that vanishes after the check above is not made anew and
        // empty.
        db_ = openKeyed(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX);
        // Reading the schema proves the password and that the file is a database of ours.
        try {
            SqliteCursor probe(db_, QStringLiteral("SELECT count(*) FROM sqlite_master"));
            probe.step();
        } catch (const DbError& e) {
            // The destructor does not run when the constructor throws, so the connection is closed
            // here; the probe is already finalized by then.
            sqlite3_close_v2(db_);
            // A lock that outlasts the wait gets its own message. A wrong password and a damaged
            // file look alike at the first read, so the other message names both and the reason is
            // passed on.
            if (e.reason() == DbError::Reason::Busy)
                throw DbError(QStringLiteral("\"%1\" veritabanı başka bir program tarafından kullanılıyor.").arg(name),
                              DbError::Reason::Busy);
            throw DbError(QStringLiteral(
                                  "\"%1\" veritabanı açılamadı. Veritabanı parolası yanlış ya da dosya bozuk olabilir.")
                                  .arg(name),
                          e.reason());
        }
        // One file on disk when closed, written through before every commit returns. Every page
        // read is decrypted, so a generous cache keeps a busy customer's rows at hand between
        // refreshes of the same window.
        exec(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA cache_size=-65536;"));
    }
    // A collation belongs to the connection, not the file, so it is registered at every open;
    // statements that name it fail without it.
    if (!registerTurkishCollation(db_)) {
        const DbError failed = lastFailure(db_, QStringLiteral("Sıralama kuralı kurulamadı"));
        sqlite3_close_v2(db_);
        throw failed;
    }
}

SqliteEngine::~SqliteEngine()
{
    // Unlike sqlite3_close, this form accepts open statements: the connection lingers until the
    // last cursor still alive is finalized.
    sqlite3_close_v2(db_);
}

std::unique_ptr<Cursor> SqliteEngine::prepare(const QString& sql)
{
    return std::make_unique<SqliteCursor>(db_, sql);
}

void SqliteEngine::exec(const QString& sql)
{
    char* error = nullptr;
    const QByteArray text = sql.toUtf8();
    // Runs the statements in order and stops at the first failure. Those before it stay done
    // unless a transaction around them is rolled back.
    if (const int rc = sqlite3_exec(db_, text.constData(), nullptr, nullptr, &error); rc != SQLITE_OK) {
        // SQLite allocates this message, so it is copied and freed before the throw.
        const QString message = error ? QString::fromUtf8(error) : lastError();
        sqlite3_free(error);
        throw failure(sqlite3_extended_errcode(db_), message, sql);
    }
}

qint64 SqliteEngine::lastInsertId() const
{
    return sqlite3_last_insert_rowid(db_);
}

int SqliteEngine::changes() const
{
    // Counts the latest INSERT, UPDATE or DELETE; other statements leave the number as it was, so
    // read it right after the write.
    return sqlite3_changes(db_);
}

bool SqliteEngine::inTransaction() const
{
    // Asked of SQLite instead of kept in a flag, because some errors roll a transaction back on
    // their own.
    return sqlite3_get_autocommit(db_) == 0;
}

bool SqliteEngine::statementOpen() const
{
    // Busy means stepped but neither run to its end nor reset, so a cursor left halfway through
    // its rows counts until it is reset or destroyed.
    for (sqlite3_stmt* st = sqlite3_next_stmt(db_, nullptr); st; st = sqlite3_next_stmt(db_, st))
        if (sqlite3_stmt_busy(st)) return true;
    return false;
}

bool SqliteEngine::readOnly() const
{
    // SQLite may fall back to read-only when the system write-protects the file, even though
    // writing was asked for.
    return sqlite3_db_readonly(db_, "main") == 1;
}

QString SqliteEngine::lastError() const
{
    return QString::fromUtf8(sqlite3_errmsg(db_));
}

void SqliteEngine::fail(const QString& context) const
{
    throw lastFailure(db_, context);
}

bool SqliteEngine::tableExists(const QString& table)
{
    // Views count as tables here. SQLite's lower() folds only A–Z by default, so other letters
    // must match as written.
    SqliteCursor st(db_, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table','view') "
                                        "AND lower(name) = lower(?1)"));
    st.bind(1, table);
    return st.step() && st.value(0).toLongLong() > 0;
}

bool SqliteEngine::columnExists(const QString& table, const QString& column)
{
    SqliteCursor st(db_, QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString(table).remove(QLatin1Char('"'))));
    while (st.step())
        if (st.value(1).toString().compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString SqliteEngine::keyColumn(const QString& table)
{
    SqliteCursor st(db_, QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString(table).remove(QLatin1Char('"'))));
    while (st.step())
        if (st.value(5).toLongLong() > 0) return st.value(1).toString();
    return QString();
}

QStringList SqliteEngine::columnNames(const QString& table)
{
    QStringList names;
    SqliteCursor st(db_, QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString(table).remove(QLatin1Char('"'))));
    while (st.step()) names << st.value(1).toString();
    return names;
}

qint64 SqliteEngine::keyCounter(const QString& table)
{
    // SQLite makes sqlite_sequence with the first AUTOINCREMENT table; without this check the
    // statement below would fail to prepare.
    if (!tableExists(QStringLiteral("sqlite_sequence"))) return 0;
    SqliteCursor st(db_, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE lower(name) = lower(?1)"));
    st.bind(1, table);
    return st.step() ? st.value(0).toLongLong() : 0;
}

void SqliteEngine::setKeyCounter(const QString& table, qint64 value)
{
    // sqlite_sequence has a row per counter table once a row was ever added to it.
    SqliteCursor update(db_, QStringLiteral("UPDATE sqlite_sequence SET seq = ?2 WHERE lower(name) = lower(?1)"));
    update.bind(1, table);
    update.bind(2, value);
    update.step();
    // With no row to update, a value of 0 or less needs none, as keyCounter already reads a
    // missing row as 0. After setting 120 the next key is 121, unless the table holds a higher
    // one.
    if (changes() == 0 && value > 0) {
        SqliteCursor insert(db_, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?1, ?2)"));
        insert.bind(1, table);
        insert.bind(2, value);
        insert.step();
    }
}

void SqliteEngine::addWatch(RowWatch* watch)
{
    const std::lock_guard lock(watchesGuard_);
    // A connection has one hook of each kind, so the first watch installs them for all. The watch
    // is only borrowed and must be removed before it is destroyed.
    if (watches_.empty()) {
        sqlite3_update_hook(db_, rowHook, this);
        sqlite3_set_authorizer(db_, rowByRowDelete, this);
    }
    watches_.push_back(watch);
}

void SqliteEngine::removeWatch(RowWatch* watch)
{
    const std::lock_guard lock(watchesGuard_);
    std::erase(watches_, watch);
    if (watches_.empty()) {
        sqlite3_update_hook(db_, nullptr, nullptr);
        sqlite3_set_authorizer(db_, nullptr, nullptr);
    }
}

void SqliteEngine::rowWritten(const char* table, qint64 key)
{
    // The lock is held during the calls and is not recursive, so a watch must not add or remove
    // watches from its rowWritten.
    const std::lock_guard lock(watchesGuard_);
    for (RowWatch* w : watches_) w->rowWritten(table, key);
}

bool SqliteEngine::watched(const char* table)
{
    const std::lock_guard lock(watchesGuard_);
    return std::any_of(watches_.begin(), watches_.end(), [table](RowWatch* w) { return w->watches(table); });
}

qint64 SqliteEngine::othersVersion()
{
    // Moves when another connection commits a change, not on this one's own writes. Only a
    // difference between two readings on this connection means anything.
    SqliteCursor st(db_, QStringLiteral("PRAGMA data_version"));
    return st.step() ? st.value(0).toLongLong() : 0;
}

void SqliteEngine::setBusyCall(int (*call)(void*), void* context)
{
    // SQLite makes the call about every 50000 steps of its virtual machine, on the thread running
    // the statement; a nonzero answer interrupts that statement. A null call removes the handler.
    sqlite3_progress_handler(db_, call ? 50000 : 0, call, context);
}

} // namespace kv::db
