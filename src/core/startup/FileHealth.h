#pragma once

#include "base/db/FileCheck.h"

#include <QString>
#include <functional>

namespace kv {

class MessageService;
class WorkRunner;

// The check of the data file at the start of a run: SQLite's quick check on a connection of
// its own, away from the window thread, so that the windows come up at once. A damaged file
// is told to the user with what to do, and the program ends without writing to it again;
// the close-time backup then keeps the day's earlier, sound copy.
class FileHealth {
public:
    // How often a check that gave way to saves is tried again, and the pause between tries.
    static constexpr int tries = 20;
    static constexpr int pauseMs = 3000;

    FileHealth(QString dataFile, QString password, MessageService& messages, WorkRunner& runner,
               std::function<void()> endProgram);

    // Starts the check; its end comes back on the window thread.
    void start();
    // Called on the window thread when the check finds the file sound.
    void setOnSound(std::function<void()> onSound) { onSound_ = std::move(onSound); }
    // The check itself, tried again while it gives way; GaveWay when it never got through.
    static db::FileCheck checkWithRetries(const QString& dataFile, const QString& password,
                                          const std::atomic<bool>& stop);

    // Damage found in the data file during this run, by this check or by the close-time
    // backup's; nothing more is written from it then.
    static bool damageFound();
    static void markDamaged();
    // True when this run's check got through to its end and found the file sound.
    static bool foundSound();
    // For a new run in the same process (tests): forgets damage and soundness alike.
    static void forgetDamage();

    static QString title() { return QStringLiteral("Veri Dosyası Hasarlı"); }
    static QString damagedText();
    // The close-time backup found the damage: the earlier backup is kept.
    static QString backupDamagedText();

private:
    void finished(const db::FileCheck& result);

    QString dataFile_;
    QString password_;
    MessageService& messages_;
    WorkRunner& runner_;
    std::function<void()> onSound_;
    std::function<void()> endProgram_;
};

} // namespace kv
