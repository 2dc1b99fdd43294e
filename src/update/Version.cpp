/*
 * Converts between dotted version text and four numbers, refusing text of any other shape.
 */
#include "update/Version.h"

#include <QStringList>

namespace upd {

std::optional<Version> Version::parse(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4) return std::nullopt;
    Version v;
    for (int i = 0; i < 4; ++i) {
        // Digits only: no signs, blanks or empty parts.
        if (parts[i].isEmpty() || parts[i].size() > 9) return std::nullopt;
        for (const QChar c : parts[i])
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        // Nine digits give at most 999999999, which fits in 32 bits, so the conversion cannot
        // overflow. Leading zeros are accepted: "01" reads as 1.
        v.parts_[static_cast<size_t>(i)] = parts[i].toUInt();
    }
    return v;
}

Version Version::current()
{
    // The result is dereferenced untested, so KARVOLA_UPDATE_VERSION must have four numeric parts.
    return *parse(QStringLiteral(KARVOLA_UPDATE_VERSION));
}

QString Version::toString() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(parts_[0]).arg(parts_[1]).arg(parts_[2]).arg(parts_[3]);
}

} // namespace upd
