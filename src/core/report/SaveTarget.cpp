/*
 * Settles which path a report is saved to: the save dialog's answer is turned into the final path
 * by finish, and that path is checked for an existing file before it is returned.
 */
#include "core/report/SaveTarget.h"

#include "base/platform/Platform.h"

#include <QDir>
#include <QFileInfo>

namespace kv::report {

bool mayReplace(Platform& platform, const QString& path)
{
    if (!QFileInfo::exists(path)) return true;
    return platform.messages.confirm(QStringLiteral("%1 dosyası zaten var.\nEski dosyanın yerine kaydedilsin mi?")
                                             .arg(QDir::toNativeSeparators(path)),
                                     QStringLiteral("Dosya Var"), MsgIcon::Question, MsgAnswer::No);
}

QString askSavePath(Platform& platform, const QString& title, const QString& filter, const QString& start,
                    const FinishPath& finish, QString* selectedFilter)
{
    QString from = start;
    for (;;) {
        QString chosenFilter;
        const QString chosen = platform.dialogs.saveFile(title, filter, from, &chosenFilter);
        // Cancelling leaves selectedFilter untouched.
        if (chosen.isEmpty()) return QString();
        const QString path = finish(chosen, chosenFilter);
        if (mayReplace(platform, path)) {
            if (selectedFilter) *selectedFilter = chosenFilter;
            return path;
        }
        // Reopens on the name as the user chose it, not the finished path, so finish is applied
        // afresh to the next answer.
        from = chosen;
    }
}

} // namespace kv::report
