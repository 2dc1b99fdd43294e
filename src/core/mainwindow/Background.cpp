/*
 * Chooses the picture from the stored setting and writes the user's choices back to it. A null
 * setting means nothing was chosen and leads to the default, an emptied one means no picture, and
 * other text is taken as a file name. Callers must tell a null image (show none) from no value
 * (keep what is there).
 */
#include "core/mainwindow/Background.h"

#include "core/mainwindow/MainSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace kv {

Background::Background(db::Database& db, QString programDir) : db_(db), programDir_(std::move(programDir)) { }

QString Background::pathOf(const QString& stored) const
{
    // An absolute name comes back unchanged, so full paths and names in the program folder both
    // work.
    return QDir(programDir_).absoluteFilePath(stored);
}

QImage Background::load(const QString& path)
{
    if (!QFileInfo(path).isFile()) return QImage();
    QImageReader reader(path);
    // Turns photos upright by the orientation stored in the file.
    reader.setAutoTransform(true);
    return reader.read();
}

std::optional<QImage> Background::pictureAtShow()
{
    const QVariant stored = MainSettings::read(db_).background;
    // Emptied by "Resim Koyma": the user asked for no picture, and that holds across runs.
    if (!stored.isNull() && stored.toString().isEmpty()) return QImage();
    if (!stored.isNull()) {
        const QImage chosen = load(pathOf(stored.toString()));
        if (!chosen.isNull()) return chosen;
    }
    const QImage fallback = load(pathOf(QString::fromLatin1(DefaultName)));
    if (!fallback.isNull()) return fallback;
    return std::nullopt;
}

std::optional<QImage> Background::change(const QString& file)
{
    const QImage picture = load(file);
    // Tested before storing, so an unreadable file cannot displace the earlier choice.
    if (picture.isNull()) return std::nullopt;
    MainSettings::storeBackground(db_, QFileInfo(file).absoluteFilePath());
    return picture;
}

void Background::remove()
{
    MainSettings::storeBackground(db_, QString(QLatin1String("")));
}

QImage Background::useDefault()
{
    // Stored even when the file turns out to be missing; the caller then gets a null image.
    MainSettings::storeBackground(db_, QString::fromLatin1(DefaultName));
    return load(pathOf(QString::fromLatin1(DefaultName)));
}

} // namespace kv
