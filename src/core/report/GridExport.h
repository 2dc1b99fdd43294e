#pragma once

#include <QList>
#include <QString>
#include <QtCore/qnamespace.h>

class QAbstractItemModel;

namespace kv {
struct Platform;
}

namespace kv::report {

// Writes a grid's column titles and its rows, as the model shows them, to an .xlsx file.
// columns picks the model columns in the order wanted (all when empty). Values whose
// valueRole data is money, a number or a date become typed cells; everything else takes
// the shown text.
bool writeGridXlsx(const QAbstractItemModel& model, const QString& path, QString* error = nullptr,
                   const QList<int>& columns = {}, int valueRole = Qt::EditRole);

// "Excel'e Aktar": asks for a file name and writes the grid to that name with ".xlsx"
// added, as typed (a name already ending in ".xlsx" gets it twice, as the workshops know
// it). Cancelling writes nothing. Returns the path written, or empty.
QString exportGridToExcel(Platform& platform, const QAbstractItemModel& model,
                          const QString& filter = QStringLiteral("Excel Dosyaları|*.xls;*.xlsx"),
                          const QList<int>& columns = {});

class ReportData;
struct SheetColumn;

// "Excele Gönder": the same save dialog and naming as a grid's export, for report rows.
QString exportRowsToExcel(Platform& platform, const ReportData& rows, const QList<SheetColumn>& columns,
                          const QString& filter = QStringLiteral("Excel Dosyaları|*.xls;*.xlsx"));

} // namespace kv::report
