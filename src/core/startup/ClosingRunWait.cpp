/*
 * Holds a start back while an earlier run on the same folder finishes closing, with a notice
 * around the wait.
 */
#include "core/startup/ClosingRunWait.h"

#include "base/install/RunLock.h"

namespace kv {

QString closingRunText()
{
    return QStringLiteral("Karvola kapanıyor: günlük yedek alınıyor.\n"
                          "Yedek bitince Karvola açılacak, lütfen bekleyiniz…");
}

bool waitForClosingRun(const QString& programDir, const WaitingNotice& notice, int timeoutMs)
{
    // The lock tried here is a temporary that ends with this condition, before the wait begins.
    if (!closingRunOn(programDir) || RunLock(programDir).outcome() != RunLock::Outcome::HeldElsewhere) return false;
    if (notice.show) notice.show(closingRunText());
    waitForRunLock(programDir, timeoutMs, notice.keepPainted);
    if (notice.hide) notice.hide();
    return true;
}

} // namespace kv
