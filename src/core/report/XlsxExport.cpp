#include "core/report/Export.h"
#include "core/report/TextFlow.h"
#include "core/report/XlsxBook.h"

namespace kv::report {

namespace {

// A millimetre of report column is about half a character of a spreadsheet column.
double charsOf(double mm)
{
    return mm / 2.0 + 2;
}

void writeRows(XlsxBook& book, const QList<SheetColumn>& columns, const ReportData& data, const QDateTime& printedAt)
{
    for (int c = 0; c < columns.size(); ++c) book.header(c, columns[c].title, charsOf(columns[c].widthMm));
    for (int row = 0; row < data.rowCount(); ++row) {
        for (int c = 0; c < columns.size(); ++c) {
            const SheetColumn& column = columns[c];
            book.write(row + 1, c, column.value.evaluate(data, row, printedAt), column.format);
        }
    }
}

// A form without rows (the general report, a printed note) goes out line by line.
void writeLines(XlsxBook& book, const Document& doc)
{
    int row = 0;
    for (int page = 0; page < doc.pageCount(); ++page) {
        for (const FlowLine& line : flowOf(doc, page)) {
            for (int c = 0; c < line.fragments.size(); ++c) book.text(row, c, line.fragments[c].text);
            ++row;
        }
    }
}

} // namespace

bool writeXlsx(const Document& doc, const QString& path, QString* error)
{
    XlsxBook book(path);
    if (!doc.sheetColumns.isEmpty() && doc.data)
        writeRows(book, doc.sheetColumns, *doc.data, doc.printedAt);
    else
        writeLines(book, doc);
    return book.close(error);
}

bool writeXlsx(const QList<SheetColumn>& columns, const ReportData& rows, const QString& path, QString* error)
{
    XlsxBook book(path);
    writeRows(book, columns, rows, QDateTime::currentDateTime());
    return book.close(error);
}

} // namespace kv::report
