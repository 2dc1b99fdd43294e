#pragma once

#include <QString>

namespace kv::db {

// "Contains" searches with the typed text taken literally: the pattern for a parameter and
// the condition that uses it ("Adi Like :prm_adi Escape '\'").
QString containsPattern(const QString& text);
QString likeCondition(const QString& expression, const QString& param);

} // namespace kv::db
