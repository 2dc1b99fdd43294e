/*
 * Works out what a report element prints and turns it into text. A Value made by one of the
 * factories is evaluated against the data, a row and the print time, giving a QVariant that
 * formatValue then writes in the asked format. Money keeps its own type all the way, so that sums
 * stay exact and the currency format can be told from plain numbers. Page texts take a second
 * step: evaluate returns the pattern, and fillPageText puts in the numbers once the pages are
 * known.
 */
#include "base/report/Value.h"

#include "base/format/Numbers.h"
#include "base/format/RunFormats.h"

#include <QRegularExpression>

namespace kv::report {

QVariant moneyValue(Money amount)
{
    return QVariant::fromValue(amount);
}

bool isMoney(const QVariant& value)
{
    // Compares the exact type: a double holding an amount is not money here.
    return value.metaType() == QMetaType::fromType<Money>();
}

Money toMoney(const QVariant& value)
{
    if (isMoney(value)) return value.value<Money>();
    bool ok = false;
    // Text that QVariant can read as a number, such as "12.5", is converted too; a failed
    // conversion gives the default Money.
    const double number = value.toDouble(&ok);
    return ok ? Money::fromDouble(number) : Money();
}

namespace {

// Goes by the stored type, not the content: the text "12" is not a number, so it prints unchanged
// in the numeric formats and adds nothing to a sum.
bool isNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QDate toDate(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QDate) return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime) return value.toDateTime().date();
    const QString text = value.toString();
    // The database form is tried first, and parseDate gets only the text that form does not fit.
    const QDate stored = dateFromDb(text);
    return stored.isValid() ? stored : parseDate(text);
}

// "14:35:10", "9:05" and the like, read by hand: the detail rows of a long list read it
// thousands of times.
QTime parseClock(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3) return QTime();
    int numbers[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        // The hour may have one digit, but minutes and seconds need two: "9:05" passes and "9:5"
        // does not.
        if (part.isEmpty() || part.size() > 2 || (i > 0 && part.size() != 2)) return QTime();
        bool ok = false;
        numbers[i] = part.toInt(&ok);
        if (!ok) return QTime();
    }
    // Seconds stay 0 when left out, so "9:05" gives 09:05:00. Numbers out of range, such as hour
    // 25, make an invalid QTime, which toTime checks for.
    return QTime(numbers[0], numbers[1], numbers[2]);
}

QTime toTime(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QTime) return value.toTime();
    if (value.metaType().id() == QMetaType::QDateTime) return value.toDateTime().time();
    const QString text = value.toString().trimmed();
    const QTime time = parseClock(text);
    // Text that is no plain clock time is read as a full stored date and time, of which only the
    // time is kept.
    return time.isValid() ? time : dateTimeFromDb(text).time();
}

double toNumber(const QVariant& value)
{
    return isMoney(value) ? value.value<Money>().toDouble() : value.toDouble();
}

QString formatAuto(const QVariant& value)
{
    if (isMoney(value)) return value.value<Money>().format();
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return formatDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return formatDate(dt.date()) + QLatin1Char(' ') + formatTime(dt.time());
    }
    case QMetaType::QTime:
        return formatTime(value.toTime());
    case QMetaType::Double:
    case QMetaType::Float:
        return formatNumber(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    // Integers come here as well and print their plain digits, without grouping.
    default:
        return value.toString();
    }
}

// A value that cannot be read in the asked form prints as it is rather than as nothing.
QString orRaw(const QString& formatted, bool valid, const QVariant& value)
{
    return valid ? formatted : value.toString();
}

} // namespace

// Null and invalid values print as nothing in every format. The other formats than Auto compute
// their text first and let orRaw choose: "abc" as Money would format as a zero amount, but numeric
// is false, so "abc" is printed.
QString formatValue(const QVariant& value, Format format)
{
    if (!value.isValid() || value.isNull()) return QString();
    const bool numeric = isMoney(value) || isNumber(value);
    switch (format) {
    case Format::Auto:
        return formatAuto(value);
    case Format::Money:
        return orRaw(toMoney(value).format(), numeric, value);
    case Format::Amount:
        return orRaw(toMoney(value).toString(2), numeric, value);
    case Format::Pattern:
        return orRaw(formatPattern(toNumber(value)), numeric, value);
    case Format::Number:
        return orRaw(formatNumber(toNumber(value)), numeric, value);
    case Format::Date: {
        const QDate date = toDate(value);
        return orRaw(formatDate(date), date.isValid(), value);
    }
    case Format::FooterDate: {
        const QDate date = toDate(value);
        return orRaw(formatFooterDate(date), date.isValid(), value);
    }
    case Format::Time: {
        const QTime time = toTime(value);
        return orRaw(formatTime(time), time.isValid(), value);
    }
    case Format::ShortTime: {
        const QTime time = toTime(value);
        return orRaw(time.toString(QStringLiteral("HH:mm")), time.isValid(), value);
    }
    case Format::DateTime: {
        // Relies on QVariant's own conversion, without the database and typed forms that toDate
        // tries; text it cannot convert prints unchanged.
        const QDateTime dt = value.toDateTime();
        return orRaw(formatDate(dt.date()) + QLatin1Char(' ') + formatTime(dt.time()), dt.isValid(), value);
    }
    }
    // Each enumerator has returned above; this covers only a number cast to Format from outside
    // the list.
    return value.toString();
}

// The factories share one text_ member, which holds the fixed text, the field name or the page
// pattern depending on the kind.
Value Value::text(const QString& text)
{
    return Value(Kind::Text, text);
}
Value Value::field(const QString& name)
{
    return Value(Kind::Field, name);
}
Value Value::computed(RowFunction function)
{
    return Value(Kind::Computed, {}, std::move(function));
}
Value Value::lineNumber()
{
    return Value(Kind::LineNumber);
}
Value Value::rowCount()
{
    return Value(Kind::RowCount);
}
Value Value::sum(const QString& field)
{
    return Value(Kind::Sum, field);
}
Value Value::sum(RowFunction function)
{
    // The empty field name does no harm, as sumOver looks at the function first.
    return Value(Kind::Sum, {}, std::move(function));
}
Value Value::printDate()
{
    return Value(Kind::PrintDate);
}
Value Value::printTime()
{
    return Value(Kind::PrintTime);
}
Value Value::printDateTime()
{
    return Value(Kind::PrintDateTime);
}
Value Value::pageText(const QString& pattern)
{
    return Value(Kind::PageText, pattern);
}

// These are the kinds for which evaluate needs a real row and gives an empty value when row is
// negative. A new kind that uses the row belongs in both places.
bool Value::readsRow() const
{
    return kind_ == Kind::Field || kind_ == Kind::Computed || kind_ == Kind::LineNumber;
}

QVariant Value::evaluate(const ReportData& data, int row, const QDateTime& printedAt) const
{
    switch (kind_) {
    case Kind::Text:
        return text_;
    case Kind::Field:
        return row < 0 ? QVariant() : data.value(row, text_);
    case Kind::Computed:
        return row < 0 ? QVariant() : function_(RowView(data, row));
    case Kind::LineNumber:
        // Rows count from 0, so row 0 prints as 1.
        return row < 0 ? QVariant() : QVariant(row + 1);
    case Kind::RowCount:
        return data.rowCount();
    case Kind::Sum:
        // Walks all the rows again at each call, whatever row is being printed.
        return sumOver(data);
    case Kind::PrintDate:
        return printedAt.date();
    case Kind::PrintTime:
        return printedAt.time();
    case Kind::PrintDateTime:
        return printedAt;
    case Kind::PageText:
        return text_;
    }
    return {};
}

// Keeps two totals side by side, because the kind of result is known only after the last row. With
// the rows 2.5 (a double) and 10 (money), number ends at 2.5 and money at 12.50; since one value
// was money, the result is 12.50 as money. With plain numbers alone the double is returned. Text
// and dates are skipped.
QVariant Value::sumOver(const ReportData& data) const
{
    const int field = function_ ? -1 : data.fieldIndex(text_);
    // An unknown field sums to a plain 0, the same result as data without rows.
    if (!function_ && field < 0) return QVariant(0.0);
    Money money;
    double number = 0;
    bool anyMoney = false;
    for (int row = 0; row < data.rowCount(); ++row) {
        const QVariant v = function_ ? function_(RowView(data, row)) : data.value(row, field);
        if (isMoney(v)) {
            anyMoney = true;
            money += v.value<Money>();
        } else if (isNumber(v)) {
            number += v.toDouble();
            money += Money::fromDouble(v.toDouble());
        }
    }
    return anyMoney ? moneyValue(money) : QVariant(number);
}

namespace {

const QRegularExpression& totalMark()
{
    // Built once and shared by both functions below, so that they agree on what counts as a mark.
    // The brackets are escaped because a bare pair would mean a character class.
    static const QRegularExpression mark(QStringLiteral("\\[TOTALPAGES#\\]"),
                                         QRegularExpression::CaseInsensitiveOption);
    return mark;
}

} // namespace

bool showsPageCount(const QString& pattern)
{
    return pattern.contains(totalMark());
}

// "[Page#] / [TOTALPAGES#]" with page 2 of 5 gives "2 / 5". The order of the replacements does not
// matter: the opening bracket keeps the page mark from matching inside the total mark.
QString fillPageText(const QString& pattern, int page, int pageCount)
{
    static const QRegularExpression pageMark(QStringLiteral("\\[PAGE#\\]"), QRegularExpression::CaseInsensitiveOption);
    QString out = pattern;
    out.replace(totalMark(), QString::number(pageCount));
    out.replace(pageMark, QString::number(page));
    return out;
}

} // namespace kv::report
