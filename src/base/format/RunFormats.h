#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace kv {

// The formats of the run. The program formats as Turkish regional settings do, whatever
// the machine's locale; only the currency symbol changes during a run (settings, start-up).
class RunFormats {
public:
    static QString currencySymbol();
    static void setCurrencySymbol(const QString& symbol);
    // The symbol the program starts with before the stored choice is read.
    static QString regionalCurrencySymbol() { return QStringLiteral("₺"); }
};

// Dates and times as the user sees them.
QString formatDate(const QDate& date); // dd.MM.yyyy
QString formatTime(const QTime& time); // HH:mm:ss
QDate parseDate(const QString& text); // dd.MM.yyyy, invalid on anything else
// Footer dates of printed reports: dd:mm:yyyy
QString formatFooterDate(const QDate& date);

// Dates and times as the data file stores them.
QString dbDate(const QDate& date); // yyyy-MM-dd, empty for an invalid date
QString dbDateTime(const QDateTime& dateTime); // yyyy-MM-dd HH:mm:ss
QDate dateFromDb(const QString& text); // accepts either stored form
QDateTime dateTimeFromDb(const QString& text);

// Adds calendar months; a day past the end of the target month becomes its last day
// (31.12.2023 + 24 months = 31.12.2025, 29.02.2024 + 24 months = 28.02.2026).
QDate addCalendarMonths(const QDate& date, int months);

} // namespace kv
