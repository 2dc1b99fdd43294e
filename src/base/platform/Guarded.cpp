/*
 * Turns a DbError thrown by an action into an error box and a false result; other exceptions pass
 * on to the caller.
 */
#include "base/platform/Guarded.h"

#include "base/db/DbError.h"
#include "base/platform/MessageService.h"

namespace kv {

bool guarded(MessageService& messages, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const db::DbError& e) {
        messages.error(e.message(), QStringLiteral("Hata"));
        return false;
    }
}

} // namespace kv
