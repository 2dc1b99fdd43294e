#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <functional>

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
    { }

    const QString& programDir() const { return programDir_; }
    QString programFile(const QString& name) const { return QDir(programDir_).filePath(name); }
    db::Database& db() const { return db_; }
    Platform& platform() const { return platform_; }

    // Ends the program (the login window's "İptal", the main window's close). Tests replace it.
    void endProgram() const { endProgram_(); }
    void setEndProgram(std::function<void()> end) { endProgram_ = std::move(end); }

private:
    std::function<void()> endProgram_ = [] { QCoreApplication::quit(); };
    QString programDir_;
    db::Database& db_;
    Platform& platform_;
};

} // namespace kv
