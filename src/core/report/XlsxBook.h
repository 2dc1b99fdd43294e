#pragma once

#include "base/report/Value.h"

#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace kv::report {

// One worksheet written with libxlsxwriter: a bold header row and typed cells (money and
// numbers as numbers, dates as dates, the rest as text). The file appears on close().
class XlsxBook {
public:
    explicit XlsxBook(const QString& path);
    ~XlsxBook();
    XlsxBook(const XlsxBook&) = delete;
    XlsxBook& operator=(const XlsxBook&) = delete;

    void header(int column, const QString& title, double widthChars);
    void write(int row, int column, const QVariant& value, Format format = Format::Auto);
    void text(int row, int column, const QString& text);
    // False, with a Turkish message in error, when the file could not be written.
    bool close(QString* error);

private:
    QString path_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* money_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* dateTime_ = nullptr;
    bool failed_ = false;
};

} // namespace kv::report
