#include "balances/BalanceRows.h"

#include "db/Database.h"
#include "db/Query.h"
#include "report/DataFeed.h"

namespace kv {

namespace {

int count(db::Database& db, const QString& sql)
{
    return db.scalar(sql).toInt();
}

Money money(const QVariant& v)
{
    return Money::fromRaw(v.isNull() ? 0 : v.toLongLong());
}

// Sums of three money expressions in one statement.
std::array<Money, 3> sums(db::Database& db, const QString& sql)
{
    db::Statement st(db, sql);
    std::array<Money, 3> out{};
    if (st.step())
        for (int i = 0; i < 3; ++i) out[static_cast<size_t>(i)] = money(st.value(i));
    return out;
}

const QString supplierBalances = QStringLiteral(
    "SELECT count(*) FROM (SELECT tbltedarikci.Kimlik FROM tbltedarikci "
    "INNER JOIN tbltedarikciislem ON tbltedarikci.Kimlik = tbltedarikciislem.TedarikciKimlik "
    "GROUP BY tbltedarikci.Kimlik HAVING Sum(tbltedarikciislem.Borc)-Sum(tbltedarikciislem.Odeme) %1 0) AS t");

} // namespace

GeneralFigures generalFigures(db::Database& db)
{
    GeneralFigures f;
    f.musteriSayisi = count(db, QStringLiteral("SELECT Count(*) FROM tblmusteri"));
    f.borcluMusteri = count(db, QStringLiteral("SELECT Count(*) FROM borclulistesi"));
    f.alacakliMusteri = count(db, QStringLiteral(
        "SELECT count(*) FROM (SELECT tblmusteri.Sirano FROM tblmusteri "
        "INNER JOIN tblislem ON tblmusteri.Sirano = tblislem.Islemid "
        "GROUP BY tblmusteri.Sirano HAVING Sum(tblislem.Borc)-Sum(tblislem.Tahsilat) < 0) AS t"));
    const auto customers = sums(db, QStringLiteral("SELECT Sum(Borc), Sum(Tahsilat), Sum(Borc)-Sum(Tahsilat) FROM tblislem"));
    f.musteriBorc = customers[0];
    f.musteriTahsilat = customers[1];
    f.musteriBakiye = customers[2];
    f.tedarikciSayisi = count(db, QStringLiteral("SELECT Count(*) FROM tbltedarikci"));
    f.alacakliTedarikci = count(db, supplierBalances.arg(QLatin1Char('>')));
    f.borcluTedarikci = count(db, supplierBalances.arg(QLatin1Char('<')));
    const auto suppliers = sums(db, QStringLiteral("SELECT Sum(Borc), Sum(Odeme), Sum(Borc)-Sum(Odeme) FROM tbltedarikciislem"));
    f.tedarikciBorc = suppliers[0];
    f.tedarikciOdeme = suppliers[1];
    f.tedarikciBakiye = suppliers[2];
    f.urunSayisi = count(db, QStringLiteral("SELECT Count(*) FROM tblstok"));
    f.eldekiUrun = count(db, QStringLiteral("SELECT Count(*) FROM tblstok WHERE Adet > 0"));
    const auto till = sums(db, QStringLiteral("SELECT Sum(Giren), Sum(Cikan), Sum(Giren)-Sum(Cikan) FROM tblkasa"));
    f.kasaGiren = till[0];
    f.kasaCikan = till[1];
    f.kasaKalan = till[2];
    return f;
}

std::shared_ptr<report::TableData> customerCreditorRows(db::Database& db)
{
    // One line per customer, told apart by key: two customers of the same name are two lines.
    db::Query q(db);
    q.add(QStringLiteral("SELECT tblmusteri.Adi, tblmusteri.Soyadi, Sum(tblislem.Tahsilat) AS ToplamTahsilat, "
                         "Sum(tblislem.Borc) AS ToplamBorc, Sum(tblislem.Borc)-Sum(tblislem.Tahsilat) AS Alacak, tblmusteri.Cep"));
    q.add(QStringLiteral("FROM tblmusteri INNER JOIN tblislem ON tblmusteri.Sirano = tblislem.Islemid"));
    q.add(QStringLiteral("GROUP BY tblmusteri.Sirano, tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep"));
    q.add(QStringLiteral("HAVING Sum(tblislem.Borc)-Sum(tblislem.Tahsilat) < 0"));
    q.open();
    return rowsOf(q, {QStringLiteral("ToplamTahsilat"), QStringLiteral("ToplamBorc"), QStringLiteral("Alacak")});
}

std::shared_ptr<report::TableData> specialRows(db::Database& db, const SpecialChoice& choice)
{
    db::Query q(db);
    q.add(QStringLiteral("SELECT tblmusteri.Sirano, tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep, tblmusteri.TcNo, "
                         "Sum(tblislem.Tahsilat) AS ToplamTahsilat, Sum(tblislem.Borc) AS ToplamBorc, "
                         "Sum(tblislem.Borc)-Sum(tblislem.Tahsilat) AS Bakiye"));
    q.add(QStringLiteral("FROM tblmusteri INNER JOIN tblislem ON tblmusteri.Sirano = tblislem.Islemid"));
    q.add(QStringLiteral("GROUP BY tblmusteri.Sirano, tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep, tblmusteri.TcNo"));
    QString having = QStringLiteral("HAVING Sum(tblislem.Borc)-Sum(tblislem.Tahsilat) > 0");
    if (choice.order == SpecialChoice::Order::NeverPaid) having += QStringLiteral(" AND Sum(tblislem.Tahsilat) = 0");
    if (choice.range) {
        having += QStringLiteral(" AND Sum(tblislem.Borc)-Sum(tblislem.Tahsilat) BETWEEN prm_ilk AND prm_son");
        q.setParam(QStringLiteral("prm_ilk"), choice.range->first);
        q.setParam(QStringLiteral("prm_son"), choice.range->second);
    }
    q.add(having);
    q.add(choice.order == SpecialChoice::Order::SmallestFirst ? QStringLiteral("ORDER BY Bakiye ASC, tblmusteri.Sirano")
                                                              : QStringLiteral("ORDER BY Bakiye DESC, tblmusteri.Sirano"));
    q.open();
    return rowsOf(q, {QStringLiteral("ToplamTahsilat"), QStringLiteral("ToplamBorc"), QStringLiteral("Bakiye")});
}

std::shared_ptr<report::TableData> promiseRows(db::Database& db, const std::optional<QDate>& from, const QDate& to)
{
    db::Query q(db);
    q.add(customerPromises(from.has_value()));
    if (from) q.setParam(QStringLiteral("prm_ilk"), *from);
    q.setParam(QStringLiteral("prm_son"), to);
    q.add(QStringLiteral("ORDER BY OdemeSozuTarihi ASC"));
    q.open();
    return rowsOf(q, {QStringLiteral("Bakiye"), QStringLiteral("Borc")});
}

QString customerPromises(bool withStart)
{
    // The promises in the period come first (through the index on their date), and only
    // their customers' balances are summed: a start-up count never walks every account.
    // Promises belong to their customer by key, not by name: two customers of the same name
    // each keep their own promises and balance.
    return QStringLiteral(
               "SELECT m.Adi AS Adi, m.Soyadi AS Soyadi, m.Cep AS Cep, "
               "(SELECT Sum(b.Borc)-Sum(b.Tahsilat) FROM tblislem b WHERE b.Islemid = p.Islemid) AS Bakiye, "
               "Sum(p.Borc) AS Borc, p.Tarih AS Tarih, p.OdemeSozuTarihi AS OdemeSozuTarihi "
               "FROM tblislem p INNER JOIN tblmusteri m ON m.Sirano = p.Islemid "
               "WHERE p.OdemeSozuTarihi <= :prm_son%1 "
               "GROUP BY p.Islemid, m.Adi, m.Soyadi, m.Cep, p.Tarih, p.OdemeSozuTarihi "
               "HAVING (SELECT Sum(b.Borc)-Sum(b.Tahsilat) FROM tblislem b WHERE b.Islemid = p.Islemid) > 0")
        .arg(withStart ? QStringLiteral(" AND p.OdemeSozuTarihi >= :prm_ilk") : QString());
}

} // namespace kv
