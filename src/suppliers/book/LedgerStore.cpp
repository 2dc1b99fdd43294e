/*
 * Reads and writes the entries of a supplier's account and keeps the running balance stored with
 * each of them. Balances build on one another in date, time and key order, so a change to an early
 * entry affects those after it. insert(), update() and the removals leave the balances alone: the
 * caller follows them with recompute(), or with setBalance() when the new entry comes last. No
 * method here opens a transaction, so the caller must put a write and its balance update into one.
 */
#include "suppliers/book/LedgerStore.h"

#include "base/db/Database.h"
#include "base/db/Values.h"

namespace kv {

namespace {

// entryFrom() reads these columns by position, 0 to 9, so a column added or moved here must be
// changed there too.
const QString entryColumns = QStringLiteral(
        "Kimlik, TedarikciKimlik, FaturaNo, Aciklama, Tarih, Saat, Borc, Odeme, YuruyenBakiye, OdemeSozuTarihi");
// The key comes last to settle entries with equal date and time, so that the order, and with it
// each running balance, is the same on every walk.
const QString dateTimeOrder = QStringLiteral(" ORDER BY Tarih, Saat, Kimlik");

SupplierEntry entryFrom(const db::Statement& st)
{
    SupplierEntry e;
    e.kimlik = st.value(0).toLongLong();
    e.tedarikciKimlik = st.value(1).toLongLong();
    e.faturaNo = st.value(2).toString();
    e.aciklama = st.value(3).toString();
    e.tarih = st.value(4).toString();
    e.saat = st.value(5).toString();
    // Missing amounts become zero so that they can be summed, but the running balance below stays
    // optional: empty means that none is stored, which balanceBeforeLast() and recompute() treat
    // differently from zero.
    e.borc = db::moneyFromDb(st.value(6)).value_or(Money());
    e.odeme = db::moneyFromDb(st.value(7)).value_or(Money());
    e.yuruyenBakiye = db::moneyFromDb(st.value(8));
    e.odemeSozuTarihi = st.value(9).toString();
    return e;
}

// Each kind is recognised by the other amount being zero. An entry with 0 in both columns
// therefore matches Debts and Payments alike, and one with two non-zero amounts appears under All
// alone.
QString filterCondition(LedgerFilter filter)
{
    switch (filter) {
    case LedgerFilter::Debts:
        return QStringLiteral(" and Odeme=0");
    case LedgerFilter::Payments:
        return QStringLiteral(" and Borc=0");
    case LedgerFilter::All:
        break;
    }
    return QString();
}

// Shared by insert() and update(), so both must use these parameter names. The running balance is
// left out on purpose: it depends on the entries before this one and is written by setBalance() or
// recompute().
QVariantMap entryValues(const SupplierEntry& e)
{
    return {{QStringLiteral("prm_tedarikcikimlik"), e.tedarikciKimlik},
            {QStringLiteral("prm_faturano"), db::textOrNull(e.faturaNo)},
            {QStringLiteral("prm_aciklama"), e.aciklama},
            {QStringLiteral("prm_tarih"), e.tarih},
            {QStringLiteral("prm_saat"), e.saat},
            {QStringLiteral("prm_borc"), e.borc.raw()},
            {QStringLiteral("prm_odeme"), e.odeme.raw()},
            {QStringLiteral("prm_odemesozutarihi"), db::textOrNull(e.odemeSozuTarihi)}};
}

} // namespace

std::vector<SupplierEntry> LedgerStore::entries(qint64 supplier, LedgerFilter filter, bool ordered) const
{
    db::Statement st(db_, QStringLiteral("SELECT %1 FROM tbltedarikciislem WHERE TedarikciKimlik=:prm_tedarikcikimlik")
                                          .arg(entryColumns) +
                                  filterCondition(filter) +
                                  (ordered ? dateTimeOrder : QStringLiteral(" ORDER BY Kimlik")));
    st.bind(QStringLiteral("prm_tedarikcikimlik"), supplier);
    std::vector<SupplierEntry> out;
    while (st.step()) out.push_back(entryFrom(st));
    return out;
}

std::optional<SupplierEntry> LedgerStore::entry(qint64 kimlik) const
{
    db::Statement st(db_,
                     QStringLiteral("SELECT %1 FROM tbltedarikciislem WHERE Kimlik=:prm_kimlik").arg(entryColumns));
    st.bind(QStringLiteral("prm_kimlik"), kimlik);
    if (!st.step()) return std::nullopt;
    return entryFrom(st);
}

LedgerTotals LedgerStore::totals(qint64 supplier) const
{
    // A sum over no rows is null in SQL; coalesce turns it into 0, so a supplier without entries
    // gets zero totals.
    db::Statement st(
            db_, QStringLiteral("SELECT coalesce(sum(Borc), 0) AS ToplamBorc, coalesce(sum(Odeme), 0) AS ToplamOdeme "
                                "FROM tbltedarikciislem WHERE TedarikciKimlik=:prm_tedarikcikimlik"));
    st.bind(QStringLiteral("prm_tedarikcikimlik"), supplier);
    LedgerTotals t;
    if (st.step()) {
        t.borc = db::moneyFromDb(st.value(0)).value_or(Money());
        t.odeme = db::moneyFromDb(st.value(1)).value_or(Money());
    }
    return t;
}

bool LedgerStore::balancesComputed(qint64 supplier) const
{
    // A null flag converts to 0 and so counts as not computed, which leads the caller to a full
    // recompute.
    return db_.scalar(QStringLiteral("SELECT YuruyenBakiyeHesapla FROM tbltedarikci WHERE Kimlik=:prm_kimlik"),
                      {{QStringLiteral("prm_kimlik"), supplier}})
                   .toLongLong() != 0;
}

void LedgerStore::setBalancesComputed(qint64 supplier)
{
    db_.exec(QStringLiteral("UPDATE tbltedarikci SET YuruyenBakiyeHesapla=1 WHERE Kimlik=:prm_kimlik"),
             {{QStringLiteral("prm_kimlik"), supplier}});
}

qint64 LedgerStore::insert(const SupplierEntry& e)
{
    db_.exec(QStringLiteral(
                     "INSERT INTO tbltedarikciislem (TedarikciKimlik, FaturaNo, Aciklama, Tarih, Saat, Borc, Odeme, "
                     "OdemeSozuTarihi) VALUES (:prm_tedarikcikimlik, :prm_faturano, :prm_aciklama, :prm_tarih, "
                     ":prm_saat, :prm_borc, :prm_odeme, :prm_odemesozutarihi)"),
             entryValues(e));
    // Must be read directly after the insert, before another insert on the same connection
    // replaces it.
    return db_.lastInsertId();
}

void LedgerStore::update(const SupplierEntry& e)
{
    QVariantMap values = entryValues(e);
    values.insert(QStringLiteral("prm_kimlik"), e.kimlik);
    const int changed = db_.exec(
            QStringLiteral(
                    "UPDATE tbltedarikciislem SET TedarikciKimlik=:prm_tedarikcikimlik, FaturaNo=:prm_faturano, "
                    "Aciklama=:prm_aciklama, Tarih=:prm_tarih, Saat=:prm_saat, Borc=:prm_borc, Odeme=:prm_odeme, "
                    "OdemeSozuTarihi=:prm_odemesozutarihi WHERE Kimlik=:prm_kimlik"),
            values);
    // No changed row means that the key is gone; the exception keeps the caller from committing as
    // though the correction had been stored.
    if (changed == 0) throw db::DbError(QStringLiteral("Düzeltilecek kayıt bulunamadı; silinmiş olabilir."));
}

void LedgerStore::remove(qint64 kimlik)
{
    db_.exec(QStringLiteral("DELETE FROM tbltedarikciislem WHERE Kimlik=:prm_kimlik"),
             {{QStringLiteral("prm_kimlik"), kimlik}});
}

int LedgerStore::removeAll(qint64 supplier, LedgerFilter filter)
{
    // Uses the same condition as entries(), so what is deleted under a filter is what that filter
    // lists. Balances of the entries left behind still include the deleted ones until recompute()
    // runs.
    return db_.exec(QStringLiteral("DELETE FROM tbltedarikciislem WHERE TedarikciKimlik=:prm_tedarikcikimlik") +
                            filterCondition(filter),
                    {{QStringLiteral("prm_tedarikcikimlik"), supplier}});
}

// The order is dateTimeOrder with all three keys reversed, so the first row is the one a recompute
// would reach last. The two orders must stay in step, or a new entry could be taken for the last
// one when it is not.
qint64 LedgerStore::lastEntry(qint64 supplier) const
{
    return db_
            .scalar(QStringLiteral("SELECT Kimlik FROM tbltedarikciislem WHERE TedarikciKimlik=:prm_tedarikcikimlik "
                                   "ORDER BY Tarih DESC, Saat DESC, Kimlik DESC LIMIT 1"),
                    {{QStringLiteral("prm_tedarikcikimlik"), supplier}})
            .toLongLong();
}

// With the last entry excluded, the first row in descending order is its predecessor, which holds
// only if the key passed really is the last one. No other entry gives 0, so a first debt of 100
// gets the balance 100. A predecessor without a stored balance gives an empty result, and the
// caller must then recompute.
std::optional<Money> LedgerStore::balanceBeforeLast(qint64 supplier, qint64 last) const
{
    db::Statement st(
            db_,
            QStringLiteral("SELECT YuruyenBakiye FROM tbltedarikciislem WHERE TedarikciKimlik=:prm_tedarikcikimlik "
                           "AND Kimlik<>:prm_kimlik ORDER BY Tarih DESC, Saat DESC, Kimlik DESC LIMIT 1"));
    st.bind(QStringLiteral("prm_tedarikcikimlik"), supplier);
    st.bind(QStringLiteral("prm_kimlik"), last);
    if (!st.step()) return Money();
    return db::moneyFromDb(st.value(0));
}

void LedgerStore::setBalance(qint64 kimlik, Money balance)
{
    db_.exec(QStringLiteral("UPDATE tbltedarikciislem SET YuruyenBakiye=:prm_bakiye WHERE Kimlik=:prm_kimlik"),
             {{QStringLiteral("prm_bakiye"), balance.raw()}, {QStringLiteral("prm_kimlik"), kimlik}});
}

// Carries one running balance through the entries, starting from zero: a debt of 100, a payment of
// 30 and a debt of 50 give 100, 70 and 120. Balances that differ from the stored ones are
// collected first and written once the reading is done, so the table is not updated in the middle
// of the walk over it.
int LedgerStore::recompute(qint64 supplier)
{
    db::Statement read(db_, QStringLiteral("SELECT Kimlik, Borc, Odeme, YuruyenBakiye FROM tbltedarikciislem "
                                           "WHERE TedarikciKimlik=:prm_tedarikcikimlik") +
                                    dateTimeOrder);
    read.bind(QStringLiteral("prm_tedarikcikimlik"), supplier);
    std::vector<std::pair<qint64, Money>> changed;
    Money running;
    int walked = 0;
    while (read.step()) {
        SupplierEntry e;
        e.borc = db::moneyFromDb(read.value(1)).value_or(Money());
        e.odeme = db::moneyFromDb(read.value(2)).value_or(Money());
        running = balanceAfter(running, e);
        // An empty optional is unequal to any Money, so an entry without a stored balance is
        // written even when its balance comes out as zero.
        if (db::moneyFromDb(read.value(3)) != running) changed.emplace_back(read.value(0).toLongLong(), running);
        ++walked;
    }
    db::Statement write(
            db_, QStringLiteral("UPDATE tbltedarikciislem SET YuruyenBakiye=:prm_bakiye WHERE Kimlik=:prm_kimlik"));
    for (const auto& [kimlik, balance] : changed) {
        // One prepared statement serves all the updates; it has been run to its end in the
        // previous round and must be reset before it takes new values.
        write.reset();
        write.bind(QStringLiteral("prm_bakiye"), QVariant(balance.raw()));
        write.bind(QStringLiteral("prm_kimlik"), kimlik);
        while (write.step()) {
        }
    }
    // Counts the entries read, not the balances written, so it is above zero even when nothing had
    // to change.
    return walked;
}

} // namespace kv
