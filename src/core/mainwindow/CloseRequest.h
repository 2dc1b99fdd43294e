#pragma once

#include "base/files/DailyBackup.h"

namespace kv {

class AppContext;

// What every close of the main window does before the program ends, whatever asked for
// it: the day's automatic backup when it is on, then saklavan when the user wants to be
// asked about a backup at every close. It never refuses the close. A backup that could not
// be written is told, and a damaged data file is named as the cause when it is one. The
// backup takes a second or more even for a small file: a small window says so at once,
// over the still visible main window, until it is done.
class CloseRequest {
public:
    explicit CloseRequest(AppContext& app, DailyBackup::Copier copier = DailyBackup::fileCopy)
            : app_(app), copier_(std::move(copier))
    { }
    void run();

    static QString displayTitle() { return QStringLiteral("Yedekleniyor…"); }

private:
    AppContext& app_;
    DailyBackup::Copier copier_;
};

} // namespace kv
