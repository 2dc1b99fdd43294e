/*
 * Ties the four export formats to their file extensions and dialog texts, and sends a laid-out
 * document to the writer for its format. One table feeds both the save filter and the lookups that
 * turn a path or a chosen filter back into a format.
 */
#include "core/report/Export.h"

#include <QDir>
#include <QFileInfo>

namespace kv::report {

namespace {

struct FormatEntry {
    ExportFormat format;
    const char* name;
    const char* extension;
};

// Names hold Turkish letters and are read as UTF-8; extensions are lower case with their dot, the
// form the lookups compare with.
constexpr FormatEntry Formats[] = {
        {ExportFormat::Pdf, "PDF Dosyası", ".pdf"},
        {ExportFormat::Xlsx, "Excel Dosyası", ".xlsx"},
        {ExportFormat::Rtf, "RTF Dosyası", ".rtf"},
        {ExportFormat::Docx, "Word Dosyası", ".docx"},
};

} // namespace

QString exportFilter()
{
    QStringList parts;
    for (const FormatEntry& f : Formats)
        parts << QString::fromUtf8(f.name) << QStringLiteral("*") + QLatin1String(f.extension);
    return parts.join(QLatin1Char('|'));
}

QString extensionOf(ExportFormat format)
{
    for (const FormatEntry& f : Formats)
        if (f.format == format) return QLatin1String(f.extension);
    return QString();
}

std::optional<ExportFormat> formatOfPath(const QString& path)
{
    // Only the part after the last dot counts, in any case: "Rapor.v2.PDF" gives ".pdf". A name
    // without an extension gives ".", which matches no entry.
    const QString suffix = QLatin1Char('.') + QFileInfo(path).suffix().toLower();
    for (const FormatEntry& f : Formats)
        if (suffix == QLatin1String(f.extension)) return f.format;
    return std::nullopt;
}

std::optional<ExportFormat> formatOfFilter(const QString& filter)
{
    const QString lower = filter.toLower();
    // The first table entry found wins, so a filter listing several patterns gives the earliest in
    // table order.
    for (const FormatEntry& f : Formats)
        if (lower.contains(QStringLiteral("*") + QLatin1String(f.extension))) return f.format;
    return std::nullopt;
}

bool exportDocument(const Document& doc, ExportFormat format, const QString& path, QString* error)
{
    switch (format) {
    case ExportFormat::Pdf:
        return writePdf(doc, path, error);
    case ExportFormat::Xlsx:
        return writeXlsx(doc, path, error);
    case ExportFormat::Rtf:
        return writeRtf(doc, path, error);
    case ExportFormat::Docx:
        return writeDocx(doc, path, error);
    }
    // Reached only by a value outside the enum; error is left untouched.
    return false;
}

QString saveFailure(const QString& path)
{
    return QStringLiteral("Dosya kaydedilemedi: %1\n"
                          "Klasörün var olduğunu, dosyanın başka bir programda açık olmadığını ve "
                          "bu klasöre yazma izniniz olduğunu denetleyiniz.")
            .arg(QDir::toNativeSeparators(path));
}

} // namespace kv::report
