#pragma once

#include <QDir>
#include <QString>

namespace kv {

namespace db {
class Database;
}
struct Platform;

// What every window of the run shares: the program folder, the one connection and the
// platform services.
class AppContext {
public:
    AppContext(QString programDir, db::Database& db, Platform& platform)
        : programDir_(std::move(programDir)), db_(db), platform_(platform)
    {
    }

    const QString& programDir() const { return programDir_; }
    QString programFile(const QString& name) const { return QDir(programDir_).filePath(name); }
    db::Database& db() const { return db_; }
    Platform& platform() const { return platform_; }

private:
    QString programDir_;
    db::Database& db_;
    Platform& platform_;
};

} // namespace kv
