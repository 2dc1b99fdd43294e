/*
 * Checks the data file away from the window thread and keeps the verdict in two flags shared by
 * the whole process. start hands the work to the runner, the work fills a shared result, and
 * finished turns that into the sound flag and its callback, or into the damage message and the end
 * of the program. A check that gave way to the last changes neither flag.
 */
#include "core/startup/FileHealth.h"

#include "base/platform/MessageService.h"
#include "base/platform/WorkRunner.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace kv {

namespace {

// Atomic, so that different threads can read and set them without a lock. Both false means no
// verdict yet.
std::atomic<bool> damaged {false};
std::atomic<bool> sound {false};

const QString whatToDo = QStringLiteral(
        "Yapılacak iş: \"Yedekle & Geri Yükle\" programını (saklavan) açın ve son sağlam yedeği geri yükleyin. "
        "Sorun sürerse servisinize başvurun.");

// Sleeps in short steps so that the end of the program is not held up.
void pause(int ms, const std::atomic<bool>& stop)
{
    // The stop flag is looked at before each 100 ms step, so even a 3000 ms pause ends soon after
    // it is set.
    for (int waited = 0; waited < ms && !stop; waited += 100)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

} // namespace

FileHealth::FileHealth(QString dataFile, QString password, MessageService& messages, WorkRunner& runner,
                       std::function<void()> endProgram)
        : dataFile_(std::move(dataFile)), password_(std::move(password)), messages_(messages), runner_(runner),
          endProgram_(std::move(endProgram))
{ }

QString FileHealth::damagedText()
{
    return QStringLiteral("\"Veri.mdb\" veri dosyasında hasar bulundu. Bu dosyaya kayıt yapmaya devam edilirse "
                          "kayıtlar kaybolabilir.\nDosyaya dokunulmadı; program kapanacaktır.\n") +
           whatToDo;
}

QString FileHealth::backupDamagedText()
{
    return QStringLiteral("Günlük yedek alınamadı: \"Veri.mdb\" veri dosyasında hasar bulundu.\n"
                          "Önceki sağlam yedek korundu, üzerine yazılmadı.\n") +
           whatToDo;
}

bool FileHealth::damageFound()
{
    return damaged;
}

void FileHealth::markDamaged()
{
    damaged = true;
}

bool FileHealth::foundSound()
{
    return sound;
}

void FileHealth::forgetDamage()
{
    damaged = false;
    sound = false;
}

db::FileCheck FileHealth::checkWithRetries(const QString& dataFile, const QString& password,
                                           const std::atomic<bool>& stop)
{
    db::FileCheck result;
    for (int i = 0; i < tries && !stop; ++i) {
        // The pause comes only between tries: 20 tries have 19 pauses of 3000 ms, 57 seconds
        // besides the checks themselves.
        if (i > 0) pause(pauseMs, stop);
        if (stop) break;
        result = db::quickCheck(dataFile, password, &stop);
        if (result.state != db::FileCheck::State::GaveWay) return result;
    }
    // Reached when stopped or out of tries. A stop before the first check leaves only a default
    // result, so the state is set explicitly.
    result.state = db::FileCheck::State::GaveWay;
    return result;
}

void FileHealth::start()
{
    // Both lambdas own the result, so it outlives this call. The work has its own copies of file
    // name and password, but the finishing lambda uses this object, which must still exist then.
    auto result = std::make_shared<db::FileCheck>();
    runner_.run([result, file = dataFile_, password = password_](
                        const std::atomic<bool>& stop) { *result = checkWithRetries(file, password, stop); },
                [this, result] { finished(*result); });
}

void FileHealth::finished(const db::FileCheck& result)
{
    // A check that never got through tells nothing either way.
    if (result.sound()) {
        sound = true;
        if (onSound_) onSound_();
    }
    if (!result.damaged()) return;
    // Set before the message box, so whoever asks while it is open already learns of the damage.
    markDamaged();
    messages_.error(damagedText(), title());
    endProgram_();
}

} // namespace kv
