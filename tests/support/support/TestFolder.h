#pragma once

#include "base/db/Database.h"

#include <QTemporaryDir>
#include <memory>

namespace kv::test {

// A fresh program folder in a temporary directory, with a copy of the empty data file
// and the installation settings file, removed when the test ends.
class TestFolder {
public:
    // withDataFile false leaves the folder without Veri.mdb.
    explicit TestFolder(bool withDataFile = true);

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    QString dataFile() const { return file(QStringLiteral("Veri.mdb")); }
    static QString password();

    // A connection of its own to the folder's data file.
    std::unique_ptr<db::Database> open() const;

private:
    QTemporaryDir dir_;
};

} // namespace kv::test
