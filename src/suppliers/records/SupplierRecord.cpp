/*
 * Maps supplier rows to SupplierRecord and back, and deletes a supplier together with its account
 * entries. Adding and updating share one map of bound values, so both write the same twelve
 * columns and store empty boxes alike. The key comes from the database on adding and from the
 * caller's argument elsewhere; the one inside the record is filled by read and not used for
 * writing. A row that has vanished is an empty result when reading, but an exception when updating
 * or removing.
 */
#include "suppliers/records/SupplierRecord.h"

#include "base/db/Query.h"

namespace kv {

namespace {

const QString missingSupplier = QStringLiteral("Tedarikçi kaydı bulunamadı; silinmiş olabilir.");

// Qt's null string binds as null; a box left empty is stored as an empty text.
QString written(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// The keys have to match the placeholders in both add and update, so a new column needs a change
// here and in the two statements. The row's key is left out because only update binds it.
QVariantMap editedColumns(const SupplierRecord& s)
{
    return {{QStringLiteral("prm_adi"), written(s.adi)},
            {QStringLiteral("prm_sektoru"), written(s.sektoru)},
            {QStringLiteral("prm_kisiadi"), written(s.kisiAdi)},
            {QStringLiteral("prm_kisisoyadi"), written(s.kisiSoyadi)},
            {QStringLiteral("prm_telefon"), written(s.telefon)},
            {QStringLiteral("prm_cep"), written(s.cep)},
            {QStringLiteral("prm_fax"), written(s.fax)},
            {QStringLiteral("prm_email"), written(s.email)},
            {QStringLiteral("prm_adres"), written(s.adres)},
            {QStringLiteral("prm_vergidairesi"), written(s.vergiDairesi)},
            {QStringLiteral("prm_verginumarasi"), written(s.vergiNumarasi)},
            {QStringLiteral("prm_aciklama"), written(s.aciklama)}};
}

} // namespace

std::optional<SupplierRecord> SupplierStore::read(qint64 kimlik) const
{
    db::Query q(db_);
    q.add(QStringLiteral("Select * From tbltedarikci"));
    // Query text names its parameter without the colon that the statements passed to db_.exec use.
    q.add(QStringLiteral("Where Kimlik = prm_kimlik"));
    q.setParam(QStringLiteral("prm_kimlik"), kimlik);
    q.open();
    if (q.isEmpty()) return std::nullopt;
    const auto text = [&q](const char* column) { return q.field(QLatin1String(column)).asString(); };
    SupplierRecord s;
    s.kimlik = q.field(QStringLiteral("Kimlik")).asInteger();
    s.adi = text("Adi");
    s.sektoru = text("Sektoru");
    s.kisiAdi = text("KisiAdi");
    s.kisiSoyadi = text("KisiSoyadi");
    s.telefon = text("Telefon");
    s.cep = text("Cep");
    s.fax = text("Fax");
    s.email = text("Email");
    s.adres = text("Adres");
    s.vergiDairesi = text("VergiDairesi");
    s.vergiNumarasi = text("VergiNumarasi");
    s.aciklama = text("Aciklama");
    s.yuruyenBakiyeHesapla = q.field(QStringLiteral("YuruyenBakiyeHesapla")).asBool();
    return s;
}

// YuruyenBakiyeHesapla is not among the inserted columns, so a new row takes the table's default
// for it, whatever the record says.
qint64 SupplierStore::add(const SupplierRecord& supplier)
{
    db_.exec(QStringLiteral("Insert Into tbltedarikci (Adi, Sektoru, KisiAdi, KisiSoyadi, Telefon, Cep, Fax, Email, "
                            "Adres, VergiDairesi, VergiNumarasi, Aciklama) "
                            "Values (:prm_adi, :prm_sektoru, :prm_kisiadi, :prm_kisisoyadi, :prm_telefon, :prm_cep, "
                            ":prm_fax, :prm_email, :prm_adres, :prm_vergidairesi, :prm_verginumarasi, :prm_aciklama)"),
             editedColumns(supplier));
    // Has to follow the insert directly, since another insert on the same connection would change
    // the answer.
    return db_.lastInsertId();
}

void SupplierStore::update(qint64 kimlik, const SupplierRecord& supplier)
{
    QVariantMap values = editedColumns(supplier);
    values.insert(QStringLiteral("prm_kimlik"), kimlik);
    const int changed = db_.exec(
            QStringLiteral("Update tbltedarikci Set Adi = :prm_adi, Sektoru = :prm_sektoru, KisiAdi = :prm_kisiadi, "
                           "KisiSoyadi = :prm_kisisoyadi, Telefon = :prm_telefon, Cep = :prm_cep, Fax = :prm_fax, "
                           "Email = :prm_email, Adres = :prm_adres, VergiDairesi = :prm_vergidairesi, "
                           "VergiNumarasi = :prm_verginumarasi, Aciklama = :prm_aciklama Where Kimlik = :prm_kimlik"),
            values);
    // The key alone selects the row, so a count of 0 means that the supplier no longer exists.
    if (changed == 0) throw db::DbError(missingSupplier);
}

// An unknown supplier gives 0, the same as one without entries.
int SupplierStore::entryCount(qint64 kimlik) const
{
    return db_
            .scalar(QStringLiteral("Select Count(*) From tbltedarikciislem Where TedarikciKimlik = :prm_kimlik"),
                    {{QStringLiteral("prm_kimlik"), kimlik}})
            .toInt();
}

void SupplierStore::remove(qint64 kimlik)
{
    const QVariantMap key {{QStringLiteral("prm_kimlik"), kimlik}};
    db::Transaction tx(db_);
    // The count of this delete is not checked, because a supplier may have no entries. Only the
    // next delete tells whether the supplier existed; if it did not, the throw skips the commit
    // and the entries deleted here are kept.
    db_.exec(QStringLiteral("Delete From tbltedarikciislem Where TedarikciKimlik = :prm_kimlik"), key);
    if (db_.exec(QStringLiteral("Delete From tbltedarikci Where Kimlik = :prm_kimlik"), key) == 0)
        throw db::DbError(missingSupplier);
    tx.commit();
}

QStringList SupplierStore::sectors() const
{
    db::Query q(db_);
    q.add(QStringLiteral("Select Sektoru"));
    q.add(QStringLiteral("From tbltedarikci"));
    q.add(QStringLiteral("Where Sektoru is not null"));
    // Grouping gives each sector once, however many suppliers share it.
    q.add(QStringLiteral("Group By Sektoru"));
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next()) {
        const QString sector = q.field(QStringLiteral("Sektoru")).asString();
        // The null test in the query does not catch these: written stores an empty box as an empty
        // text, not as null.
        if (!sector.isEmpty()) out << sector;
    }
    return out;
}

} // namespace kv
