#include "base/format/RunFormats.h"

namespace kv {

namespace {
QString& symbolStorage()
{
    static QString symbol = RunFormats::regionalCurrencySymbol();
    return symbol;
}
} // namespace

QString RunFormats::currencySymbol()
{
    return symbolStorage();
}

void RunFormats::setCurrencySymbol(const QString& symbol)
{
    symbolStorage() = symbol;
}

QString formatDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString formatTime(const QTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QDate parseDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

QString formatFooterDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd:MM:yyyy")) : QString();
}

QString dbDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString dbDateTime(const QDateTime& dateTime)
{
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// The stored forms are ISO dates; Qt's ISO parser is many times quicker than a format
// string, which matters when a window reads thousands of rows.
QDate dateFromDb(const QString& text)
{
    if (text.size() < 10 || text.at(4) != QLatin1Char('-')) return QDate();
    return QDate::fromString(text.left(10), Qt::ISODate);
}

QDateTime dateTimeFromDb(const QString& text)
{
    const QDate date = dateFromDb(text);
    if (text.size() <= 10 || !date.isValid()) return QDateTime(date, QTime(0, 0));
    const QTime time = QTime::fromString(text.mid(11, 8), Qt::ISODate);
    return time.isValid() ? QDateTime(date, time) : QDateTime();
}

QDate addCalendarMonths(const QDate& date, int months)
{
    // QDate::addMonths already clamps to the last day of a shorter month.
    return date.addMonths(months);
}

} // namespace kv
