#include "base/db/Values.h"

#include <cmath>

namespace kv::db {

std::optional<Money> moneyFromDb(const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull()) return std::nullopt;
    if (stored.typeId() == QMetaType::Double) return Money::fromRaw(std::llround(stored.toDouble()));
    // A text is read as typed, not as ten-thousandths: "12,50" is twelve and a half.
    if (stored.typeId() == QMetaType::QString) return Money::parse(stored.toString().trimmed());
    return Money::fromRaw(stored.toLongLong());
}

} // namespace kv::db
