#pragma once

#include <QString>

namespace kv {

struct Platform;

// The programs the main window starts by file name from the program folder: saklavan and
// the remote-support tools. Each is found under its own name or with ".exe" after it.
class HelperPrograms {
public:
    static constexpr const char* Backup = "saklavan";
    static constexpr const char* AnyDesk = "AnyDesk";
    static constexpr const char* Alpemix = "Alpemix";

    HelperPrograms(QString programDir, Platform& platform);

    // The program's file in the program folder, empty when it is not there.
    QString find(const QString& name) const;
    // Starts the program when it is there; false when it is missing.
    bool start(const QString& name);
    // As start, but a missing program is told to the user.
    bool startOrTell(const QString& name);

private:
    QString programDir_;
    Platform& platform_;
};

} // namespace kv
