/*
 * Holds one supplier's book in memory and keeps it in step with the database. Each change follows
 * the same path: write through the store, bring the running balances up to date in the same
 * transaction, commit, then refresh the list and call the listener. Memory is refreshed after the
 * commit, so a failed write leaves the shown entries as they were.
 */
#include "suppliers/book/SupplierLedger.h"

#include "base/db/Database.h"
#include "base/platform/MessageService.h"

namespace kv {

namespace {

const QString deleteTitle = QStringLiteral("Silme Onay İşlemi");

} // namespace

QStringList SupplierLedger::filterTexts()
{
    return {QStringLiteral("Tüm Kayıtlar"), QStringLiteral("Borç"), QStringLiteral("Ödeme")};
}

SupplierLedger::SupplierLedger(db::Database& db, MessageService& messages)
        : db_(db), messages_(messages), store_(db) { }

// The pointer leads into entries_ and is valid only until the list is next read, cleared or
// appended to.
const SupplierEntry* SupplierLedger::findEntry(qint64 kimlik) const
{
    for (const SupplierEntry& e : entries_)
        if (e.kimlik == kimlik) return &e;
    return nullptr;
}

void SupplierLedger::notify() const
{
    if (changed_) changed_();
}

void SupplierLedger::close()
{
    // filter_ is not reset, so the next supplier chosen is listed under the same kind of entry.
    supplier_.reset();
    entries_.clear();
    totals_ = {};
    orderedWithSupplierTotals_ = false;
    finishCorrection();
    notify();
}

void SupplierLedger::choose(qint64 kimlik)
{
    // Emptying the book first means that key 0, an unknown key or an exception further down leaves
    // no entries of the previous supplier behind.
    close();
    std::optional<SupplierRecord> found = kimlik == 0 ? std::nullopt : SupplierStore(db_).read(kimlik);
    if (!found) return;
    // Runs once per supplier: the flag is stored in the same transaction as the balances, so it
    // cannot be set without them.
    if (!found->yuruyenBakiyeHesapla) {
        db::Transaction tx(db_);
        store_.recompute(kimlik);
        store_.setBalancesComputed(kimlik);
        tx.commit();
        found->yuruyenBakiyeHesapla = true;
    }
    supplier_ = std::move(found);
    reload();
}

// The list under the filter by date and time, and the supplier's own totals.
void SupplierLedger::reload()
{
    if (!hasSupplier()) return notify();
    entries_ = store_.entries(supplierKey(), filter_, true);
    totals_ = store_.totals(supplierKey());
    orderedWithSupplierTotals_ = true;
    notify();
}

void SupplierLedger::setFilter(LedgerFilter filter)
{
    filter_ = filter;
    if (!hasSupplier()) return;
    entries_ = store_.entries(supplierKey(), filter_, false);
    totals_ = totalsOf(entries_);
    // The list is now in stored order and the totals cover the listed entries alone, so
    // showAppended() must not extend them; the next write reads everything again.
    orderedWithSupplierTotals_ = false;
    notify();
}

std::optional<SupplierEntry> SupplierLedger::startCorrection(qint64 kimlik)
{
    const SupplierEntry* e = hasSupplier() ? findEntry(kimlik) : nullptr;
    // Takes entries from the current list alone, so one hidden by the filter cannot be opened
    // here.
    if (!e || (!e->borc.isZero() && !e->odeme.isZero())) return std::nullopt;
    durum_ = editState();
    editing_ = kimlik;
    return *e;
}

void SupplierLedger::finishCorrection()
{
    durum_ = okState();
    editing_ = 0;
}

qint64 SupplierLedger::write(const std::function<qint64()>& writes, bool newEntry)
{
    const qint64 supplier = supplierKey();
    qint64 kimlik = 0;
    std::optional<SupplierEntry> appended;
    {
        db::Transaction tx(db_);
        kimlik = writes();
        std::optional<Money> before;
        std::optional<SupplierEntry> written = newEntry ? store_.entry(kimlik) : std::nullopt;
        // The short way needs the new entry to be the last in date order and the earlier balances
        // to be computed. A back-dated entry fails this test, because the balances after it change
        // too.
        if (written && store_.balancesComputed(supplier) && store_.lastEntry(supplier) == kimlik)
            before = store_.balanceBeforeLast(supplier, kimlik);
        if (before) {
            // With 70 before it, a new debt of 50 is stored with the balance 120 and no other row
            // is touched.
            written->yuruyenBakiye = balanceAfter(*before, *written);
            store_.setBalance(kimlik, *written->yuruyenBakiye);
            appended = std::move(written);
        } else {
            store_.recompute(supplier);
            store_.setBalancesComputed(supplier);
        }
        tx.commit();
    }
    if (supplier_) supplier_->yuruyenBakiyeHesapla = true;
    if (!appended || !showAppended(*appended)) reload();
    return kimlik;
}

bool SupplierLedger::showAppended(const SupplierEntry& entry)
{
    // Appending at the end is right only while the list is in date order and the totals are the
    // supplier's own; otherwise write() falls back to reload().
    if (!orderedWithSupplierTotals_ || entry.tedarikciKimlik != supplierKey()) return false;
    const bool listed = filter_ == LedgerFilter::All || (filter_ == LedgerFilter::Debts && entry.odeme.isZero()) ||
                        (filter_ == LedgerFilter::Payments && entry.borc.isZero());
    if (listed) entries_.push_back(entry);
    // The totals grow even when the filter hides the entry: under Debts, a payment of 30 leaves
    // the list alone but adds 30 to the paid sum.
    totals_.borc += entry.borc;
    totals_.odeme += entry.odeme;
    notify();
    return true;
}

bool SupplierLedger::deleteEntry(qint64 kimlik)
{
    if (!hasSupplier() || !findEntry(kimlik)) return false;
    if (!messages_.confirm(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"), deleteTitle,
                           MsgIcon::Information, MsgAnswer::No))
        return false;
    db::Transaction tx(db_);
    store_.remove(kimlik);
    // Later balances were built on the removed entry, so they are recomputed before the commit.
    store_.recompute(supplierKey());
    tx.commit();
    reload();
    return true;
}

bool SupplierLedger::deleteAll()
{
    if (!hasSupplier()) return false;
    if (entries_.empty()) {
        messages_.info(QStringLiteral("Silinecek Kayıt Yok !"), QStringLiteral("Uyarı"));
        return false;
    }
    if (!messages_.confirm(QStringLiteral("Bütün İşlemleri Silmek İstediğinize Emin misiniz ?"), deleteTitle,
                           MsgIcon::Information, MsgAnswer::No) ||
        !messages_.confirm(QStringLiteral("Bu İşlemin Geri Dönüşü Yoktur. Devam Etmek İstiyor musunuz ?"), deleteTitle,
                           MsgIcon::Information, MsgAnswer::No))
        return false;
    db::Transaction tx(db_);
    // Under a filter the other kind stays. Deleting the debts from a debt of 100 and a payment of
    // 30 leaves the payment, whose balance the recompute turns from 70 into -30.
    store_.removeAll(supplierKey(), filter_);
    store_.recompute(supplierKey());
    tx.commit();
    reload();
    return true;
}

} // namespace kv
