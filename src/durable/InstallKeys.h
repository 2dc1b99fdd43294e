#pragma once

#include <QString>
#include <QStringList>

namespace durable {

// The data file's keys in the installation settings file (karvola.ini, section
// "[Veritabani]"): "Parola", and while the file is being moved to a new key, the new one as
// "YeniParola". Both programs read them here, so that both open the data file with the same
// keys.
struct InstallKeys {
    // The key every installation had before each got its own; known to anyone.
    static constexpr const char* DefaultKey = "3917260";

    QString key = QString::fromLatin1(DefaultKey);
    QString pending; // empty when no move is under way

    // Missing file or keys give the default key and no pending one.
    static InstallKeys read(const QString& iniPath);
    // Sets both keys (an empty pending removes it), keeping every other line of the file;
    // written to a new owner-only file and renamed over the old one. False (file untouched)
    // when it cannot be written.
    static bool store(const QString& iniPath, const QString& key, const QString& pending);

    // The keys to open the data file with, in the order to try them: the installation's,
    // then the pending one when a move stopped after replacing the file.
    QStringList toTry() const;
};

} // namespace durable
