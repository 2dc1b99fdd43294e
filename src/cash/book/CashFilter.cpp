/*
 * Turns the filter values into one WHERE text with named parameters, so that each reader of the
 * list selects the same rows. listCondition builds the pair, and bind hands the values to a query
 * whose text already contains that WHERE part.
 */
#include "cash/book/CashFilter.h"

#include "base/db/Query.h"
#include "base/format/RunFormats.h"
#include "cash/book/CashMovement.h"

namespace kv {

QStringList CashFilter::recordTypes()
{
    return {allRecords(), CashMovement::in(), CashMovement::out()};
}

QStringList CashFilter::moneyTypeChoices()
{
    return QStringList {allTypes()} + CashMovement::moneyTypes() + QStringList {QString()};
}

bool CashFilter::listsEverything() const
{
    // The empty money type matches neither "Tümü" nor a named type, so choosing it also sets aside
    // the dates and the description.
    return !recordTypes().contains(kayitTuru) ||
           !(paraTipi == allTypes() || CashMovement::moneyTypes().contains(paraTipi));
}

QString CashFilter::balanceType() const
{
    // "Tümü" and the empty entry both give an empty text here.
    return CashMovement::moneyTypes().contains(paraTipi) ? paraTipi : QString();
}

void SqlCondition::bind(db::Query& query) const
{
    for (auto it = params.begin(); it != params.end(); ++it) query.setParam(it.key(), it.value());
}

QString likePrefix(const QString& typed)
{
    QString escaped = typed;
    // The backslash goes first; done later, it would double the ones put before % and _. A typed
    // "5%_" becomes "5\%\_" and, with the closing wildcard, "5\%\_%".
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('%'), QLatin1String("\\%"))
            .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return escaped + QLatin1Char('%');
}

SqlCondition listCondition(const CashFilter& filter)
{
    if (filter.listsEverything()) return {};
    SqlCondition c;
    // Both end dates are included, so equal dates select one day. An empty description becomes a
    // bare "%".
    c.where = QStringLiteral(" WHERE Tarih BETWEEN :prm_ilktarih AND :prm_sontarih"
                             " AND Aciklama LIKE :prm_aciklama ESCAPE '\\'");
    c.params.insert(QStringLiteral("prm_ilktarih"), dbDate(filter.ilkTarih));
    c.params.insert(QStringLiteral("prm_sontarih"), dbDate(filter.sonTarih));
    c.params.insert(QStringLiteral("prm_aciklama"), likePrefix(filter.aciklama));
    if (filter.kayitTuru != CashFilter::allRecords()) {
        c.where += QStringLiteral(" AND Tur=:prm_tur");
        c.params.insert(QStringLiteral("prm_tur"), filter.kayitTuru);
    }
    if (filter.paraTipi != CashFilter::allTypes()) {
        c.where += QStringLiteral(" AND Tip=:prm_paratipi");
        c.params.insert(QStringLiteral("prm_paratipi"), filter.paraTipi);
    }
    return c;
}

} // namespace kv
