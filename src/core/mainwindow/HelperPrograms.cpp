/*
 * Looks up helper programs in one folder and hands the file found to the platform's launcher.
 * startOrTell builds on start and start on find, so a missing file travels up as an empty path,
 * then false, then a warning box.
 */
#include "core/mainwindow/HelperPrograms.h"

#include "base/platform/Platform.h"

#include <QDir>
#include <QFileInfo>

namespace kv {

namespace {
const QString missingText = QStringLiteral("Uygulama bulunamadı. İnternetten indirip çalıştırmayı deneyin.");
const QString missingTitle = QStringLiteral("Uyarı");
} // namespace

HelperPrograms::HelperPrograms(QString programDir, Platform& platform)
        : programDir_(std::move(programDir)), platform_(platform)
{ }

QString HelperPrograms::find(const QString& name) const
{
    const QDir dir(programDir_);
    const QString exe = name + QStringLiteral(".exe");
#ifdef Q_OS_WIN
    // The order decides when both files exist: Windows takes the .exe first, other systems the
    // bare name.
    const QStringList candidates = {exe, name};
#else
    const QStringList candidates = {name, exe};
#endif
    for (const QString& candidate : candidates) {
        const QString path = dir.absoluteFilePath(candidate);
        // isFile turns down a folder that happens to bear the program's name.
        if (QFileInfo(path).isFile()) return path;
    }
    return QString();
}

bool HelperPrograms::start(const QString& name)
{
    const QString path = find(name);
    if (path.isEmpty()) return false;
    platform_.launcher.open(path);
    return true;
}

bool HelperPrograms::startOrTell(const QString& name)
{
    if (start(name)) return true;
    platform_.messages.warning(missingText, missingTitle);
    return false;
}

} // namespace kv
