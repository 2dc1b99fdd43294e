#include "base/db/ReadBehind.h"

#include <limits>

namespace kv::db {

bool readInBlocks(Database& db, const QString& select, const QString& key, const Blocks& blocks,
                  const std::function<void(const Statement&)>& row, const std::atomic<bool>& stop)
{
    const QString sql =
            select + QStringLiteral(" Where %1 > :prm_after Order By %1 Limit %2").arg(key).arg(blocks.rows);
    qint64 after = std::numeric_limits<qint64>::min();
    for (;;) {
        if (stop) return false;
        int read = 0;
        {
            // A statement of its own per block: its read ends with it, letting writers in.
            Statement st(db, sql);
            st.bind(QStringLiteral("prm_after"), after);
            while (st.step()) {
                row(st);
                after = st.value(0).toLongLong();
                ++read;
            }
        }
        if (read < blocks.rows) return true;
        if (blocks.afterBlock) blocks.afterBlock();
    }
}

void keepCacheSmall(Database& db)
{
    // A file connection's page cache; a server connection keeps none of its own.
    if (!db.onServer()) db.exec(QStringLiteral("PRAGMA cache_size=-2048"));
}

} // namespace kv::db
