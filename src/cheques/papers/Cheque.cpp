/*
 * Maps cheques to and from tblcek rows and writes them. values() turns a Cheque into the named
 * parameters that both the INSERT and the UPDATE bind, and chequeAt() is the way back from a
 * dataset row. ChequeStore runs each write in its own transaction and can add a cash-book income
 * row along with a new cheque.
 */
#include "cheques/papers/Cheque.h"

#include "base/db/Database.h"
#include "base/db/Query.h"
#include "base/format/RunFormats.h"
#include "cash/book/CashMovement.h"
#include "cash/book/CashMovements.h"

namespace kv {

namespace {

// The key is left out: add() lets the database give it and update() adds it itself. A new column
// needs an entry here, in both SQL texts and in chequeAt().
QVariantMap values(const Cheque& c)
{
    // A cheque without a valid due date is stored with NULL there, which no BETWEEN matches, so
    // the filtered list leaves it out.
    return {{QStringLiteral("prm_cekturu"), c.cekTuru},
            {QStringLiteral("prm_keside"), c.kesideTarihi.isValid() ? QVariant(dbDate(c.kesideTarihi)) : QVariant()},
            {QStringLiteral("prm_tutar"), c.tutar.raw()},
            {QStringLiteral("prm_cekno"), c.cekNo},
            {QStringLiteral("prm_alacakli"), c.alacakli},
            {QStringLiteral("prm_hesapsahibi"), c.hesapSahibi},
            {QStringLiteral("prm_banka"), c.bankaAdi},
            {QStringLiteral("prm_sube"), c.bankaSubesi},
            {QStringLiteral("prm_hesapno"), c.hesapNo},
            {QStringLiteral("prm_iban"), c.ibanNo},
            {QStringLiteral("prm_durum"), c.durumu},
            {QStringLiteral("prm_aciklama"), c.aciklama}};
}

} // namespace

QStringList Cheque::statesFor(bool received)
{
    if (received)
        return {QStringLiteral("Tahsil Edilmedi"), QStringLiteral("Tahsil Edildi"), QStringLiteral("Ciro Edildi")};
    return {QStringLiteral("Ödenmedi"), QStringLiteral("Ödendi"), QStringLiteral("Ciro Edildi")};
}

QString Cheque::cashText() const
{
    return hesapSahibi + QStringLiteral(" AİT ") + formatDate(kesideTarihi) + QStringLiteral(" TARİHLİ ÇEK");
}

QString Cheque::pickText() const
{
    return formatDate(kesideTarihi) + QStringLiteral(" Vade Tarihli Çek");
}

// Reads the row the dataset stands on and does not move it; the query has to select every column
// named here.
Cheque chequeAt(const db::Dataset& rows)
{
    const auto text = [&rows](const char* name) { return rows.field(QLatin1String(name)).asString(); };
    Cheque c;
    c.kimlik = rows.field(QStringLiteral("Kimlik")).asInteger();
    c.cekTuru = text("CekTuru");
    c.kesideTarihi = rows.field(QStringLiteral("KesideTarihi")).asDate();
    c.tutar = rows.field(QStringLiteral("Tutar")).asMoney();
    c.cekNo = text("CekNo");
    c.alacakli = text("Alacakli");
    c.hesapSahibi = text("HesapSahibi");
    c.bankaAdi = text("BankaAdi");
    c.bankaSubesi = text("BankaSubesi");
    c.hesapNo = text("HesapNo");
    c.ibanNo = text("IbanNo");
    c.durumu = text("Durumu");
    c.aciklama = text("Aciklama");
    return c;
}

// The kind of the cheque is not looked at: whether a cash row belongs to it is the caller's
// decision.
qint64 ChequeStore::add(const Cheque& cheque, bool withCashRow, const QDateTime& now)
{
    db::Transaction tx(db_);
    db_.exec(QStringLiteral("INSERT INTO tblcek (CekTuru, KesideTarihi, Tutar, CekNo, Alacakli, HesapSahibi, BankaAdi, "
                            "BankaSubesi, HesapNo, IbanNo, Durumu, Aciklama) VALUES (:prm_cekturu, :prm_keside, "
                            ":prm_tutar, :prm_cekno, :prm_alacakli, :prm_hesapsahibi, :prm_banka, :prm_sube, "
                            ":prm_hesapno, :prm_iban, :prm_durum, :prm_aciklama)"),
             values(cheque));
    // Taken before the cash row is appended, as that insert would otherwise be the last one.
    const qint64 kimlik = db_.lastInsertId();
    if (withCashRow)
        CashMovements(db_).append(
                CashMovement::income(now.date(), now.time(), cheque.cashText(), cheque.tutar, QStringLiteral("Çek")));
    tx.commit();
    return kimlik;
}

// The row is chosen by the kimlik argument, not by cheque.kimlik. A cash row written by add() is
// not touched, so its text and amount stay as they were.
bool ChequeStore::update(qint64 kimlik, const Cheque& cheque)
{
    QVariantMap v = values(cheque);
    v.insert(QStringLiteral("prm_kimlik"), kimlik);
    db::Transaction tx(db_);
    const int changed = db_.exec(
            QStringLiteral("UPDATE tblcek SET CekTuru=:prm_cekturu, KesideTarihi=:prm_keside, Tutar=:prm_tutar, "
                           "CekNo=:prm_cekno, Alacakli=:prm_alacakli, HesapSahibi=:prm_hesapsahibi, "
                           "BankaAdi=:prm_banka, BankaSubesi=:prm_sube, HesapNo=:prm_hesapno, IbanNo=:prm_iban, "
                           "Durumu=:prm_durum, Aciklama=:prm_aciklama WHERE Kimlik=:prm_kimlik"),
            v);
    tx.commit();
    return changed > 0;
}

Cheque ChequeStore::read(qint64 kimlik)
{
    db::Query q(db_);
    q.add(QStringLiteral("SELECT * FROM tblcek WHERE Kimlik=:prm_kimlik"));
    q.setParam(QStringLiteral("prm_kimlik"), kimlik);
    q.open();
    if (q.isEmpty()) return {};
    // chequeAt() reads the current row, so the query is put on its only one first.
    q.first();
    return chequeAt(q);
}

} // namespace kv
