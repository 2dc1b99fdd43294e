#pragma once

#include "base/db/Database.h"

namespace kv::test {

// Makes the matching writes to a table fail with message, as a full disk or a lock would,
// on either engine: event is "INSERT", "DELETE" or "UPDATE OF <column>"; when, if given, a
// condition on OLD / NEW that limits it. name names the rule (unique per table).
inline void refuseWrites(db::Database& db, const QString& name, const QString& event, const QString& table,
                         const QString& message, const QString& when = {})
{
    if (!db.onServer()) {
        db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                        .arg(name, event, table, when.isEmpty() ? QString() : QStringLiteral("WHEN ") + when, message));
        return;
    }
    db.exec(QStringLiteral("CREATE FUNCTION %1_f() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN RAISE EXCEPTION "
                           "'%2'; END $f$")
                    .arg(name, message));
    db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW %4 EXECUTE FUNCTION %1_f()")
                    .arg(name, event, table, when.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(when)));
}

} // namespace kv::test

namespace kv::test {

// Starts a transaction on db that keeps every other connection from writing the account
// book until it is rolled back, as another program holding the file's write lock would.
inline void holdWrites(db::Database& db)
{
    if (!db.onServer()) {
        db.exec(QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    db.exec(QStringLiteral("BEGIN"));
    db.exec(QStringLiteral("LOCK TABLE tblislem, tblmusteri IN EXCLUSIVE MODE"));
}

} // namespace kv::test
