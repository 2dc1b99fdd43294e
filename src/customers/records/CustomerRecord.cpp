/*
 * Reads, writes and deletes single tblmusteri rows by key. Both write paths take the same route:
 * the record is copied with its null strings turned into empty ones, a shared helper lays the
 * common fields out as named parameters, and the caller adds what differs, which is the group and,
 * for an update, the key. A read of a missing row gives an empty optional, while an update or
 * delete that touches no row throws.
 */
#include "customers/records/CustomerRecord.h"

#include "base/db/Query.h"
#include "base/db/Values.h"

namespace kv {

namespace {

const QString missingCustomer = QStringLiteral("Müşteri kaydı bulunamadı.");

// The fields both windows write, by column.
QVariantMap editedColumns(const CustomerRecord& c)
{
    // These names must match the placeholders of both the Insert and the Update, so a new field
    // has to be added here and in the two statements. The group is left out because the two
    // writers store an empty one differently. An invalid date goes in as a null QVariant.
    return {{QStringLiteral("prm_adi"), c.adi},
            {QStringLiteral("prm_soyadi"), c.soyadi},
            {QStringLiteral("prm_firma"), c.firma},
            {QStringLiteral("prm_lakabi"), c.lakabi},
            {QStringLiteral("prm_sasino"), c.sasiNo},
            {QStringLiteral("prm_telefon"), c.telefon},
            {QStringLiteral("prm_cep"), c.cep},
            {QStringLiteral("prm_fax"), c.fax},
            {QStringLiteral("prm_email"), c.email},
            {QStringLiteral("prm_tcno"), c.tcNo},
            {QStringLiteral("prm_vergino"), c.vergiNo},
            {QStringLiteral("prm_vergidairesi"), c.vergiDairesi},
            {QStringLiteral("prm_adres"), c.adres},
            {QStringLiteral("prm_aciklama"), c.aciklama},
            {QStringLiteral("prm_bakimtarihi"), c.bakimTarihi.isValid() ? QVariant(c.bakimTarihi) : QVariant()}};
}

// Qt's null string binds as text; an explicit empty one says "written, but empty".
QString written(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Works on its own copy, so the caller's record keeps its null strings. The list names every text
// field of the record; one added to the struct but not here would reach the statements as a null
// string.
CustomerRecord withWrittenTexts(CustomerRecord c)
{
    for (QString* text : {&c.adi, &c.soyadi, &c.firma, &c.lakabi, &c.telefon, &c.cep, &c.fax, &c.tcNo, &c.grubu,
                          &c.email, &c.sasiNo, &c.vergiNo, &c.vergiDairesi, &c.adres, &c.aciklama})
        *text = written(*text);
    return c;
}

} // namespace

std::optional<CustomerRecord> CustomerStore::read(qint64 sirano) const
{
    db::Query q(db_);
    q.add(QStringLiteral("Select * From tblmusteri"));
    q.add(QStringLiteral("Where Sirano = prm_sirano"));
    q.setParam(QStringLiteral("prm_sirano"), sirano);
    q.open();
    // Tested before any field is read, because without a row there are no values to copy.
    if (q.isEmpty()) return std::nullopt;
    const auto text = [&q](const char* column) { return q.field(QLatin1String(column)).asString(); };
    CustomerRecord c;
    c.sirano = q.field(QStringLiteral("Sirano")).asInteger();
    c.adi = text("Adi");
    c.soyadi = text("Soyadi");
    c.firma = text("Firma");
    c.lakabi = text("Lakabi");
    c.telefon = text("Telefon");
    c.cep = text("Cep");
    c.fax = text("Fax");
    c.tcNo = text("TcNo");
    c.grubu = text("Grubu");
    c.email = text("Email");
    c.sasiNo = text("SasiNo");
    c.vergiNo = text("VergiNo");
    c.vergiDairesi = text("VergiDairesi");
    c.adres = text("Adres");
    c.aciklama = text("Aciklama");
    c.bakimTarihi = q.field(QStringLiteral("BakimTarihi")).asDate();
    c.yuruyenBakiyeHesapla = q.field(QStringLiteral("YuruyenBakiyeHesapla")).asBool();
    return c;
}

int CustomerStore::sameNameCount(const QString& adi, const QString& soyadi) const
{
    // Both names pass through written(), as they do when a row is stored, so a customer without a
    // surname is matched by the empty text. A row whose column holds SQL null is not counted,
    // since "=" does not match null.
    return db_
            .scalar(QStringLiteral("Select Count(*) From tblmusteri Where Adi = :prm_adi And Soyadi = :prm_soyadi"),
                    {{QStringLiteral("prm_adi"), written(adi)}, {QStringLiteral("prm_soyadi"), written(soyadi)}})
            .toInt();
}

qint64 CustomerStore::add(const CustomerRecord& customer)
{
    const CustomerRecord c = withWrittenTexts(customer);
    QVariantMap values = editedColumns(c);
    // An empty group is stored as null here, unlike in update(), which stores the empty text. The
    // running-balance flag is a literal 0 in the statement, whatever the record says.
    values.insert(QStringLiteral("prm_grubu"), db::textOrNull(c.grubu));
    db_.exec(QStringLiteral(
                     "Insert Into tblmusteri (Adi, Soyadi, Firma, Lakabi, SasiNo, Telefon, Cep, Fax, Email, TcNo, "
                     "VergiNo, VergiDairesi, Adres, Aciklama, BakimTarihi, Grubu, YuruyenBakiyeHesapla) "
                     "Values (:prm_adi, :prm_soyadi, :prm_firma, :prm_lakabi, :prm_sasino, :prm_telefon, :prm_cep, "
                     ":prm_fax, :prm_email, :prm_tcno, :prm_vergino, :prm_vergidairesi, :prm_adres, :prm_aciklama, "
                     ":prm_bakimtarihi, :prm_grubu, 0)"),
             values);
    // Has to be read straight after the Insert, before another one on this connection replaces the
    // value.
    return db_.lastInsertId();
}

void CustomerStore::update(qint64 sirano, const CustomerRecord& customer)
{
    // The row is chosen by the sirano argument alone; the key inside the record is ignored.
    const CustomerRecord c = withWrittenTexts(customer);
    QVariantMap values = editedColumns(c);
    values.insert(QStringLiteral("prm_grubu"), c.grubu);
    values.insert(QStringLiteral("prm_sirano"), sirano);
    const int changed = db_.exec(
            QStringLiteral("Update tblmusteri Set Adi = :prm_adi, Soyadi = :prm_soyadi, Firma = :prm_firma, "
                           "Lakabi = :prm_lakabi, SasiNo = :prm_sasino, Grubu = :prm_grubu, Telefon = :prm_telefon, "
                           "Cep = :prm_cep, Fax = :prm_fax, Email = :prm_email, VergiNo = :prm_vergino, "
                           "VergiDairesi = :prm_vergidairesi, Adres = :prm_adres, Aciklama = :prm_aciklama, "
                           "TcNo = :prm_tcno, BakimTarihi = :prm_bakimtarihi Where Sirano = :prm_sirano"),
            values);
    if (changed == 0) throw db::DbError(missingCustomer);
}

void CustomerStore::remove(qint64 sirano)
{
    const int changed = db_.exec(QStringLiteral("Delete From tblmusteri Where Sirano = :prm_sirano"),
                                 {{QStringLiteral("prm_sirano"), sirano}});
    if (changed == 0) throw db::DbError(missingCustomer);
}

QStringList CustomerStore::groups() const
{
    db::Query q(db_);
    q.add(QStringLiteral("Select Grubu"));
    q.add(QStringLiteral("From tblmusteri"));
    q.add(QStringLiteral("Group By Grubu"));
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next()) {
        const QString group = q.field(QStringLiteral("Grubu")).asString();
        // Null and the empty text form separate groups in SQL, and both can occur, because add()
        // and update() store an empty group differently.
        if (!group.isEmpty()) out << group;
    }
    return out;
}

} // namespace kv
