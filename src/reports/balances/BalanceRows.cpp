#include "reports/balances/BalanceRows.h"

#include "base/db/Database.h"
#include "base/db/KeptSums.h"
#include "base/db/Query.h"
#include "base/report/DataFeed.h"
#include "base/schema/Schema.h"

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
    std::array<Money, 3> out {};
    if (st.step())
        for (int i = 0; i < 3; ++i) out[static_cast<size_t>(i)] = money(st.value(i));
    return out;
}

struct BalanceFigures {
    int owing = 0; // balance above zero
    int owed = 0; // balance below zero
    Money borc;
    Money odeme;
};

// Per party: how many have a balance above and below zero (only parties that exist), and the
// totals of every row. totals is a subquery with one row per party key: Anahtar, Borc and
// Odenen as sum() gives them. The names are the program's own, never typed.
BalanceFigures balanceFigures(db::Database& db, const QString& totals, const QString& parties, const QString& partyKey)
{
    db::Statement st(
            db,
            QStringLiteral(
                    "SELECT Sum(CASE WHEN p.%3 IS NOT NULL AND k.Bakiye > 0 THEN 1 ELSE 0 END), "
                    "Sum(CASE WHEN p.%3 IS NOT NULL AND k.Bakiye < 0 THEN 1 ELSE 0 END), Sum(k.Borc), Sum(k.Odenen) "
                    "FROM (SELECT Anahtar, Borc, Odenen, coalesce(Borc, 0) - coalesce(Odenen, 0) AS Bakiye FROM %1 AS s) AS k "
                    "LEFT JOIN %2 p ON p.%3 = k.Anahtar")
                    .arg(totals, parties, partyKey));
    BalanceFigures f;
    if (st.step()) {
        f.owing = st.value(0).toInt();
        f.owed = st.value(1).toInt();
        f.borc = money(st.value(2));
        f.odeme = money(st.value(3));
    }
    return f;
}

// The same from the kept counts of owing and owed parties and the kept sums by month: a few
// rows read however large the books.
BalanceFigures keptBalanceFigures(db::Database& db, const db::KeptCount& count, const db::KeptSums& months)
{
    BalanceFigures f;
    f.owing = static_cast<int>(db::keptCountOf(db, count, 1));
    f.owed = static_cast<int>(db::keptCountOf(db, count, -1));
    db::Statement st(db, QStringLiteral("SELECT Sum(Toplam%1), Sum(Toplam%2) FROM %3 AS t")
                                 .arg(months.columns[0], months.columns[1], db::keptTotals(db, months)));
    if (st.step()) {
        f.borc = money(st.value(0));
        f.odeme = money(st.value(1));
    }
    return f;
}

// Per party from the kept counts when the file has them, otherwise from the parties' totals.
BalanceFigures partyFigures(db::Database& db, const db::KeptCount& count, const db::KeptSums& months,
                            const QString& totals, const QString& parties, const QString& partyKey)
{
    if (db::keptCountPresent(db, count) && db::keptSumsPresent(db, months))
        return keptBalanceFigures(db, count, months);
    return balanceFigures(db, totals, parties, partyKey);
}

} // namespace

GeneralFigures generalFigures(db::Database& db)
{
    GeneralFigures f;
    f.musteriSayisi = db::keptSumsPresent(db, schema::customerCountSums())
                              ? count(db, QStringLiteral("SELECT coalesce(sum(Adet), 0) FROM tblmusterisayi"))
                              : count(db, QStringLiteral("SELECT Count(*) FROM tblmusteri"));
    // Debtors, creditors and the totals from the customers' kept sums.
    const auto customers = partyFigures(db, schema::customerBalanceCount(), schema::customerMonthSums(),
                                        QStringLiteral("(SELECT Islemid AS Anahtar, ToplamBorc AS Borc, "
                                                       "ToplamTahsilat AS Odenen FROM ") +
                                                schema::customerTotals(db) + QStringLiteral(" AS t)"),
                                        QStringLiteral("tblmusteri"), QStringLiteral("Sirano"));
    f.borcluMusteri = customers.owing;
    f.alacakliMusteri = customers.owed;
    f.musteriBorc = customers.borc;
    f.musteriTahsilat = customers.odeme;
    f.musteriBakiye = customers.borc - customers.odeme;
    f.tedarikciSayisi = count(db, QStringLiteral("SELECT Count(*) FROM tbltedarikci"));
    // The suppliers' from their kept sums.
    const auto suppliers = partyFigures(db, schema::supplierBalanceCount(), schema::supplierMonthSums(),
                                        QStringLiteral("(SELECT TedarikciKimlik AS Anahtar, ToplamBorc AS Borc, "
                                                       "ToplamOdeme AS Odenen FROM ") +
                                                schema::supplierTotals(db) + QStringLiteral(" AS t)"),
                                        QStringLiteral("tbltedarikci"), QStringLiteral("Kimlik"));
    f.alacakliTedarikci = suppliers.owing; // the workshop owes them
    f.borcluTedarikci = suppliers.owed;
    f.tedarikciBorc = suppliers.borc;
    f.tedarikciOdeme = suppliers.odeme;
    f.tedarikciBakiye = suppliers.borc - suppliers.odeme;
    f.urunSayisi = count(db, QStringLiteral("SELECT Count(*) FROM tblstok"));
    f.eldekiUrun = count(db, QStringLiteral("SELECT Count(*) FROM tblstok WHERE Adet > 0"));
    // The till from the cash book's kept sums by money type when the file has them (a value
    // left empty counts as zero either way).
    const QString cash = db::keptSumsPresent(db, schema::cashTypeSums()) ? QStringLiteral("tblkasatoplam")
                                                                         : QStringLiteral("tblkasa");
    const auto till = sums(db, QStringLiteral("SELECT Sum(Giren), Sum(Cikan), Sum(Giren)-Sum(Cikan) FROM ") + cash);
    f.kasaGiren = till[0];
    f.kasaCikan = till[1];
    f.kasaKalan = till[2];
    return f;
}

std::shared_ptr<report::TableData> customerCreditorRows(db::Database& db)
{
    // One line per customer, told apart by key: two customers of the same name are two lines.
    db::Query q(db);
    q.add(QStringLiteral(
            "SELECT tblmusteri.Adi AS Adi, tblmusteri.Soyadi AS Soyadi, k.ToplamTahsilat AS ToplamTahsilat, "
            "k.ToplamBorc AS ToplamBorc, k.ToplamBorc-k.ToplamTahsilat AS Alacak, tblmusteri.Cep AS Cep"));
    q.add(QStringLiteral("FROM tblmusteri INNER JOIN ") + schema::customerTotals(db) +
          QStringLiteral(" AS k ON tblmusteri.Sirano = k.Islemid"));
    q.add(QStringLiteral("WHERE k.ToplamBorc-k.ToplamTahsilat < 0"));
    q.add(QStringLiteral("ORDER BY tblmusteri.Sirano"));
    q.open();
    return rowsOf(q, {QStringLiteral("ToplamTahsilat"), QStringLiteral("ToplamBorc"), QStringLiteral("Alacak")});
}

std::shared_ptr<report::TableData> specialRows(db::Database& db, const SpecialChoice& choice)
{
    db::Query q(db);
    q.add(QStringLiteral("SELECT tblmusteri.Sirano AS Sirano, tblmusteri.Adi AS Adi, tblmusteri.Soyadi AS Soyadi, "
                         "tblmusteri.Cep AS Cep, tblmusteri.TcNo AS TcNo, "
                         "k.ToplamTahsilat AS ToplamTahsilat, k.ToplamBorc AS ToplamBorc, "
                         "k.ToplamBorc-k.ToplamTahsilat AS Bakiye"));
    q.add(QStringLiteral("FROM tblmusteri INNER JOIN ") + schema::customerTotals(db) +
          QStringLiteral(" AS k ON tblmusteri.Sirano = k.Islemid"));
    QString having = QStringLiteral("WHERE k.ToplamBorc-k.ToplamTahsilat > 0");
    if (choice.order == SpecialChoice::Order::NeverPaid) having += QStringLiteral(" AND k.ToplamTahsilat = 0");
    if (choice.range) {
        having += QStringLiteral(" AND k.ToplamBorc-k.ToplamTahsilat BETWEEN prm_ilk AND prm_son");
        q.setParam(QStringLiteral("prm_ilk"), choice.range->first);
        q.setParam(QStringLiteral("prm_son"), choice.range->second);
    }
    q.add(having);
    q.add(choice.order == SpecialChoice::Order::SmallestFirst
                  ? QStringLiteral("ORDER BY Bakiye ASC, tblmusteri.Sirano")
                  : QStringLiteral("ORDER BY Bakiye DESC, tblmusteri.Sirano"));
    q.open();
    return rowsOf(q, {QStringLiteral("ToplamTahsilat"), QStringLiteral("ToplamBorc"), QStringLiteral("Bakiye")});
}

std::shared_ptr<report::TableData> promiseRows(db::Database& db, const std::optional<QDate>& from, const QDate& to,
                                               PromiseLines lines)
{
    db::Query q(db);
    q.add(customerPromises(db, from.has_value(), lines));
    if (from) q.setParam(QStringLiteral("prm_ilk"), *from);
    q.setParam(QStringLiteral("prm_son"), to);
    q.add(QStringLiteral("ORDER BY OdemeSozuTarihi ASC, Tarih ASC"));
    q.open();
    return rowsOf(q, {QStringLiteral("Bakiye"), QStringLiteral("Borc")});
}

namespace {

// The promises in the period are found from the index on their date alone; each customer's
// balance is then read once from the customers' kept sums. Promises belong to their customer
// by key, not by name: two customers of the same name each keep their own promises and balance.
QString promisesIn(db::Database& db, const QString& period, PromiseLines lines)
{
    // Each debt a line of its own: two equal debts of one day are two lines, not one.
    const QString promised =
            lines == PromiseLines::EachDebt
                    ? QStringLiteral("(SELECT OdemeSozuTarihi, Islemid, Tarih, Borc FROM tblislem WHERE %1) AS g ")
                    : QStringLiteral(
                              "(SELECT OdemeSozuTarihi, Islemid, Tarih, Sum(Borc) AS Borc FROM tblislem WHERE %1 "
                              "GROUP BY OdemeSozuTarihi, Islemid, Tarih) AS g ");
    return (QStringLiteral("SELECT m.Adi AS Adi, m.Soyadi AS Soyadi, m.Cep AS Cep, k.Bakiye AS Bakiye, g.Borc AS Borc, "
                           "g.Tarih AS Tarih, g.OdemeSozuTarihi AS OdemeSozuTarihi FROM ") +
            promised +
            QStringLiteral("INNER JOIN (SELECT Islemid, ToplamBorc-ToplamTahsilat AS Bakiye FROM %2 AS t) AS k "
                           "ON k.Islemid = g.Islemid "
                           "INNER JOIN tblmusteri m ON m.Sirano = g.Islemid "
                           "WHERE k.Bakiye > 0"))
            .arg(period, schema::customerTotals(db));
}

} // namespace

QString customerPromises(db::Database& db, bool withStart, PromiseLines lines)
{
    return promisesIn(db,
                      withStart ? QStringLiteral("OdemeSozuTarihi BETWEEN :prm_ilk AND :prm_son")
                                : QStringLiteral("OdemeSozuTarihi <= :prm_son"),
                      lines);
}

QString customerPromisesAfter(db::Database& db)
{
    return promisesIn(db, QStringLiteral("OdemeSozuTarihi > :prm_son"), PromiseLines::DaySums);
}

} // namespace kv
