#pragma once

#include "backup/ProgramFolder.h"
#include "update/Fetcher.h"
#include "update/Outcome.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace sk {

// saklavan's update of itself from the maker's signed update information (karvola.ini,
// [Guncelleme] SaklavanAdres). It runs without asking, and never swaps files while a
// copy or a restore is running.
class SelfUpdate {
public:
    enum class State { Idle, Running, Postponed };

    explicit SelfUpdate(const ProgramFolder& folder);

    // Checks, downloads, verifies and swaps in a newer saklavan. busy tells whether a copy
    // or a restore runs: then nothing is started (Postponed) or swapped.
    upd::Outcome run(const std::function<bool()>& busy);
    State state() const { return state_; }
    // The version the last run put in place; empty when none.
    const QString& installedVersion() const { return installed_; }

    // The short note for the window: empty when there is nothing worth telling (no address
    // set, no newer version).
    static QString note(const upd::Outcome& outcome, const QString& installedVersion);

    void setConnection(upd::Connection connection) { connection_ = std::move(connection); }
    void setPublicKey(QByteArray key) { publicKey_ = std::move(key); }

private:
    ProgramFolder folder_;
    upd::Connection connection_;
    QByteArray publicKey_;
    State state_ = State::Idle;
    QString installed_;
};

} // namespace sk
