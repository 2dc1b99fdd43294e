/*
 * Ends the first-use guide by storing the text "True" in Kullanim throughout tbluser.
 */
#include "core/mainwindow/FirstUse.h"

#include "base/db/Database.h"

namespace kv {

void stopShowingFirstUse(db::Database& db)
{
    db.exec(QStringLiteral("Update tbluser Set Kullanim = :prm_kullanim"),
            {{QStringLiteral("prm_kullanim"), QStringLiteral("True")}});
}

} // namespace kv
