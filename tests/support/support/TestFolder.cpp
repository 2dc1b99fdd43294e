/*
 * Sets up the throwaway folder a test works in: the default settings come first, then a copy of
 * the empty data file and, on the server engine, a fresh database named in those settings. Whether
 * server_ is set then decides if open() connects to the server or opens the copied file.
 */
#include "support/TestFolder.h"

#include "base/install/InstallSettings.h"
#include "base/settings/PasswordHash.h"
#include "support/TestServer.h"

#include <QFile>
#include <stdexcept>

namespace kv::test {

TestFolder::TestFolder(bool withDataFile)
{
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
    // Test programs hash hundreds of passwords; the program's own cost is checked apart.
    password::setCost(password::Cost::Least);
    InstallSettings::writeDefaults(file(QString::fromLatin1(InstallSettings::FileName)));
    if (withDataFile) {
        if (!QFile::copy(QStringLiteral(KARVOLA_EMPTY_DB), dataFile()))
            throw std::runtime_error("the empty data file could not be copied: " KARVOLA_EMPTY_DB);
        // QFile::copy() carries over the source's permissions, so a read-only original would give
        // a copy no test could write to.
        QFile(dataFile()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (onServer()) {
            server_ = freshServerBooks();
            InstallSettings::storeServer(file(QString::fromLatin1(InstallSettings::FileName)), server_);
        }
    }
}

QString TestFolder::password()
{
    return QString::fromLatin1(InstallSettings::DefaultPassword);
}

std::unique_ptr<db::Database> TestFolder::open() const
{
    if (server_.isSet()) return db::Database::connect(server_);
    return db::Database::open(dataFile(), password());
}

} // namespace kv::test
