#pragma once

#include "core/report/Document.h"

#include <optional>

namespace kv::report {

enum class ExportFormat { Pdf, Xlsx, Rtf, Docx };

// The save dialog's filter, one entry per format: "PDF Dosyası|*.pdf|...".
QString exportFilter();
QString extensionOf(ExportFormat format); // ".pdf"
// The format a file name asks for by its extension.
std::optional<ExportFormat> formatOfPath(const QString& path);
// The format of the filter chosen in a save dialog, written either way ("PDF Dosyası (*.pdf)"
// or "PDF Dosyası|*.pdf").
std::optional<ExportFormat> formatOfFilter(const QString& filter);

// Each writer replaces the file at path. On failure it returns false and, when error is
// given, a Turkish message that says why.
bool writePdf(const Document& doc, const QString& path, QString* error = nullptr);
// Detail rows as rows under a header row of column titles, money, numbers and dates as
// typed cells. A report without detail values writes its lines of text instead.
bool writeXlsx(const Document& doc, const QString& path, QString* error = nullptr);
// The same sheet from rows and columns of the caller's choosing, without a laid-out report.
bool writeXlsx(const QList<SheetColumn>& columns, const ReportData& rows, const QString& path,
               QString* error = nullptr);
bool writeRtf(const Document& doc, const QString& path, QString* error = nullptr);
bool writeDocx(const Document& doc, const QString& path, QString* error = nullptr);

bool exportDocument(const Document& doc, ExportFormat format, const QString& path, QString* error = nullptr);

// The message for a file that could not be written, with what the user can check.
QString saveFailure(const QString& path);

} // namespace kv::report
