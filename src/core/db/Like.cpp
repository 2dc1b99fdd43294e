/*
 * Prepares the two halves of a substring search, which must be used together: the pattern's
 * backslashes only work as escapes under the condition's Escape clause.
 */
#include "db/Like.h"

namespace kv::db {

QString containsPattern(const QString& text)
{
    QString escaped = text;
    // The backslash is doubled first, or the ones added for % and _ would be doubled too. The text
    // a_5% ends as %a\_5\%%.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QString likeCondition(const QString& expression, const QString& param)
{
    return expression + QStringLiteral(" Like :") + param + QStringLiteral(" Escape '\\'");
}

} // namespace kv::db
