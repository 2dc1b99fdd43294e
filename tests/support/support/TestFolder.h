#pragma once

#include "base/db/Database.h"
#include "base/db/ServerAddress.h"

#include <QTemporaryDir>
#include <memory>

namespace kv::test {

// A fresh program folder in a temporary directory, with a copy of the empty data file
// and the installation settings file, removed when the test ends. When the test program
// runs on the server (KARVOLA_TEST_ENGINE=server), the folder's settings name a fresh
// database of empty books on the test server instead, and open() connects to it.
class TestFolder {
public:
    // withDataFile false leaves the folder without Veri.mdb.
    explicit TestFolder(bool withDataFile = true);

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    QString dataFile() const { return file(QStringLiteral("Veri.mdb")); }
    static QString password();

    // A connection of its own to the folder's books.
    std::unique_ptr<db::Database> open() const;
    // The folder's server books; unset when it works on its file.
    const db::ServerAddress& server() const { return server_; }

private:
    QTemporaryDir dir_;
    db::ServerAddress server_;
};

} // namespace kv::test
