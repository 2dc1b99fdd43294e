/*
 * Builds the end of an SQL condition; it starts with AND, so the statement must already have a
 * WHERE condition before it.
 */
#include "base/report/Movements.h"

namespace kv {

QString movementCondition(Movements movements)
{
    switch (movements) {
    case Movements::Debts:
        return QStringLiteral(" AND Borc > 0");
    case Movements::Collections:
        return QStringLiteral(" AND Tahsilat > 0");
    case Movements::All:
        break;
    }
    return {};
}

} // namespace kv
