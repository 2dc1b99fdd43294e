#pragma once

#include <QString>

namespace kv {

// The installation's settings, kept in "karvola.ini" beside the programs: things that
// belong to the installation rather than to the user (the database password, and later
// the update addresses and signing key). User settings live in the data file.
class InstallSettings {
public:
    static constexpr const char* FileName = "karvola.ini";
    static constexpr const char* DefaultPassword = "3917260";

    // Reads the file in programDir; missing file or keys give the defaults.
    static InstallSettings load(const QString& programDir);
    // Writes a settings file with the defaults (the build tool).
    static void writeDefaults(const QString& path);

    const QString& databasePassword() const { return databasePassword_; }

private:
    QString databasePassword_ = QString::fromLatin1(DefaultPassword);
};

} // namespace kv
