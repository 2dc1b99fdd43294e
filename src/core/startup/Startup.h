#pragma once

#include "base/db/Database.h"
#include "base/install/RunLock.h"
#include "base/schema/Upgrade.h"

#include <QString>
#include <functional>
#include <memory>

namespace kv {

struct Platform;
class MessageService;
class FileHealth;
class ThreadRunner;

// What the start-up hands over to once the picture has faded in.
class StartupHandover {
public:
    virtual ~StartupHandover() = default;
    virtual void showLogin() = 0;
    // Returns once the main window's show handler (and any reminder it shows) has run.
    virtual void showMain() = 0;
    // The first-use guide, shown modally.
    virtual void showFirstUse() = 0;
};

// Shows the main window, then the first-use guide while tbluser.Kullanim is "false"
// (read after the main window's show handler has run). The start-up and the login
// window both hand over this way.
void showMainThenFirstUse(db::Database& db, MessageService& messages, StartupHandover& next);

// The start-up of the program without its window: the one connection of the run, the
// layout upgrade, the currency of the run, and the hand-over.
class Startup {
public:
    static constexpr const char* DataFileName = "Veri.mdb";

    Startup(QString programDir, Platform& platform);
    ~Startup();

    // Told true before a move of the data file to a key of its own (which takes a while on a
    // large file) and false after it.
    using KeyMoveNotice = std::function<void(bool moving)>;

    // Opens the data file, with the folder's run lock the caller already holds or one taken
    // here. False when the program must end; the user has been told why.
    bool connect(std::unique_ptr<RunLock> held = nullptr);
    // The start of a run: takes the run lock, moves the data file to a key of its own when
    // that is due (only under the lock, so a second start while a run is open touches
    // nothing), then connects.
    bool connectWithKeyMove(const KeyMoveNotice& notice = {});
    // Brings the data file up to the current layout and reads the currency of the run.
    // busy is called every little while during long work (a one-off build of kept sums).
    void prepare(const std::function<void()>& busy = {});
    // Login window or main window (and the first-use guide), by the stored settings.
    void handOver(StartupHandover& next);
    // Starts the data file's check away from the window thread; a damaged file is told
    // and ends the program.
    void checkFileInBackground();

    db::Database& database() { return *db_; }
    std::unique_ptr<db::Database> releaseDatabase() { return std::move(db_); }
    const schema::UpgradeResult& upgradeResult() const { return upgrade_; }
    const QString& programDir() const { return programDir_; }

private:
    void removeEarlierCopies();
    QString userValue(const char* column);
    QString programDir_;
    Platform& platform_;
    std::unique_ptr<RunLock> runLock_; // held for the whole run, let go after the connection
    std::unique_ptr<db::Database> db_;
    schema::UpgradeResult upgrade_;
    std::unique_ptr<ThreadRunner> runner_;
    std::unique_ptr<FileHealth> health_;
};

} // namespace kv
