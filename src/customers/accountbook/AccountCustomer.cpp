/*
 * Looks up one customer by key and copies the row's columns into a plain record, which the caller
 * owns and which does not follow later changes in the database. An unknown key gives an empty
 * optional, not a blank customer.
 */
#include "accountbook/AccountCustomer.h"

#include "db/Query.h"
#include "format/RunFormats.h"

namespace kv {

std::optional<AccountCustomer> AccountCustomer::read(db::Database& db, qint64 sirano)
{
    db::Query q(db);
    q.add(QStringLiteral("select * from tblmusteri where Sirano=myparam"));
    q.setParam(QStringLiteral("myparam"), sirano);
    q.open();
    if (q.isEmpty()) return std::nullopt;
    const auto text = [&q](const char* name) { return q.field(QLatin1String(name)).asString(); };
    AccountCustomer c;
    c.sirano = sirano;
    c.adi = text("Adi");
    c.soyadi = text("Soyadi");
    c.lakabi = text("Lakabi");
    c.telefon = text("Telefon");
    c.cep = text("Cep");
    c.fax = text("Fax");
    c.tcNo = text("TcNo");
    c.email = text("Email");
    c.sasiNo = text("SasiNo");
    c.vergiNo = text("VergiNo");
    c.vergiDairesi = text("VergiDairesi");
    c.firma = text("Firma");
    c.adres = text("Adres");
    c.aciklama = text("Aciklama");
    c.bakimTarihi = dateFromDb(text("BakimTarihi"));
    // The same column AccountStore reads in balancesTrusted(): true means the stored running
    // balances may be used as they are.
    c.yuruyenBakiyeHesapla = q.field(QStringLiteral("YuruyenBakiyeHesapla")).asBool();
    return c;
}

} // namespace kv
