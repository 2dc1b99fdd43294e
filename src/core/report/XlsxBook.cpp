/*
 * Writes a report as a one-sheet Excel workbook through libxlsxwriter, giving values typed cells
 * where Excel can hold them and the printed text otherwise. The titles in row 0 come first, then
 * the rows from top to bottom, and close last, since it frees the workbook the sheet and formats
 * belong to. If the workbook cannot be created, the writing calls do nothing and close reports the
 * failure.
 */
#include "core/report/XlsxBook.h"

#include "base/format/RunFormats.h"
#include "core/report/Export.h"

#include <xlsxwriter.h>

#include <cmath>

namespace kv::report {

namespace {

// Excel's longest cell text.
constexpr int MaxCellText = 32767;

lxw_datetime toExcel(const QDate& date, const QTime& time = QTime(0, 0))
{
    // Excel's seconds carry the fraction: 30 s and 250 ms become 30.25.
    return lxw_datetime {date.year(), date.month(),  date.day(),
                         time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
}

bool isDateFormat(Format format)
{
    return format == Format::Date || format == Format::FooterDate;
}

bool isAmountFormat(Format format)
{
    return format == Format::Money || format == Format::Amount || format == Format::Pattern;
}

} // namespace

XlsxBook::XlsxBook(const QString& path) : path_(path)
{
    // Rows go out in order, so each is written to the file as the next begins, its texts
    // inline: a sheet of every customer neither waits on nor holds a table of all its texts.
    lxw_workbook_options options {};
    // In this mode a row can no longer be written once a later one has begun.
    options.constant_memory = LXW_TRUE;
    book_ = workbook_new_opt(path.toUtf8().constData(), &options);
    if (!book_) return;
    sheet_ = workbook_add_worksheet(book_, "Rapor");
    bold_ = workbook_add_format(book_);
    format_set_bold(bold_);
    money_ = workbook_add_format(book_);
    format_set_num_format(money_, "#,##0.00");
    date_ = workbook_add_format(book_);
    format_set_num_format(date_, "dd.mm.yyyy");
    dateTime_ = workbook_add_format(book_);
    format_set_num_format(dateTime_, "dd.mm.yyyy hh:mm:ss");
}

XlsxBook::~XlsxBook()
{
    // Reached with a workbook only when close was not called; the result is then dropped.
    if (book_) workbook_close(book_);
}

void XlsxBook::header(int column, const QString& title, double widthChars)
{
    if (!sheet_) return;
    // Widths are in characters and kept between 4 and 80, so neither an empty nor a very long
    // column spoils the sheet.
    worksheet_set_column(sheet_, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
                         qBound(4.0, widthChars, 80.0), nullptr);
    worksheet_write_string(sheet_, 0, static_cast<lxw_col_t>(column), title.left(MaxCellText).toUtf8().constData(),
                           bold_);
    worksheet_freeze_panes(sheet_, 1, 0);
}

void XlsxBook::text(int row, int column, const QString& text)
{
    if (!sheet_ || text.isEmpty()) return;
    if (worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                               text.left(MaxCellText).toUtf8().constData(), nullptr) != LXW_NO_ERROR)
        failed_ = true;
}

void XlsxBook::write(int row, int column, const QVariant& value, Format format)
{
    // A null value leaves its cell blank instead of showing 0.
    if (!sheet_ || !value.isValid() || value.isNull()) return;
    const auto r = static_cast<lxw_row_t>(row);
    const auto c = static_cast<lxw_col_t>(column);
    const int type = value.metaType().id();
    if (isMoney(value)) {
        worksheet_write_number(sheet_, r, c, value.value<Money>().toDouble(), money_);
        return;
    }
    // A string becomes a date only if the column's format is a date and the text parses as one; in
    // other columns it stays text.
    if (type == QMetaType::QDate ||
        (isDateFormat(format) && type == QMetaType::QString && dateFromDb(value.toString()).isValid())) {
        const QDate date = type == QMetaType::QDate ? value.toDate() : dateFromDb(value.toString());
        // Excel's calendar starts in 1900, so earlier dates fall through to the text at the end.
        if (date.isValid() && date.year() >= 1900) {
            lxw_datetime dt = toExcel(date);
            worksheet_write_datetime(sheet_, r, c, &dt, date_);
            return;
        }
    }
    if (type == QMetaType::QDateTime && value.toDateTime().date().year() >= 1900) {
        const QDateTime moment = value.toDateTime();
        lxw_datetime dt = toExcel(moment.date(), moment.time());
        // In a date column only the day shows, though the cell still holds the time.
        worksheet_write_datetime(sheet_, r, c, &dt, isDateFormat(format) ? date_ : dateTime_);
        return;
    }
    const bool number = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
                        type == QMetaType::ULongLong || type == QMetaType::Double || type == QMetaType::Float;
    // NaN and infinity have no numeric cell form and go out as text.
    if (number && std::isfinite(value.toDouble())) {
        worksheet_write_number(sheet_, r, c, value.toDouble(), isAmountFormat(format) ? money_ : nullptr);
        return;
    }
    // Times and everything else keep the text the report prints.
    text(row, column, formatValue(value, format));
}

bool XlsxBook::close(QString* error)
{
    // Also the answer to a second call, as the first one clears book_.
    if (!book_) {
        if (error) *error = saveFailure(path_);
        return false;
    }
    // Closing comes before the look at failed_, so the workbook is freed even when a text failed.
    // Clearing book_ keeps the destructor from closing it again.
    const bool closed = workbook_close(book_) == LXW_NO_ERROR;
    book_ = nullptr;
    if (!closed || failed_) {
        if (error) *error = saveFailure(path_);
        return false;
    }
    return true;
}

} // namespace kv::report
