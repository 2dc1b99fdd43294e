#pragma once

#include "base/db/Database.h"

#include <QStringList>

namespace kv::test {

// Every row of a table in the order written, its values joined by "|" (null as "boş"):
// taken before and after a step, it shows whether the step wrote anything.
inline QStringList tableRows(db::Database& db, const QString& table)
{
    QStringList rows;
    if (!db.tableExists(table)) return rows;
    // By key, the order written; a table without one as stored.
    const QString key = db.keyColumn(table);
    db::Statement st(db, QStringLiteral("SELECT * FROM ") + table +
                                 (key.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + key));
    while (st.step()) {
        QStringList values;
        for (int c = 0; c < st.columnCount(); ++c)
            values << (st.value(c).isNull() ? QStringLiteral("boş") : st.value(c).toString());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace kv::test
