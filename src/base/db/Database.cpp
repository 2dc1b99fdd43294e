/*
 * Gives one interface to a SQLite file or a database server by passing calls on to an Engine.
 * Statement wraps a prepared cursor; Transaction and ReadSnapshot are guards that roll back when
 * they go out of scope, a Transaction unless it was committed. A connection can also be lent to a
 * background thread: lent_ marks the loan, borrower_ holds the thread, and calls that go straight
 * to a cursor or handle await the loan first.
 */
#include "base/db/Database.h"

#include "base/db/Engine.h"
#include "base/db/ServerEngine.h"
#include "base/db/SqliteEngine.h"

#include <QStringList>

#include <system_error>

namespace kv::db {

bool sqliteCorruptionSeen();
void sqliteForgetCorruption();

// ---- Statement ------------------------------------------------------------------------

Statement::Statement(Database& db, const QString& sql) : db_(db), cursor_(db.engine().prepare(sql)) { }

Statement::~Statement() = default;

namespace {

// Lets callers write a parameter with or without the colon: "id" and ":id" both give ":id".
QByteArray colonName(const QString& name)
{
    return (name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name).toUtf8();
}

} // namespace

bool Statement::hasParameter(const QString& name) const
{
    return cursor_->parameterIndex(colonName(name)) > 0;
}

QStringList Statement::parameterNames() const
{
    return cursor_->parameterNames();
}

// Index 0 means the statement has no such parameter, and that throws. Ask hasParameter first when
// a parameter is optional.
void Statement::bind(const QString& name, const QVariant& value)
{
    const int index = cursor_->parameterIndex(colonName(name));
    if (index == 0) throw DbError(QStringLiteral("Parametre bulunamadı: ") + name);
    bind(index, value);
}

void Statement::bind(int position, const QVariant& value)
{
    cursor_->bind(position, value);
}

bool Statement::step()
{
    // The cursor uses the connection directly, and a borrower thread may be at work on it.
    db_.awaitLoan();
    return cursor_->step();
}

void Statement::reset()
{
    db_.awaitLoan();
    cursor_->reset();
}

int Statement::columnCount() const
{
    return cursor_->columnCount();
}

QString Statement::columnName(int column) const
{
    return cursor_->columnName(column);
}

QVariant Statement::value(int column) const
{
    return cursor_->value(column);
}

std::string_view Statement::textOf(int column) const
{
    return cursor_->textOf(column);
}

bool Statement::isNull(int column) const
{
    return cursor_->isNull(column);
}

// ---- Database -------------------------------------------------------------------------

Database::Database(std::unique_ptr<Engine> engine, QString path)
        : engine_(std::move(engine)), path_(std::move(path)) { }

Database::~Database()
{
    awaitLoan();
    // Finished work clears lent_ itself but leaves its thread joinable, and destroying a joinable
    // std::thread ends the program.
    if (borrower_.joinable()) borrower_.join();
}

namespace {
// Set on the thread that runs lent work, for as long as it runs.
thread_local bool onLentThread = false;
} // namespace

// The flag belongs to the thread, not to one Database: lent work is also refused when it tries to
// lend another connection.
bool Database::borrowing()
{
    return onLentThread;
}

// Joins the thread instead of watching the flag, so the work is over on return. The borrower must
// not call this, as a thread cannot join itself.
void Database::endLoan() const
{
    if (borrower_.joinable()) borrower_.join();
    lent_.store(false, std::memory_order_release);
}

// Runs work on a new thread that has the connection for that time. False means the work has not
// run and no loan has begun.
bool Database::lend(std::function<void()> work)
{
    if (borrowing() || lent()) return false;
    // A loan that ended by itself may have left its thread unjoined, and assigning over a joinable
    // std::thread ends the program.
    if (borrower_.joinable()) borrower_.join();
    // Work must not run inside the caller's open transaction or between the rows of a statement
    // being read.
    if (engine_->inTransaction() || engine_->statementOpen()) return false;
    // Set before the thread starts: quick work could otherwise clear the flag first, and setting
    // it afterwards would leave a loan that nobody ends.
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
    return std::unique_ptr<Database>(new Database(std::make_unique<SqliteEngine>(path, password, false), path));
}

std::unique_ptr<Database> Database::create(const QString& path, const QString& password)
{
    return std::unique_ptr<Database>(new Database(std::make_unique<SqliteEngine>(path, password, true), path));
}

std::unique_ptr<Database> Database::connect(const ServerAddress& address)
{
    return std::unique_ptr<Database>(new Database(std::make_unique<ServerEngine>(address), QString()));
}

sqlite3* Database::handle() const
{
    awaitLoan();
    return engine_->sqliteHandle();
}

bool Database::onServer() const
{
    return engine_->onServer();
}

QString Database::place() const
{
    return engine_->place();
}

QString Database::lastError() const
{
    return engine().lastError();
}

void Database::fail(const QString& context) const
{
    engine().fail(context);
    throw DbError(context); // not reached: the engine throws
}

void Database::exec(const QString& sql)
{
    engine().exec(sql);
}

bool Database::readOnly() const
{
    return engine().readOnly();
}

// Each entry of params must occur in the statement, or bind throws. Rows the statement returns are
// stepped over and dropped.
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
    // No row gives an invalid QVariant; otherwise the first column of the first row is the result
    // and further rows are not read.
    if (!st.step()) return QVariant();
    return st.value(0);
}

qint64 Database::lastInsertId() const
{
    return engine().lastInsertId();
}

int Database::changes() const
{
    return engine().changes();
}

bool Database::corruptionSeen()
{
    return sqliteCorruptionSeen();
}

void Database::forgetCorruption()
{
    sqliteForgetCorruption();
}

bool Database::inTransaction() const
{
    return engine().inTransaction();
}

bool Database::tableExists(const QString& table)
{
    return engine().tableExists(table);
}

bool Database::columnExists(const QString& table, const QString& column)
{
    return engine().columnExists(table, column);
}

QString Database::keyColumn(const QString& table)
{
    return engine().keyColumn(table);
}

QStringList Database::otherSeats()
{
    return engine().otherSeats();
}

QStringList Database::columnNames(const QString& table)
{
    return engine().columnNames(table);
}

qint64 Database::keyCounter(const QString& table)
{
    return engine().keyCounter(table);
}

void Database::setKeyCounter(const QString& table, qint64 value)
{
    engine().setKeyCounter(table, value);
}

// ---- ReadSnapshot ---------------------------------------------------------------------

ReadSnapshot::ReadSnapshot(Database& db) : db_(db)
{
    // This does not count in savepointDepth_, so a Transaction made inside it would issue a full
    // begin, not a savepoint. Keep the two apart.
    db_.exec(db_.engine().snapshotStatement());
}

ReadSnapshot::~ReadSnapshot()
{
    try {
        db_.exec(QStringLiteral("ROLLBACK"));
    } catch (const DbError&) {
        // Nothing was written; a lost connection has ended it already.
    }
}

// ---- Transaction ----------------------------------------------------------------------

Transaction::Transaction(Database& db) : db_(db)
{
    db_.awaitLoan();
    // The depth picks the statement: the outermost transaction has 0 and begins a real one, the
    // next inside it has 1 and sets savepoint kv_1, then kv_2. They must end in reverse order.
    depth_ = db_.savepointDepth_;
    if (depth_ == 0)
        db_.exec(db_.engine().beginStatement());
    else
        db_.exec(QStringLiteral("SAVEPOINT kv_%1").arg(depth_));
    // Raised after the statement has succeeded: if that throws, the destructor does not run and
    // nothing would lower the count again.
    ++db_.savepointDepth_;
}

Transaction::~Transaction()
{
    if (done_) return;
    db_.awaitLoan();
    // Lowered before the rollback, so the count is right even when that throws.
    --db_.savepointDepth_;
    try {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE has to follow.
        if (depth_ == 0)
            db_.exec(QStringLiteral("ROLLBACK"));
        else
            db_.exec(QStringLiteral("ROLLBACK TO kv_%1; RELEASE kv_%1").arg(depth_));
    } catch (const DbError&) {
        // The engine may already have rolled back on its own after a failed statement.
    }
}

// An inner commit only merges its changes into the enclosing transaction; a rollback there still
// undoes them.
void Transaction::commit()
{
    if (done_) return;
    if (depth_ == 0)
        db_.exec(QStringLiteral("COMMIT"));
    else
        db_.exec(QStringLiteral("RELEASE kv_%1").arg(depth_));
    // Reached only when the statement succeeded. After a failed commit done_ stays false and the
    // destructor rolls back.
    done_ = true;
    --db_.savepointDepth_;
}

} // namespace kv::db
