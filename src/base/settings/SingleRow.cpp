/*
 * Builds the select and update statements for a one-row settings table. Neither has a Where
 * clause, since the table is expected to hold a single row.
 */
#include "base/settings/SingleRow.h"

#include "base/db/Database.h"
#include "base/db/Query.h"

namespace kv {

QVariantMap SingleRow::read(const QStringList& columns) const
{
    db::Query q(db_);
    q.add(QStringLiteral("Select %1 From %2").arg(columns.join(QStringLiteral(", ")), table_));
    q.open();
    QVariantMap values;
    // Each requested column gets an entry even when the row is missing, so callers can look it up
    // without a check.
    for (const QString& column : columns) values[column] = q.isEmpty() ? QVariant() : q.field(column).value();
    return values;
}

QVariant SingleRow::value(const QString& column) const
{
    return read({column}).value(column);
}

void SingleRow::write(const QVariantMap& values)
{
    if (values.isEmpty()) return;
    QStringList assignments;
    QVariantMap params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Godeme becomes "Godeme = :prm_godeme", with the value bound under prm_godeme.
        const QString param = QStringLiteral("prm_") + it.key().toLower();
        assignments << QStringLiteral("%1 = :%2").arg(it.key(), param);
        params[param] = it.value();
    }
    const int changed =
            db_.exec(QStringLiteral("Update %1 Set %2").arg(table_, assignments.join(QStringLiteral(", "))), params);
    // An update that touches no row is not an SQL error, so the missing row has to be detected
    // here.
    if (changed == 0)
        throw db::DbError(QStringLiteral("Ayarlar kaydedilemedi: %1 tablosunda ayar satırı yok.").arg(table_));
}

} // namespace kv
