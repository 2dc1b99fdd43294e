/*
 * Changes letter case by the Turkish rules for dotted and dotless i, maps typed characters for an
 * e-mail box, and builds the search form of a partly typed mobile number. The functions keep no
 * state and do not depend on the machine's locale.
 */
#include "base/format/TurkishText.h"

namespace kv {

QChar turkishUpper(QChar c)
{
    switch (c.unicode()) {
    case u'i':
        return QChar(u'İ');
    case u'ı':
        return QChar(u'I');
    case u'ç':
        return QChar(u'Ç');
    case u'ğ':
        return QChar(u'Ğ');
    case u'ö':
        return QChar(u'Ö');
    case u'ş':
        return QChar(u'Ş');
    case u'ü':
        return QChar(u'Ü');
    default:
        break;
    }
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) return QChar(c.unicode() - 'a' + 'A');
    return c;
}

QString turkishUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out) c = turkishUpper(c);
    return out;
}

QString turkishLower(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QChar(u'I'))
            out += QChar(u'ı');
        else if (c == QChar(u'İ'))
            out += QLatin1Char('i');
        else
            out += c.toLower();
    }
    return out;
}

QChar emailKey(QChar c)
{
    switch (c.unicode()) {
    case u'ç':
        return QLatin1Char('c');
    case u'ğ':
        return QLatin1Char('g');
    case u'ı':
    case u'İ':
        return QLatin1Char('i');
    case u'ş':
        return QLatin1Char('s');
    case u'ü':
        return QLatin1Char('u');
    default:
        break;
    }
    return c.toLower();
}

QString mobilePattern(const QString& t)
{
    const int n = t.size();
    // Only the length is checked, so the caller must pass bare digits.
    if (n == 0 || n > 10) return QString();
    const QString p1 = t.mid(0, 3);
    const QString p2 = t.mid(3, 3);
    const QString p3 = t.mid(6, 4);
    if (n <= 2) return QLatin1Char('(') + p1;
    if (n == 3) return QLatin1Char('(') + p1 + QLatin1Char(')');
    if (n <= 6) return QLatin1Char('(') + p1 + QLatin1Char(')') + p2;
    // The hyphen appears with the seventh digit: "1234567" gives "(123)456-7", while six digits
    // end without one.
    return QLatin1Char('(') + p1 + QLatin1Char(')') + p2 + QLatin1Char('-') + p3;
}

} // namespace kv
