/*
 * Saves a grid model or report rows as an .xlsx file chosen by the user. Both exports share one
 * routine that asks for the path, runs the writer it is handed and shows any error. The grid
 * writer fills the sheet cell by cell, while report rows go to writeXlsx.
 */
#include "core/report/GridExport.h"

#include "base/platform/Platform.h"
#include "base/report/ReportData.h"
#include "core/report/Export.h"
#include "core/report/SaveTarget.h"
#include "core/report/XlsxBook.h"

#include <QAbstractItemModel>
#include <functional>

namespace kv::report {

namespace {

// Decides by the stored type, not the look of the value: the string "12" stays text, and so does
// an empty QVariant.
bool isTyped(const QVariant& value)
{
    if (isMoney(value)) return true;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

// Asks for a name and writes to it with ".xlsx" added; an error is shown and gives no path.
QString saveAsXlsx(Platform& platform, const QString& filter,
                   const std::function<bool(const QString&, QString*)>& write)
{
    const QString path =
            askSavePath(platform, QStringLiteral("Excel'e Aktar"), filter, QString(),
                        [](const QString& chosen, const QString&) { return chosen + QStringLiteral(".xlsx"); });
    // A failed write also returns an empty path, so callers cannot tell it from a cancelled dialog
    // except by the message already shown.
    if (path.isEmpty()) return QString();
    QString error;
    if (!write(path, &error)) {
        platform.messages.error(error, QStringLiteral("Hata"));
        return QString();
    }
    return path;
}

} // namespace

bool writeGridXlsx(const QAbstractItemModel& model, const QString& path, QString* error, const QList<int>& columns,
                   int valueRole)
{
    // Position in this list is the sheet column, the entry is the model column: {4, 1} puts model
    // column 4 first.
    QList<int> shown = columns;
    if (shown.isEmpty())
        for (int c = 0; c < model.columnCount(); ++c) shown << c;

    XlsxBook book(path);
    for (int i = 0; i < shown.size(); ++i) {
        const QString title = model.headerData(shown[i], Qt::Horizontal, Qt::DisplayRole).toString();
        // Width follows the title length with a floor of 10: a title of 3 characters gets 10, one
        // of 12 gets 16.
        book.header(i, title, qMax(10, static_cast<int>(title.size()) + 4));
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int i = 0; i < shown.size(); ++i) {
            const QModelIndex index = model.index(row, shown[i]);
            const QVariant value = model.data(index, valueRole);
            // Row 0 holds the titles, so model row 0 lands on sheet row 1.
            if (isTyped(value))
                book.write(row + 1, i, value);
            else
                book.text(row + 1, i, model.data(index, Qt::DisplayRole).toString());
        }
    }
    return book.close(error);
}

QString exportGridToExcel(Platform& platform, const QAbstractItemModel& model, const QString& filter,
                          const QList<int>& columns)
{
    // Capturing by reference is fine here because the writer runs before saveAsXlsx returns.
    return saveAsXlsx(platform, filter,
                      [&](const QString& path, QString* error) { return writeGridXlsx(model, path, error, columns); });
}

QString exportRowsToExcel(Platform& platform, const ReportData& rows, const QList<SheetColumn>& columns,
                          const QString& filter)
{
    return saveAsXlsx(platform, filter,
                      [&](const QString& path, QString* error) { return writeXlsx(columns, rows, path, error); });
}

} // namespace kv::report
