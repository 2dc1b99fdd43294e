/*
 * Handles a start without Veri.mdb after a restore broke off: it looks at what was left in the
 * program folder, asks whether the safety copy should become the data file, and copies it. True
 * comes back only after that copying; a refusal, a failed copy or a missing safety copy gives
 * false.
 */
#include "core/startup/InterruptedRestore.h"

#include "base/platform/MessageService.h"
#include "durable/DurableFile.h"
#include "durable/InterruptedRestore.h"

#include <QDir>
#include <QFileInfo>

namespace kv {

namespace {

const QString title = QStringLiteral("Önemli uyarı");
const QString missing =
        QStringLiteral("Program çalışması için gerekli olan \"Veri.mdb\" adındaki veritabanı bulunamadı.\n");
const QString finishInSaklavan = QStringLiteral(
        "Yarıda kalan geri yüklemeyi tamamlamak için \"Yedekle & Geri Yükle\" programını (saklavan) açın.");

} // namespace

bool offerSafetyCopyOfInterruptedRestore(const QString& programDir, MessageService& messages)
{
    const durable::InterruptedRestore left = durable::findInterruptedRestore(programDir);
    // This return shows no message, so a caller that wants the user told must look for a restore
    // itself beforehand.
    if (!left.found()) return false;
    // Without a safety copy there is nothing to offer, and the user is sent to the other program
    // to finish the restore.
    if (left.safetyCopy.isEmpty()) {
        messages.warning(missing + QStringLiteral("Bir geri yükleme yarıda kalmış.\n") + finishInSaklavan +
                                 QStringLiteral("\nProgram kapanacaktır."),
                         title);
        return false;
    }
    const QString safetyName = QFileInfo(left.safetyCopy).fileName();
    // The hint to finish the restore there is added to the "no" answer only when something pending
    // was found as well.
    const QString no = left.pending.isEmpty() ? QStringLiteral("Hayır: Program kapanır.")
                                              : QStringLiteral("Hayır: Program kapanır. ") + finishInSaklavan;
    if (!messages.confirm(
                missing +
                        QStringLiteral("Bir geri yükleme yarıda kalmış olabilir: geri yüklemeden önceki "
                                       "veritabanı \"%1\" adıyla program klasöründe duruyor.\n\n"
                                       "Bu güvenlik kopyası \"Veri.mdb\" olarak geri konulsun mu?\n"
                                       "Evet: Güvenlik kopyasıyla devam edilir; kopyanın kendisi de saklanır.\n")
                                .arg(safetyName) +
                        no,
                title, MsgIcon::Warning))
        return false;
    // A copy, not a second name: the run writes into Veri.mdb, the safety copy stays as it is.
    const QString dataFile = QDir(programDir).filePath(QStringLiteral("Veri.mdb"));
    // Only Moved::No counts as a failure; with any other outcome the start goes on.
    if (durable::copyOver(left.safetyCopy, dataFile) == durable::Moved::No) {
        messages.error(QStringLiteral("Güvenlik kopyası \"%1\" \"Veri.mdb\" olarak kopyalanamadı; diskte yer ya da "
                                      "klasöre yazma izni olmayabilir.\nProgram kapanacaktır.")
                               .arg(safetyName),
                       title);
        return false;
    }
    return true;
}

} // namespace kv
