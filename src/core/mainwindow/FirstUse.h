#pragma once

namespace kv {

namespace db {
class Database;
}

// The first-use guide is shown after start-up while tbluser.Kullanim is "false"; the user
// stops it with "Tekrar Gösterme". Throws DbError.
void stopShowingFirstUse(db::Database& db);

} // namespace kv
