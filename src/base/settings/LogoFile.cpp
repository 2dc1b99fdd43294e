/*
 * Manages the logo file on disk through one piece of state, pending_, the path of a copy not yet
 * confirmed. choose() makes the copy, then either commit() accepts it and deletes the old logo, or
 * discard() deletes it.
 */
#include "base/settings/LogoFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace kv {

namespace {
bool sameFile(const QString& a, const QString& b)
{
    // The canonical path resolves links and relative parts, and is empty for a file that does not
    // exist, so two missing files do not count as the same.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}
} // namespace

bool LogoFile::isPicture(const QString& path)
{
    if (!QFileInfo(path).isFile()) return false;
    QImageReader reader(path);
    return reader.canRead();
}

QString LogoFile::freeName(const QString& suffix) const
{
    const QString ext = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    const QDir dir(dir_);
    QString path = dir.filePath(QStringLiteral("Logo") + ext);
    // Tries Logo.png, Logo_2.png, Logo_3.png and so on until a name is free.
    for (int n = 2; QFileInfo::exists(path); ++n) path = dir.filePath(QStringLiteral("Logo_%1").arg(n) + ext);
    return path;
}

LogoFile::Result LogoFile::choose(const QString& chosenPath)
{
    if (!QFileInfo(chosenPath).isFile()) return Result::Missing;
    if (!isPicture(chosenPath)) return Result::NotPicture;
    // Must come before discard(), which would delete the very file being chosen.
    if (sameFile(chosenPath, pending_)) return Result::Copied;
    discard();
    const QString target = freeName(QFileInfo(chosenPath).suffix());
    if (!QFile::copy(chosenPath, target)) return Result::CopyFailed;
    pending_ = target;
    return Result::Copied;
}

void LogoFile::commit(const QString& previousLogo)
{
    if (pending_.isEmpty()) return;
    // The old logo is kept when it is the waiting copy itself, which would otherwise be deleted
    // just as it comes into use.
    if (!previousLogo.isEmpty() && QFileInfo(previousLogo).isFile() && !sameFile(previousLogo, pending_))
        QFile::remove(previousLogo);
    pending_.clear();
}

void LogoFile::discard()
{
    if (!pending_.isEmpty()) QFile::remove(pending_);
    pending_.clear();
}

void LogoFile::remove(const QString& logoPath)
{
    discard();
    if (!logoPath.isEmpty() && QFileInfo(logoPath).isFile()) QFile::remove(logoPath);
}

} // namespace kv
