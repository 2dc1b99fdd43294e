/*
 * Finds and decodes the logo picture, giving a null image at whichever step fails.
 */
#include "base/report/CompanyInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace kv::report {

QImage loadLogo(const CompanyInfo& company, const QString& programFolder)
{
    if (company.logoYolu.trimmed().isEmpty()) return QImage();
    // An absolute logoYolu wins over the folder, because QFileInfo then ignores the directory.
    const QFileInfo file(QDir(programFolder.isEmpty() ? QDir::currentPath() : programFolder),
                         company.logoYolu.trimmed());
    if (!file.isFile()) return QImage();
    QImageReader reader(file.absoluteFilePath());
    // Applies the orientation stored in the picture, which the reader ignores by default.
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace kv::report
