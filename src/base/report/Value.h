#pragma once

#include "base/format/Money.h"
#include "base/report/ReportData.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace kv::report {

// How a value prints.
enum class Format {
    Auto, // money in the currency format, dates dd.MM.yyyy, numbers without trailing zeros
    Money, // "1.234,56 ₺", the currency format of the run
    Pattern, // "###.###,##": grouped, decimals only as far as not zero, "0,00" for zero
    Amount, // "1.234,56": two decimals and thousands, no currency symbol
    Number, // "2,5": decimals only as far as needed
    Date, // dd.MM.yyyy
    Time, // HH:mm:ss
    ShortTime, // HH:mm
    DateTime, // dd.MM.yyyy HH:mm:ss
    FooterDate, // dd:MM:yyyy
};

QString formatValue(const QVariant& value, Format format);

QVariant moneyValue(Money amount);
bool isMoney(const QVariant& value);
// Money as stored, or a number taken as an amount; anything else counts as zero.
Money toMoney(const QVariant& value);

// One row of the report's data, as computed values see it.
class RowView {
public:
    RowView(const ReportData& data, int row) : data_(data), row_(row) { }
    QVariant operator[](const QString& field) const { return data_.value(row_, field); }
    QString text(const QString& field) const { return (*this)[field].toString(); }
    Money money(const QString& field) const { return toMoney((*this)[field]); }
    int row() const { return row_; }

private:
    const ReportData& data_;
    int row_;
};

using RowFunction = std::function<QVariant(const RowView&)>;

// What an element prints: fixed text, a field of the current row, a value computed from
// the row, or one of the report's expressions.
class Value {
public:
    enum class Kind {
        Text,
        Field,
        Computed,
        LineNumber,
        RowCount,
        Sum,
        PrintDate,
        PrintTime,
        PrintDateTime,
        PageText,
    };

    static Value text(const QString& text);
    static Value field(const QString& name);
    static Value computed(RowFunction function);
    static Value lineNumber(); // 1, 2, 3… running on across pages
    static Value rowCount(); // the number of rows printed
    static Value sum(const QString& field);
    static Value sum(RowFunction function);
    static Value printDate();
    static Value printTime();
    static Value printDateTime();
    // "[PAGE#] / [TOTALPAGES#]" or "Page [Page#]": filled in once the pages are known.
    static Value pageText(const QString& pattern);

    Kind kind() const { return kind_; }
    const QString& text() const { return text_; }
    const RowFunction& function() const { return function_; }
    bool readsRow() const;

    // The value for one detail row (row < 0 outside the detail band).
    QVariant evaluate(const ReportData& data, int row, const QDateTime& printedAt) const;
    // The sum over every row of the data (Sum only): exact money when the values are money.
    QVariant sumOver(const ReportData& data) const;

    Value() = default;

private:
    explicit Value(Kind kind, const QString& text = {}, RowFunction function = {})
            : kind_(kind), text_(text), function_(std::move(function))
    { }

    Kind kind_ = Kind::Text;
    QString text_;
    RowFunction function_;
};

QString fillPageText(const QString& pattern, int page, int pageCount);
bool showsPageCount(const QString& pattern);

} // namespace kv::report
