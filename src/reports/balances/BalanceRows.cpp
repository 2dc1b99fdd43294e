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

struct BalanceFigures {
    int owing = 0;   // balance above zero
    int owed = 0;    // balance below zero
    Money borc;
    Money odeme;
};

// Per party of an account table: how many have a balance above and below zero (only parties
// that exist), and the totals of every row. The names are the program's own, never typed.
BalanceFigures balanceFigures(db::Database& db, const QString& table, const QString& key, const QString& paid,
                              const QString& parties, const QString& partyKey)
{
    db::Statement st(db, QStringLiteral(
        "SELECT Sum(CASE WHEN p.%5 IS NOT NULL AND k.Bakiye > 0 THEN 1 ELSE 0 END), "
        "Sum(CASE WHEN p.%5 IS NOT NULL AND k.Bakiye < 0 THEN 1 ELSE 0 END), Sum(k.Borc), Sum(k.Odenen) "
        "FROM (SELECT %2 AS Anahtar, Sum(Borc) AS Borc, Sum(%3) AS Odenen, "
        "coalesce(Sum(Borc), 0) - coalesce(Sum(%3), 0) AS Bakiye FROM %1 GROUP BY %2) AS k "
        "LEFT JOIN %4 p ON p.%5 = k.Anahtar").arg(table, key, paid, parties, partyKey));
    BalanceFigures f;
    if (st.step()) {
        f.owing = st.value(0).toInt();
        f.owed = st.value(1).toInt();
        f.borc = money(st.value(2));
        f.odeme = money(st.value(3));
    }
    return f;
}

} // namespace

GeneralFigures generalFigures(db::Database& db)
{
    GeneralFigures f;
    f.musteriSayisi = count(db, QStringLiteral("SELECT Count(*) FROM tblmusteri"));
    // Debtors, creditors and the totals in one walk over the index of amounts by customer.
    const auto customers = balanceFigures(db, QStringLiteral("tblislem"), QStringLiteral("Islemid"),
                                          QStringLiteral("Tahsilat"), QStringLiteral("tblmusteri"),
                                          QStringLiteral("Sirano"));
    f.borcluMusteri = customers.owing;
    f.alacakliMusteri = customers.owed;
    f.musteriBorc = customers.borc;
    f.musteriTahsilat = customers.odeme;
    f.musteriBakiye = customers.borc - customers.odeme;
    f.tedarikciSayisi = count(db, QStringLiteral("SELECT Count(*) FROM tbltedarikci"));
    const auto suppliers = balanceFigures(db, QStringLiteral("tbltedarikciislem"), QStringLiteral("TedarikciKimlik"),
                                          QStringLiteral("Odeme"), QStringLiteral("tbltedarikci"),
                                          QStringLiteral("Kimlik"));
    f.alacakliTedarikci = suppliers.owing;   // the workshop owes them
    f.borcluTedarikci = suppliers.owed;
    f.tedarikciBorc = suppliers.borc;
    f.tedarikciOdeme = suppliers.odeme;
    f.tedarikciBakiye = suppliers.borc - suppliers.odeme;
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
    // The promises in the period are grouped from the index on their date alone; the balance
    // is then summed once for each customer who has one, from the index of amounts by
    // customer, however many promises he has. Promises belong to their customer by key, not
    // by name: two customers of the same name each keep their own promises and balance.
    const QString period = withStart ? QStringLiteral("OdemeSozuTarihi BETWEEN :prm_ilk AND :prm_son")
                                     : QStringLiteral("OdemeSozuTarihi <= :prm_son");
    return QStringLiteral(
               "SELECT m.Adi AS Adi, m.Soyadi AS Soyadi, m.Cep AS Cep, k.Bakiye AS Bakiye, g.Borc AS Borc, "
               "g.Tarih AS Tarih, g.OdemeSozuTarihi AS OdemeSozuTarihi "
               "FROM (SELECT OdemeSozuTarihi, Islemid, Tarih, Sum(Borc) AS Borc FROM tblislem WHERE %1 "
               "GROUP BY OdemeSozuTarihi, Islemid, Tarih) AS g "
               "INNER JOIN (SELECT Islemid, Sum(Borc)-Sum(Tahsilat) AS Bakiye FROM tblislem "
               "WHERE Islemid IN (SELECT Islemid FROM tblislem WHERE %1) GROUP BY Islemid) AS k "
               "ON k.Islemid = g.Islemid "
               "INNER JOIN tblmusteri m ON m.Sirano = g.Islemid "
               "WHERE k.Bakiye > 0")
        .arg(period);
}

} // namespace kv
