#pragma once

#include "base/schema/Schema.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kv::db {
class Database;
}

namespace kv::schema {

struct UpgradeResult {
    int fromVersion = 0;
    int toVersion = 0;
    QStringList probesRun; // in the order they ran
    bool failed = false;
    QString error; // the failing statement's message
};

// One step of the upgrade: probes that open a result, each with the additions that run
// when it fails. The version is raised whether or not anything was added.
struct UpgradeStep {
    struct Probe {
        QString statement;
        QStringList additions;
    };
    int version;
    std::vector<Probe> probes;
};

// Brings a data file up to the current version step by step. Each step's additions and its
// version update are one transaction: a failing addition leaves the version at the last
// completed step, with nothing half-added, and the next start retries from there.
class SchemaUpgrade {
public:
    explicit SchemaUpgrade(db::Database& db) : db_(db) { }

    // Runs every step above the file's version up to upTo (the current version).
    UpgradeResult run(int upTo = CurrentVersion);

    // "Select Versiyon From tbluser", first row.
    static int readVersion(db::Database& db);
    static const std::vector<UpgradeStep>& steps();

private:
    bool probeFails(const QString& statement);
    db::Database& db_;
};

} // namespace kv::schema
