/*
 * Reads and updates single settings columns through a connection opened for each call, and writes
 * small picture files for the logo tests.
 */
#include "SettingsFixture.h"

#include <stdexcept>

namespace kv::test {

QVariant SettingsFixture::stored(const QString& table, const QString& column) const
{
    auto other = folder.open();
    // Table and column are spliced in as SQL text, because only values can be bound as parameters.
    return other->scalar(QStringLiteral("Select %1 From %2").arg(column, table));
}

void SettingsFixture::store(const QString& table, const QString& column, const QVariant& value) const
{
    auto other = folder.open();
    other->exec(QStringLiteral("Update %1 Set %2 = :v").arg(table, column), {{QStringLiteral("v"), value}});
}

QString SettingsFixture::writePicture(const QString& path, Qt::GlobalColor colour)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(colour);
    if (!picture.save(path)) throw std::runtime_error("picture not written");
    return path;
}

} // namespace kv::test
