#include "support/TestServer.h"

#include "base/db/Database.h"
#include "base/schema/Schema.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace kv::test {

namespace {

QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

QStringList& madeDatabases()
{
    static QStringList names;
    return names;
}

void dropMadeDatabases()
{
    const auto server = testServer();
    if (!server || madeDatabases().isEmpty()) return;
    try {
        auto admin = db::Database::connect(*server);
        for (const QString& name : madeDatabases())
            admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    } catch (...) {
        // The test server is thrown away at the end of the run anyway.
    }
}

QString newDatabase(const QString& templateName = {})
{
    const auto server = testServer();
    if (!server) throw std::runtime_error("no test server: KARVOLA_TEST_PGHOST is not set");
    static int made = 0;
    // Dropped while the application ends, before the libraries libpq needs are torn down.
    if (madeDatabases().isEmpty()) qAddPostRoutine(dropMadeDatabases);
    const QString name = QStringLiteral("kvt_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    auto admin = db::Database::connect(*server);
    admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    QString sql = QStringLiteral("CREATE DATABASE %1").arg(name);
    if (!templateName.isEmpty()) sql += QStringLiteral(" TEMPLATE %1 STRATEGY FILE_COPY").arg(templateName);
    admin->exec(sql);
    madeDatabases() << name;
    return name;
}

db::ServerAddress at(const QString& database)
{
    db::ServerAddress address = *testServer();
    address.database = database;
    return address;
}

} // namespace

bool onServer()
{
    return env("KARVOLA_TEST_ENGINE") == QLatin1String("server");
}

std::optional<db::ServerAddress> testServer()
{
    if (env("KARVOLA_TEST_PGHOST").isEmpty()) return std::nullopt;
    db::ServerAddress a;
    a.host = env("KARVOLA_TEST_PGHOST");
    a.port = env("KARVOLA_TEST_PGPORT").toInt();
    a.user = env("KARVOLA_TEST_PGUSER");
    a.password = env("KARVOLA_TEST_PGPASSWORD");
    a.database = env("KARVOLA_TEST_PGDATABASE");
    a.tls = QStringLiteral("disable"); // a Unix socket of the test run's own
    return a;
}

db::ServerAddress emptyServerDatabase()
{
    return at(newDatabase());
}

db::ServerAddress freshServerBooks()
{
    static QString templateName;
    if (templateName.isEmpty()) {
        const QString name = newDatabase();
        {
            auto db = db::Database::connect(at(name));
            schema::createEmptyBooks(*db);
        }
        templateName = name;
    }
    return at(newDatabase(templateName));
}

} // namespace kv::test

namespace {

// A test program run on the server without one: skipped (77) or, when the test command
// requires the server, failed, before any test runs.
const bool serverChecked = [] {
    if (!kv::test::onServer() || kv::test::testServer()) return true;
    if (!qEnvironmentVariableIsEmpty("KARVOLA_REQUIRE_PG")) {
        std::fprintf(stderr, "KARVOLA_TEST_ENGINE=server but no test server is given (KARVOLA_TEST_PGHOST)\n");
        std::_Exit(1);
    }
    std::fprintf(stderr, "skipped: no test server (KARVOLA_TEST_PGHOST is not set)\n");
    std::_Exit(77);
}();

} // namespace
