#include "report/Export.h"
#include "report/TextFlow.h"
#include "report/XlsxBook.h"

namespace kv::report {

namespace {

// A millimetre of report column is about half a character of a spreadsheet column.
double charsOf(double mm)
{
    return mm / 2.0 + 2;
}

void writeRows(XlsxBook& book, const Document& doc)
{
    for (int c = 0; c < doc.sheetColumns.size(); ++c)
        book.header(c, doc.sheetColumns[c].title, charsOf(doc.sheetColumns[c].widthMm));
    const ReportData& data = *doc.data;
    for (int row = 0; row < data.rowCount(); ++row) {
        for (int c = 0; c < doc.sheetColumns.size(); ++c) {
            const SheetColumn& column = doc.sheetColumns[c];
            book.write(row + 1, c, column.value.evaluate(data, row, doc.printedAt), column.format);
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
    if (!doc.sheetColumns.isEmpty() && doc.data) writeRows(book, doc);
    else writeLines(book, doc);
    return book.close(error);
}

} // namespace kv::report
