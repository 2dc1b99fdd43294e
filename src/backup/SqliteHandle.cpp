/*
 * Wraps SQLite's C calls so that destructors release the connection and the statement on every
 * return path.
 */
#include "backup/SqliteHandle.h"

#include <QFile>
#include <sqlite3.h>

namespace sk {

Connection::Connection(const QString& path, int flags)
{
    opened_ = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr) == SQLITE_OK;
}

Connection::~Connection()
{
    // Runs after a failed open too, since SQLite usually hands out a handle even then; a null one
    // is ignored.
    sqlite3_close_v2(db_);
}

bool Connection::key(const QString& password)
{
    // The length passed is in UTF-8 bytes, not characters: "ş" counts as 2.
    const QByteArray utf8 = password.toUtf8();
    return sqlite3_key(db_, utf8.constData(), static_cast<int>(utf8.size())) == SQLITE_OK;
}

int Connection::exec(const char* sql)
{
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

Statement::Statement(sqlite3* db, const char* sql)
{
    prepared_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

int Statement::step()
{
    return sqlite3_step(stmt_);
}

QString Statement::text(int column) const
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)));
}

} // namespace sk
