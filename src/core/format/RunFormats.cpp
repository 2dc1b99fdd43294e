/*
 * Converts dates and times to screen and database text and back, and keeps the one currency symbol
 * the whole program shows. Invalid values become empty text on the way out, and text that does not
 * fit the pattern becomes an invalid date on the way in.
 */
#include "format/RunFormats.h"

namespace kv {

namespace {
QString& symbolStorage()
{
    // The regional symbol is fetched once, at the first read or change; a symbol set later
    // replaces it for the rest of the run.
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
    // With the year first, sorting the text also sorts the dates.
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString dbDateTime(const QDateTime& dateTime)
{
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QDate dateFromDb(const QString& text)
{
    // Cutting at ten characters lets a date with a time pass too.
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime dateTimeFromDb(const QString& text)
{
    // Ten characters or fewer hold no time, so the value becomes midnight of that day.
    if (text.size() <= 10) return QDateTime(dateFromDb(text), QTime(0, 0));
    // Anything after the seconds, such as a fraction, is cut off, as the pattern would refuse it.
    return QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDate addCalendarMonths(const QDate& date, int months)
{
    // QDate::addMonths already clamps to the last day of a shorter month.
    return date.addMonths(months);
}

} // namespace kv
