#include "import/OldValues.h"

#include "base/format/Money.h"

#include <QRegularExpression>
#include <cmath>

namespace kv::import {

namespace {

const QDate jetEpoch(1899, 12, 30);

// "1234.56", "-12.5": a point before at most four decimals and no comma.
std::optional<qint64> pointDecimal(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(-?)(\\d{1,15})(?:\\.(\\d{1,4}))?$"));
    const auto m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const qint64 units = m.captured(2).toLongLong();
    const qint64 decimals = m.captured(3).leftJustified(4, QLatin1Char('0')).toLongLong();
    const qint64 raw = units * Money::Scale + decimals;
    return m.captured(1).isEmpty() ? raw : -raw;
}

} // namespace

std::optional<qint64> moneyOf(const OldValue& v)
{
    switch (v.kind) {
    case OldValue::Kind::Money:
        return v.whole;
    case OldValue::Kind::Whole:
        return v.whole * Money::Scale;
    case OldValue::Kind::Real:
        if (!std::isfinite(v.real) || std::fabs(v.real) > 9e14) return std::nullopt;
        return Money::fromDouble(v.real).raw();
    case OldValue::Kind::Text: {
        QString t = v.text.trimmed();
        t.remove(QStringLiteral("₺")).remove(QStringLiteral("TL"), Qt::CaseInsensitive).remove(QLatin1Char(' '));
        if (const auto m = Money::parse(t); m && t.contains(QLatin1Char(','))) return m->raw();
        if (const auto p = pointDecimal(t)) return p;
        if (const auto m = Money::parse(t)) return m->raw();
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<qint64> wholeOf(const OldValue& v)
{
    switch (v.kind) {
    case OldValue::Kind::Whole:
    case OldValue::Kind::YesNo:
        return v.whole;
    case OldValue::Kind::Real:
        if (std::isfinite(v.real) && v.real == std::floor(v.real) && std::fabs(v.real) < 9e15)
            return static_cast<qint64>(v.real);
        return std::nullopt;
    case OldValue::Kind::Text: {
        bool ok = false;
        const qint64 n = v.text.trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> realOf(const OldValue& v)
{
    switch (v.kind) {
    case OldValue::Kind::Whole:
        return static_cast<double>(v.whole);
    case OldValue::Kind::Money:
        return static_cast<double>(v.whole) / Money::Scale;
    case OldValue::Kind::Real:
        if (std::isfinite(v.real)) return v.real;
        return std::nullopt;
    case OldValue::Kind::Text: {
        QString t = v.text.trimmed();
        bool ok = false;
        double d = t.toDouble(&ok);
        if (!ok) {
            // Turkish: "1.234,5"
            t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
            d = t.toDouble(&ok);
        }
        return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<DayTime> dateOf(const OldValue& v)
{
    if (v.kind == OldValue::Kind::Date || v.kind == OldValue::Kind::Real) {
        if (!std::isfinite(v.real) || std::fabs(v.real) > 3e6) return std::nullopt;
        const double days = std::trunc(v.real);
        qint64 ms = std::llround(std::fabs(v.real - days) * 86400000.0);
        qint64 day = static_cast<qint64>(days);
        if (ms >= 86400000) {
            ms -= 86400000;
            ++day;
        }
        return DayTime {jetEpoch.addDays(day), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms))};
    }
    if (v.kind == OldValue::Kind::Text) {
        const QString t = v.text.trimmed();
        for (const char* form :
             {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "d.M.yyyy"}) {
            const QString f = QLatin1String(form);
            QDateTime d = f.contains(QLatin1Char('H')) ? QDateTime::fromString(t, f)
                                                       : QDateTime(QDate::fromString(t, f), QTime(0, 0));
            if (d.isValid()) return DayTime {d.date(), d.time()};
        }
    }
    return std::nullopt;
}

std::optional<bool> yesNoOf(const OldValue& v)
{
    switch (v.kind) {
    case OldValue::Kind::Null:
        return false;
    case OldValue::Kind::YesNo:
    case OldValue::Kind::Whole:
    case OldValue::Kind::Money:
        return v.whole != 0;
    case OldValue::Kind::Real:
        return v.real != 0;
    case OldValue::Kind::Text: {
        const QString t = v.text.trimmed().toLower();
        if (t == QLatin1String("1") || t == QLatin1String("true") || t == QStringLiteral("evet") ||
            t == QLatin1String("-1"))
            return true;
        if (t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("false") || t == QStringLiteral("hayır"))
            return false;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QString textOf(const OldValue& v)
{
    switch (v.kind) {
    case OldValue::Kind::Null:
        return QString();
    case OldValue::Kind::Text:
        return v.text;
    case OldValue::Kind::Whole:
    case OldValue::Kind::YesNo:
        return QString::number(v.whole);
    case OldValue::Kind::Money:
        return Money::fromRaw(v.whole).toString(2);
    case OldValue::Kind::Real:
        return QString::number(v.real, 'g', 15);
    case OldValue::Kind::Date:
        if (const auto d = dateOf(v)) return d->date().toString(QStringLiteral("dd.MM.yyyy"));
        return QString();
    }
    return QString();
}

bool dateInRange(const QDate& date)
{
    return date.isValid() && date >= QDate(1900, 1, 1) && date <= QDate(2099, 12, 31);
}

} // namespace kv::import
