/*
 * Builds an older data file for tests: base layout first, then upgrade steps, and the version
 * number last.
 */
#include "SchemaFixtures.h"

#include "base/schema/Schema.h"
#include "base/schema/Upgrade.h"
#include "support/TestFolder.h"

#include <QFile>

namespace kv::test {

std::unique_ptr<db::Database> makeFileAtVersion(const QString& path, int version)
{
    QFile::remove(path);
    auto d = db::Database::create(path, TestFolder::password());
    schema::createBaseLayout(*d);
    // At BaseVersion or below no upgrade step runs.
    if (version > schema::BaseVersion) {
        const auto r = schema::SchemaUpgrade(*d).run(version);
        if (r.failed) throw db::DbError(r.error);
    }
    d->exec(QStringLiteral("Update tbluser SET Versiyon=%1").arg(version));
    return d;
}

} // namespace kv::test
