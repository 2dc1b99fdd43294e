/*
 * Turns a product into bound values and runs the statements that look up, insert, change and
 * delete rows of tblstok. append and update share one set of values, built by fieldValues, so
 * their placeholders must carry the same names. update and remove count the rows they touched and
 * throw when there were none, which tells the caller that its list is stale.
 */
#include "stock/products/ProductStore.h"

#include "base/db/Database.h"
#include "base/db/Values.h"
#include "base/format/RunFormats.h"

namespace kv {

namespace {

// The keys are the placeholders of the INSERT and the UPDATE, so a new field has to be added here
// and in both statements. Optional texts and dates go through textOrNull and dateOrNull; name,
// quantity and prices are bound as they are.
QVariantMap fieldValues(const Product& p)
{
    return {{QStringLiteral("prm_barkodu"), db::textOrNull(p.barkodu)},
            {QStringLiteral("prm_oemno"), db::textOrNull(p.oemNo)},
            {QStringLiteral("prm_adi"), p.adi},
            {QStringLiteral("prm_adet"), p.adet},
            {QStringLiteral("prm_birim"), db::textOrNull(p.birim)},
            {QStringLiteral("prm_alisfiyati"), p.alisFiyati.raw()},
            {QStringLiteral("prm_satisfiyati"), p.satisFiyati.raw()},
            {QStringLiteral("prm_alistarihi"), db::dateOrNull(p.alisTarihi)},
            {QStringLiteral("prm_sonkullanmatarihi"), db::dateOrNull(p.sonKullanmaTarihi)},
            {QStringLiteral("prm_alinanyer"), db::textOrNull(p.alinanYer)},
            {QStringLiteral("prm_adres"), db::textOrNull(p.adres)}};
}

const QString gone = QStringLiteral("Ürün kaydı bulunamadı. Liste yenilendikten sonra tekrar deneyiniz.");

} // namespace

// Selects the constant 1 rather than the column: a match yields a valid value, no match an invalid
// one. The column name is put in by arg because a placeholder can stand for a value but not for a
// name.
bool ProductStore::exists(const QString& column, const QString& value) const
{
    // column is one of the program's own names, never typed text
    return db_
            .scalar(QStringLiteral("SELECT 1 FROM tblstok WHERE %1 = :prm_deger LIMIT 1").arg(column),
                    {{QStringLiteral("prm_deger"), value}})
            .isValid();
}

bool ProductStore::barcodeExists(const QString& barkodu) const
{
    return exists(QStringLiteral("Barkodu"), barkodu);
}

bool ProductStore::nameExists(const QString& adi) const
{
    return exists(QStringLiteral("Adi"), adi);
}

qint64 ProductStore::append(const Product& p)
{
    db_.exec(QStringLiteral("INSERT INTO tblstok (Barkodu, OemNo, Adi, Adet, Birim, AlisFiyati, SatisFiyati, "
                            "AlisTarihi, SonKullanmaTarihi, AlinanYer, Adres) VALUES (:prm_barkodu, :prm_oemno, "
                            ":prm_adi, :prm_adet, :prm_birim, :prm_alisfiyati, :prm_satisfiyati, :prm_alistarihi, "
                            ":prm_sonkullanmatarihi, :prm_alinanyer, :prm_adres)"),
             fieldValues(p));
    // Has to follow the insert directly, since another insert on the same connection would replace
    // the id.
    return db_.lastInsertId();
}

void ProductStore::update(const Product& p)
{
    QVariantMap values = fieldValues(p);
    values[QStringLiteral("prm_kimlik")] = p.kimlik;
    const int changed =
            db_.exec(QStringLiteral("UPDATE tblstok SET Barkodu = :prm_barkodu, OemNo = :prm_oemno, Adi = :prm_adi, "
                                    "Adet = :prm_adet, Birim = :prm_birim, AlisFiyati = :prm_alisfiyati, "
                                    "SatisFiyati = :prm_satisfiyati, AlisTarihi = :prm_alistarihi, "
                                    "SonKullanmaTarihi = :prm_sonkullanmatarihi, AlinanYer = :prm_alinanyer, "
                                    "Adres = :prm_adres WHERE Kimlik = :prm_kimlik"),
                     values);
    if (changed == 0) throw db::DbError(gone);
}

void ProductStore::remove(qint64 kimlik)
{
    const int changed = db_.exec(QStringLiteral("DELETE FROM tblstok WHERE Kimlik = :prm_kimlik"),
                                 {{QStringLiteral("prm_kimlik"), kimlik}});
    if (changed == 0) throw db::DbError(gone);
}

} // namespace kv
