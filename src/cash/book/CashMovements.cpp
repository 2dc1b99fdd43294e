/*
 * Checks, stores, changes and removes the rows of tblkasa. append and rewrite run check before any
 * SQL, then share values, so both write a movement in the same form. Broken rules and a missing
 * row to correct are reported by db::DbError, while remove and find answer a missing row with
 * false or an empty movement. ensureTable brings the table to the shape the statements need, with
 * the Tip column in place.
 */
#include "cash/book/CashMovements.h"

#include "base/db/Database.h"
#include "base/db/Query.h"
#include "base/format/RunFormats.h"
#include "base/schema/Schema.h"
#include "cash/book/CashRows.h"

namespace kv {

namespace {

const QString table = QStringLiteral("tblkasa");

} // namespace

// Stops at the first broken rule, so the error names one problem at a time. The direction is
// tested before the amounts, because the next test relies on a row being either in or out.
void CashMovements::check(const CashMovement& m)
{
    if (!m.tarih.isValid() || !m.saat.isValid())
        throw db::DbError(QStringLiteral("Kasa kaydının tarihi veya saati geçersiz."));
    if (!m.isIn() && !m.isOut())
        throw db::DbError(QStringLiteral("Kasa kaydının türü \"Giren\" veya \"Çıkan\" olmalıdır."));
    // Looks at the opposite side: a "Giren" row with anything in Cikan is refused, and the other
    // way round.
    if (!(m.isIn() ? m.cikan : m.giren).isZero())
        throw db::DbError(QStringLiteral("Kasa kaydında yalnız kendi türünün miktarı dolu olabilir."));
    // Measured after trimming, just as values stores it: " Nakit " counts 5 characters, and blanks
    // alone count as empty.
    const QString tip = m.tip.trimmed();
    if (tip.isEmpty() || tip.size() > moneyTypeLimit)
        throw db::DbError(QStringLiteral("Kasa kaydının para tipi boş olamaz ve %1 karakterden uzun olamaz.")
                                  .arg(moneyTypeLimit));
    if (m.aciklama.size() > descriptionLimit)
        throw db::DbError(QStringLiteral("Kasa kaydının açıklaması %1 karakterden uzun olamaz.").arg(descriptionLimit));
}

QVariantMap CashMovements::values(const CashMovement& m)
{
    // The time of day is kept as a date with time, on the movement's own day.
    return {{QStringLiteral("prm_tarih"), dbDate(m.tarih)},
            {QStringLiteral("prm_saat"), dbDateTime(QDateTime(m.tarih, m.saat))},
            {QStringLiteral("prm_tur"), m.tur},
            {QStringLiteral("prm_aciklama"), m.aciklama},
            {QStringLiteral("prm_giren"), m.giren.raw()},
            {QStringLiteral("prm_cikan"), m.cikan.raw()},
            {QStringLiteral("prm_tip"), m.tip.trimmed()}};
}

qint64 CashMovements::append(const CashMovement& movement)
{
    check(movement);
    // Other parts append without opening the cash window, so the table may not be there yet.
    ensureTable();
    db_.exec(
            QStringLiteral("INSERT INTO tblkasa (Tarih, Saat, Tur, Aciklama, Giren, Cikan, Tip) "
                           "VALUES (:prm_tarih, :prm_saat, :prm_tur, :prm_aciklama, :prm_giren, :prm_cikan, :prm_tip)"),
            values(movement));
    // Has to follow the INSERT directly, since another insert would change the key it returns.
    return db_.lastInsertId();
}

void CashMovements::rewrite(qint64 kimlik, const CashMovement& movement)
{
    check(movement);
    QVariantMap params = values(movement);
    params.insert(QStringLiteral("prm_kimlik"), kimlik);
    // The SET list leaves out Kimlik, so the row keeps its key even if the movement carries
    // another.
    const int changed = db_.exec(QStringLiteral("UPDATE tblkasa SET Tarih=:prm_tarih, Saat=:prm_saat, Tur=:prm_tur, "
                                                "Aciklama=:prm_aciklama, Giren=:prm_giren, Cikan=:prm_cikan, "
                                                "Tip=:prm_tip WHERE Kimlik=:prm_kimlik"),
                                 params);
    // No row matched the key; raising here keeps the caller from showing a correction that was not
    // stored.
    if (changed == 0)
        throw db::DbError(QStringLiteral("Düzeltilecek kasa kaydı bulunamadı; başka bir yerden silinmiş olabilir."));
}

bool CashMovements::remove(qint64 kimlik)
{
    return db_.exec(QStringLiteral("DELETE FROM tblkasa WHERE Kimlik=:prm_kimlik"),
                    {{QStringLiteral("prm_kimlik"), kimlik}}) > 0;
}

int CashMovements::removeAll()
{
    return db_.exec(QStringLiteral("DELETE FROM tblkasa"), {});
}

bool CashMovements::ensureTable()
{
    const bool missing = !db_.tableExists(table);
    // A missing table counts as lacking the column too, and the column is then not looked up.
    const bool noType = missing || !db_.columnExists(table, QStringLiteral("Tip"));
    if (!noType) return false;
    // The table, its column and the indexes are committed together, after the last step.
    db::Transaction tx(db_);
    if (missing) db_.exec(schema::baseTableDdl(table));
    // Added here at once rather than at the next start, so the window works in this run.
    db_.exec(QStringLiteral("ALTER TABLE tblkasa ADD COLUMN Tip TEXT"));
    // Comes after the ALTER because an index on Tip needs the column.
    schema::ensureIndexes(db_);
    tx.commit();
    return true;
}

int CashMovements::fillEmptyTypes(const QString& tip)
{
    // Does not pass through check, so the given type is written exactly as it comes. NULL and ''
    // are both matched, as an added column starts as NULL in older rows.
    return db_.exec(QStringLiteral("UPDATE tblkasa SET Tip=:prm_tip WHERE Tip IS NULL OR Tip=''"),
                    {{QStringLiteral("prm_tip"), tip}});
}

CashMovement CashMovements::find(qint64 kimlik)
{
    db::Query q(db_);
    q.add(QStringLiteral("SELECT * FROM tblkasa WHERE Kimlik=:prm_kimlik"));
    q.setParam(QStringLiteral("prm_kimlik"), kimlik);
    q.open();
    return q.isEmpty() ? CashMovement() : cashMovementAt(q);
}

} // namespace kv
