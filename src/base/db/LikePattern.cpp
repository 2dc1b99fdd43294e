/*
 * Builds Like tests on typed text: wildcards in the value get a backslash, which the test names as
 * its Escape character.
 */
#include "base/db/LikePattern.h"

namespace kv::db {

namespace {

QString escaped(const QString& typed)
{
    QString out = typed;
    // The backslash goes first: replaced last, it would double those just put before % and _.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return out;
}

} // namespace

QString likeTest(const QString& expression, const QString& param)
{
    return expression + QStringLiteral(" Like :") + param + QStringLiteral(" Escape '\\'");
}

QString likeStartingWith(const QString& typed)
{
    return escaped(typed) + QLatin1Char('%');
}

QString likeContaining(const QString& typed)
{
    return QLatin1Char('%') + escaped(typed) + QLatin1Char('%');
}

} // namespace kv::db
