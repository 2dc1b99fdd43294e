/*
 * Reads and writes the account rows, their line items and the customer's trusted flag with SQL.
 * Rows come back through one shared column list, and debts and collections are written from shared
 * value maps, so an insert and an update store the same fields alike. Several queries find the
 * last row of an account, in date-and-time or date-and-key order, which need not be the same row.
 * The writes of amounts do not touch running balances: the caller has to work them out and store
 * them through setBalance() or a BalanceWriter. No method opens a transaction, so callers group
 * the writes that belong together.
 */
#include "customers/accountbook/AccountStore.h"

#include "base/db/Database.h"
#include "base/db/Values.h"

namespace kv {

namespace {

// The columns the grid shows, in the order rowFrom() reads them.
const QString rowColumns =
        QStringLiteral("Sirano, Sikayet, Yapilan, Km, Fiyat, Adet, Tarih, Saat, Borc, Tahsilat, YuruyenBakiye, "
                       "OdemeSozuTarihi, Aciklama");

// Reads by position, not by name: a column added to or moved in rowColumns needs the same change
// here, or values land in the wrong fields.
AccountRow rowFrom(const db::Statement& st)
{
    AccountRow r;
    r.sirano = st.value(0).toLongLong();
    r.sikayet = st.value(1).toString();
    r.yapilan = st.value(2).toString();
    r.km = st.value(3).toString();
    r.fiyat = db::moneyFromDb(st.value(4));
    if (const QVariant adet = st.value(5); !adet.isNull() && adet.isValid()) r.adet = adet.toDouble();
    r.tarih = st.value(6).toString();
    r.saat = st.value(7).toString();
    r.borc = db::moneyFromDb(st.value(8));
    r.tahsilat = db::moneyFromDb(st.value(9));
    r.yuruyenBakiye = db::moneyFromDb(st.value(10));
    r.odemeSozuTarihi = st.value(11).toString();
    r.aciklama = st.value(12).toString();
    return r;
}

} // namespace

std::vector<AccountRow> AccountStore::rows(qint64 customer) const
{
    // The same order as RowOrder::DateTime, so sortRows() normally finds these rows sorted
    // already.
    db::Statement st(db_, QStringLiteral("SELECT %1 FROM tblislem WHERE Islemid = :prm_islemid "
                                         "ORDER BY Tarih, Saat, Sirano")
                                  .arg(rowColumns));
    st.bind(QStringLiteral("prm_islemid"), customer);
    std::vector<AccountRow> out;
    while (st.step()) out.push_back(rowFrom(st));
    return out;
}

std::optional<AccountRow> AccountStore::row(qint64 sirano) const
{
    // Found by row key alone: the row is not checked to belong to a particular customer.
    db::Statement st(db_, QStringLiteral("SELECT %1 FROM tblislem WHERE Sirano = :prm_sirano").arg(rowColumns));
    st.bind(QStringLiteral("prm_sirano"), sirano);
    if (!st.step()) return std::nullopt;
    return rowFrom(st);
}

AccountTotals AccountStore::totals(qint64 customer) const
{
    // sum() over no rows gives NULL, so coalesce turns the totals of an empty account into zero.
    db::Statement st(db_, QStringLiteral("SELECT coalesce(sum(Borc), 0) AS toplamborc, "
                                         "coalesce(sum(Tahsilat), 0) AS toplamtahsilat "
                                         "FROM tblislem WHERE Islemid = :myparam"));
    st.bind(QStringLiteral("myparam"), customer);
    AccountTotals t;
    if (st.step()) {
        t.borc = db::moneyFromDb(st.value(0)).value_or(Money());
        t.tahsilat = db::moneyFromDb(st.value(1)).value_or(Money());
    }
    return t;
}

// Gives 0 when the customer has no rows, since the missing result converts to 0. Saat plays no
// part: of two rows on one date, the one with the higher key is last.
qint64 AccountStore::lastByDateAndKey(qint64 customer) const
{
    return db_
            .scalar(QStringLiteral("SELECT Sirano FROM tblislem WHERE Islemid = :prm_islemid "
                                   "ORDER BY Tarih DESC, Sirano DESC LIMIT 1"),
                    {{QStringLiteral("prm_islemid"), customer}})
            .toLongLong();
}

// Takes the balance of the customer's last other row in date-and-key order. This is the balance
// before the excepted row only if that row is itself last in that order: with keys 1, 2 and 3 on
// one date, excepting 3 gives the balance of 2, but excepting 1 gives that of 3.
std::optional<Money> AccountStore::balanceBefore(qint64 customer, qint64 exceptSirano) const
{
    db::Statement st(db_, QStringLiteral("SELECT YuruyenBakiye FROM tblislem WHERE Islemid = :prm_islemid "
                                         "AND Sirano <> :prm_sirano ORDER BY Tarih DESC, Sirano DESC LIMIT 1"));
    st.bind(QStringLiteral("prm_islemid"), customer);
    st.bind(QStringLiteral("prm_sirano"), exceptSirano);
    // No other row means the account starts from zero. This differs from an empty result, which
    // comes from a row that exists but holds no balance.
    if (!st.step()) return Money();
    return db::moneyFromDb(st.value(0));
}

// The last row by date, time and key once the given one is left out, or 0 when none remains. Take
// key 5 at 14:00 and key 6 at 09:00 on the same date, with another row excepted: this gives 5,
// while lastByDateAndKeyExcept() gives 6.
qint64 AccountStore::lastByDateAndTimeExcept(qint64 customer, qint64 exceptSirano) const
{
    return db_
            .scalar(QStringLiteral("SELECT Sirano FROM tblislem WHERE Islemid = :prm_islemid AND Sirano <> :prm_sirano "
                                   "ORDER BY Tarih DESC, Saat DESC, Sirano DESC LIMIT 1"),
                    {{QStringLiteral("prm_islemid"), customer}, {QStringLiteral("prm_sirano"), exceptSirano}})
            .toLongLong();
}

// The counterpart in date-and-key order, with time ignored; also 0 when no other row remains.
qint64 AccountStore::lastByDateAndKeyExcept(qint64 customer, qint64 exceptSirano) const
{
    return db_
            .scalar(QStringLiteral("SELECT Sirano FROM tblislem WHERE Islemid = :prm_islemid AND Sirano <> :prm_sirano "
                                   "ORDER BY Tarih DESC, Sirano DESC LIMIT 1"),
                    {{QStringLiteral("prm_islemid"), customer}, {QStringLiteral("prm_sirano"), exceptSirano}})
            .toLongLong();
}

// True only for a row that is last in both orders: on the same date, a later time or a higher key
// in another row is enough to make it false. With key 5 at 14:00 and key 6 at 09:00 on the last
// date, neither is last, as 6 has the higher key and 5 the later time.
bool AccountStore::isLast(const AccountRow& row, qint64 customer) const
{
    // A dated row: only rows of that date and later can come after it, which the customer's
    // date index finds at once. On a set date the condition needs no coalesce.
    const QString laterDated =
            QStringLiteral("SELECT 1 FROM tblislem WHERE Islemid = :prm_islemid AND Tarih >= :prm_tarih AND "
                           "Sirano <> :prm_sirano AND (Tarih > :prm_tarih OR coalesce(Saat, '') > :prm_saat OR "
                           "Sirano > :prm_sirano) LIMIT 1");
    // For a row without a date, NULL and empty dates are treated alike, so dated rows come after
    // it and undated ones are told apart by time and key.
    const QString laterUndated =
            QStringLiteral("SELECT 1 FROM tblislem WHERE Islemid = :prm_islemid AND Sirano <> :prm_sirano AND "
                           "(coalesce(Tarih, '') > :prm_tarih OR (coalesce(Tarih, '') = :prm_tarih AND "
                           "(coalesce(Saat, '') > :prm_saat OR Sirano > :prm_sirano))) LIMIT 1");
    // The query stops at the first later row it meets; only whether there is one matters, not
    // which.
    const QVariant later =
            db_.scalar(row.tarih.isEmpty() ? laterUndated : laterDated, {{QStringLiteral("prm_islemid"), customer},
                                                                         {QStringLiteral("prm_sirano"), row.sirano},
                                                                         {QStringLiteral("prm_tarih"), row.tarih},
                                                                         {QStringLiteral("prm_saat"), row.saat}});
    return !later.isValid();
}

bool AccountStore::balancesTrusted(qint64 customer) const
{
    // A customer that is not found, or a flag that is NULL, converts to 0 and reads as not
    // trusted.
    return db_.scalar(QStringLiteral("SELECT YuruyenBakiyeHesapla FROM tblmusteri WHERE Sirano = :prm_sirano"),
                      {{QStringLiteral("prm_sirano"), customer}})
                   .toLongLong() != 0;
}

void AccountStore::setBalancesTrusted(qint64 customer, bool trusted)
{
    db_.exec(QStringLiteral("UPDATE tblmusteri SET YuruyenBakiyeHesapla = :prm_hesapla WHERE Sirano = :prm_sirano"),
             {{QStringLiteral("prm_hesapla"), trusted ? 1 : 0}, {QStringLiteral("prm_sirano"), customer}});
}

void AccountStore::setBalance(qint64 sirano, Money balance)
{
    // Prepares a statement for this single row. For a walk over many rows, keep one BalanceWriter
    // and call its write() repeatedly, which reuses the statement.
    BalanceWriter(db_).write(sirano, balance);
}

namespace {

// Holds the values that the INSERT and the UPDATE of a debt share; each caller adds the one key it
// needs, the customer's or the row's. Amounts go in as raw numbers.
QVariantMap debtValues(const DebtRowValues& row)
{
    // The time is stored only together with a valid date: an undated row gets NULL for Saat
    // whatever time was passed in.
    const bool dated = row.tarih.isValid();
    return {
            {QStringLiteral("prm_sikayet"), db::textOrNull(row.sikayet)},
            {QStringLiteral("prm_km"), db::textOrNull(row.km)},
            {QStringLiteral("prm_yapilan"), row.yapilan},
            {QStringLiteral("prm_fiyat"), row.fiyat.raw()},
            {QStringLiteral("prm_adet"), row.adet},
            {QStringLiteral("prm_borc"), row.borc.raw()},
            {QStringLiteral("prm_tarih"), db::dateOrNull(row.tarih)},
            {QStringLiteral("prm_saat"), dated ? QVariant(formatTime(row.saat)) : QVariant()},
            {QStringLiteral("prm_odemesozu"), row.odemeSozu ? db::dateOrNull(*row.odemeSozu) : QVariant()},
            {QStringLiteral("prm_aciklama"), db::textOrNull(row.aciklama)},
    };
}

// Follows the same rule as debtValues(): no valid date, no time. The description is stored as
// given, so the collection suffix must already be on it.
QVariantMap collectionValues(const CollectionRowValues& row)
{
    return {{QStringLiteral("prm_yapilan"), row.yapilan},
            {QStringLiteral("prm_tarih"), db::dateOrNull(row.tarih)},
            {QStringLiteral("prm_saat"), row.tarih.isValid() ? QVariant(formatTime(row.saat)) : QVariant()},
            {QStringLiteral("prm_tahsilat"), row.tahsilat.raw()}};
}

} // namespace

// The new row has no running balance written by this statement; it needs one worked out before the
// account's balances are right again.
qint64 AccountStore::insertDebt(qint64 customer, const DebtRowValues& row)
{
    QVariantMap values = debtValues(row);
    values.insert(QStringLiteral("prm_islemid"), customer);
    // Tahsilat is written as 0 and not left NULL, because paintedAsCollection() counts an empty
    // amount as a collection and would colour the debt as one.
    db_.exec(QStringLiteral("INSERT INTO tblislem (Islemid, Sikayet, Km, Yapilan, Fiyat, Adet, Borc, Tahsilat, Tarih, "
                            "Saat, OdemeSozuTarihi, Aciklama) VALUES (:prm_islemid, :prm_sikayet, :prm_km, "
                            ":prm_yapilan, :prm_fiyat, :prm_adet, :prm_borc, 0, :prm_tarih, :prm_saat, "
                            ":prm_odemesozu, :prm_aciklama)"),
             values);
    // Read straight after the INSERT, before another insert on this connection can replace the id.
    return db_.lastInsertId();
}

// Leaves Tahsilat and the stored running balance alone, though a new amount or date can shift this
// row's balance and those after it. False when no row was updated.
bool AccountStore::updateDebt(qint64 sirano, const DebtRowValues& row)
{
    QVariantMap values = debtValues(row);
    values.insert(QStringLiteral("prm_sirano"), sirano);
    return db_.exec(QStringLiteral("UPDATE tblislem SET Sikayet = :prm_sikayet, Km = :prm_km, Yapilan = :prm_yapilan, "
                                   "Fiyat = :prm_fiyat, Adet = :prm_adet, Borc = :prm_borc, Tarih = :prm_tarih, "
                                   "Saat = :prm_saat, OdemeSozuTarihi = :prm_odemesozu, Aciklama = :prm_aciklama "
                                   "WHERE Sirano = :prm_sirano"),
                    values) > 0;
}

// The columns that only debts use, such as Km and Fiyat, are not set here; Borc is 0, so
// balanceAfter() takes the collected amount off.
qint64 AccountStore::insertCollection(qint64 customer, const CollectionRowValues& row)
{
    QVariantMap values = collectionValues(row);
    values.insert(QStringLiteral("prm_islemid"), customer);
    db_.exec(QStringLiteral("INSERT INTO tblislem (Islemid, Tarih, Saat, Yapilan, Borc, Tahsilat) "
                            "VALUES (:prm_islemid, :prm_tarih, :prm_saat, :prm_yapilan, 0, :prm_tahsilat)"),
             values);
    return db_.lastInsertId();
}

// Borc keeps its value, and the running balance stays as stored until it is recomputed. False when
// no row was updated.
bool AccountStore::updateCollection(qint64 sirano, const CollectionRowValues& row)
{
    QVariantMap values = collectionValues(row);
    values.insert(QStringLiteral("prm_sirano"), sirano);
    return db_.exec(QStringLiteral("UPDATE tblislem SET Yapilan = :prm_yapilan, Tahsilat = :prm_tahsilat, "
                                   "Tarih = :prm_tarih, Saat = :prm_saat WHERE Sirano = :prm_sirano"),
                    values) > 0;
}

// Sets the price and the debt to the same amount and leaves Adet as it is. The running balances
// from this row on are then out of date until recomputed.
void AccountStore::setDebtAmount(qint64 sirano, Money amount)
{
    db_.exec(QStringLiteral("UPDATE tblislem SET Fiyat = :prm_tutar, Borc = :prm_tutar WHERE Sirano = :prm_sirano"),
             {{QStringLiteral("prm_tutar"), amount.raw()}, {QStringLiteral("prm_sirano"), sirano}});
}

void AccountStore::deleteRow(qint64 sirano)
{
    // One key serves both statements, as a line item points to its row's Sirano through
    // IslemKimlik. The two deletes are separate, so without a surrounding transaction a failure of
    // the second would leave the row without its items.
    const QVariantMap key {{QStringLiteral("prm_kimlik"), sirano}};
    db_.exec(QStringLiteral("DELETE FROM tblislemdetay WHERE IslemKimlik = :prm_kimlik"), key);
    db_.exec(QStringLiteral("DELETE FROM tblislem WHERE Sirano = :prm_kimlik"), key);
}

int AccountStore::deleteAll(qint64 customer)
{
    const QVariantMap key {{QStringLiteral("prm_islemid"), customer}};
    // The items have to go first: they are found through the customer's rows, and once those are
    // deleted the subquery would match nothing and the items would be left behind.
    db_.exec(QStringLiteral("DELETE FROM tblislemdetay WHERE IslemKimlik IN "
                            "(SELECT Sirano FROM tblislem WHERE Islemid = :prm_islemid)"),
             key);
    // The count returned is that of account rows; deleted line items are not in it.
    return db_.exec(QStringLiteral("DELETE FROM tblislem WHERE Islemid = :prm_islemid"), key);
}

// The UPDATE is prepared once here and run again by each write(), which spares preparing it anew
// for every row of a long account.
BalanceWriter::BalanceWriter(db::Database& db)
        : update_(std::make_unique<db::Statement>(
                  db, QStringLiteral("UPDATE tblislem SET YuruyenBakiye = :prm_bakiye WHERE Sirano = :prm_sirano")))
{ }

// Defined here because deleting through unique_ptr needs the full type of db::Statement.
BalanceWriter::~BalanceWriter() = default;

// Stores one balance as its raw number. A key with no row changes nothing and is not reported.
void BalanceWriter::write(qint64 sirano, Money balance)
{
    // The statement is still in its finished state from the previous write, so it is reset before
    // new values are bound.
    update_->reset();
    update_->bind(QStringLiteral("prm_bakiye"), QVariant(balance.raw()));
    update_->bind(QStringLiteral("prm_sirano"), sirano);
    // An UPDATE yields no rows, so the loop has no body: step() does the work and is called until
    // it reports the end.
    while (update_->step()) {
    }
}

} // namespace kv
