#pragma once

#include "suppliers/book/LedgerStore.h"
#include "suppliers/records/SupplierRecord.h"

#include <functional>

namespace kv {

class MessageService;

// One supplier's account as the supplier account book holds it: the chosen supplier, the
// listed entries, the totals shown and the edit state the entry windows read. Every write
// runs in one transaction together with the running balances it changes and the supplier's
// flag: a failure leaves the data file as it was. Data-layer failures are thrown as
// db::DbError.
class SupplierLedger {
public:
    static QString editState() { return QStringLiteral("Edit"); }
    static QString okState() { return QStringLiteral("Ok"); }
    // The texts of "Kayıt Türü", in the order of LedgerFilter.
    static QStringList filterTexts();

    SupplierLedger(db::Database& db, MessageService& messages);

    // Called after every change of the entries, the totals or the supplier.
    void setChangedListener(std::function<void()> listener) { changed_ = std::move(listener); }

    bool hasSupplier() const { return supplier_.has_value(); }
    const SupplierRecord* supplier() const { return supplier_ ? &*supplier_ : nullptr; }
    qint64 supplierKey() const { return supplier_ ? supplier_->kimlik : 0; }
    const std::vector<SupplierEntry>& entries() const { return entries_; }
    const LedgerTotals& totals() const { return totals_; }
    LedgerFilter filter() const { return filter_; }
    const SupplierEntry* findEntry(qint64 kimlik) const;

    // The finder's handover: the supplier's entries under the filter by date and time, its
    // totals, and a recompute of its running balances when they were never computed. Key 0
    // or a supplier no longer there empties the book.
    void choose(qint64 kimlik);
    void close();
    // "Kayıt Türü": with a supplier chosen, the entries of that kind in stored order and the
    // totals of the listed entries.
    void setFilter(LedgerFilter filter);

    // --- The entry windows' side -------------------------------------------------------
    const QString& durum() const { return durum_; }
    // "Düzelt": the entry is put into editing and returned for its window; an entry with
    // both amounts is not opened.
    std::optional<SupplierEntry> startCorrection(qint64 kimlik);
    qint64 editingEntry() const { return editing_; }
    void finishCorrection();
    // Runs an entry window's writes (they return the key of the entry written) with the
    // running balances and the flag in one transaction, then shows the result. A new entry
    // that comes last takes its balance from the one before it when the supplier's balances
    // were computed; anything else walks all of the supplier's entries.
    qint64 write(const std::function<qint64()>& writes, bool newEntry);

    // --- The book's own actions ---------------------------------------------------------
    // "Sil": asks, then deletes the entry and recomputes the others. True when deleted.
    bool deleteEntry(qint64 kimlik);
    // "Tümünü Sil - Dikkat": asks twice, then deletes every listed entry.
    bool deleteAll();

private:
    void reload();
    // Shows a new last entry whose balance was just stored; false when the list must be
    // read again instead.
    bool showAppended(const SupplierEntry& entry);
    void notify() const;

    db::Database& db_;
    MessageService& messages_;
    LedgerStore store_;
    std::function<void()> changed_;

    std::optional<SupplierRecord> supplier_;
    std::vector<SupplierEntry> entries_;
    LedgerTotals totals_;
    LedgerFilter filter_ = LedgerFilter::All;
    // The list is in date-and-time order and the totals are the supplier's own: a new last
    // entry can then be shown without reading the list again.
    bool orderedWithSupplierTotals_ = false;
    QString durum_ = okState();
    qint64 editing_ = 0;
};

} // namespace kv
