#pragma once

#include "customers/accountbook/AccountCustomer.h"
#include "customers/accountbook/AccountRow.h"
#include "customers/accountbook/AccountStore.h"

#include <functional>
#include <memory>

namespace kv {

class MessageService;
class RecomputeProgress;

// One customer's account as the account book holds it: the customer, the rows with their
// running balances, the totals, and the edit state the entry windows read. Every change of
// stored balances runs in one transaction: a failure leaves them as they were. Data-layer
// failures are thrown as db::DbError unless said otherwise.
class AccountBook {
public:
    // The edit state: a row is being corrected in an entry window, or not.
    static QString editState() { return QStringLiteral("Edit"); }
    static QString okState() { return QStringLiteral("Ok"); }

    // What an entry window has just written, for rowWritten().
    enum class Change { DebtAdded, DebtCorrected, CollectionAdded, CollectionCorrected };

    AccountBook(db::Database& db, MessageService& messages);

    // Called after every change of the rows, the totals or the customer.
    void setChangedListener(std::function<void()> listener) { changed_ = std::move(listener); }
    // The progress window of the walks that show one; none shows nothing.
    void setProgress(RecomputeProgress* progress) { progress_ = progress; }

    bool hasCustomer() const { return customer_.has_value(); }
    const AccountCustomer* customer() const { return customer_ ? &*customer_ : nullptr; }
    qint64 customerKey() const { return customer_ ? customer_->sirano : 0; }
    const std::vector<AccountRow>& rows() const { return rows_; }
    RowOrder order() const { return order_; }
    const AccountTotals& totals() const { return totals_; }
    const AccountRow* findRow(qint64 sirano) const;

    // Opens the customer's account: rows and totals, and when the customer's balances are
    // not trusted a full recompute in date-and-time order that marks them trusted. The book
    // holds the recomputed balances when this returns; the file may get them a moment later
    // from work behind the window, which every other use of the file waits for. A failure
    // of that work is told in a message and leaves the balances marked for the next load.
    // False (and an empty book) when there is no such customer.
    bool load(qint64 customer);
    // Empties the book.
    void close();

    // F2, F3 and F8 need a customer: false after telling the user to pick one.
    bool requireCustomer();

    // --- The entry windows' side -------------------------------------------------------
    const QString& durum() const { return durum_; }
    void setDurum(const QString& durum) { durum_ = durum; }
    // "Düzelt": a debt or a collection is put into editing (durum "Edit") and returned for
    // the entry window to fill its boxes; a row with both amounts is not opened.
    std::optional<AccountRow> startCorrection(qint64 sirano);
    // The row being corrected, 0 when none.
    qint64 editingRow() const { return editing_; }
    void finishCorrection();

    // Totals again, rows shown in date-and-time order; reopenRows reads the rows again.
    void refreshTotals(bool reopenRows = false);
    // After one new row was written: its own running balance when it is the last row in
    // date-and-key order, otherwise a full recompute in that order with the progress window.
    void appendStep(qint64 sirano);
    // Walks every row in the given order and stores the balances that changed; marks the
    // customer's balances trusted when asked, in the same transaction.
    void fullRecompute(RowOrder order, bool showProgress, bool markTrusted);
    // The recompute after a debt correction: a failure is told in a plain message and
    // leaves the customer's balances marked for recomputing at the next load.
    void recomputeAfterDebtCorrection();
    // The whole follow-up of an entry window's write.
    void rowWritten(Change change, qint64 sirano);
    // Runs an entry window's write and the book's follow-up (rowWritten) in one transaction,
    // so that a row never stays stored without its running balances. On a failure nothing
    // of it is stored, the book reads the file again to show what is, and the failure is
    // thrown on.
    void writeTogether(const std::function<void()>& write);

    // --- The book's own actions ---------------------------------------------------------
    // "Sil": asks, then deletes the row with its line items; when it was not the last row
    // the others are recomputed in date-and-time order. True when deleted.
    bool deleteRow(qint64 sirano);
    // "Tümünü Sil": asks twice, then deletes every row of the customer with their items.
    bool deleteAll();
    // "Açıklama Kaydet": stores the customer's note, at most 255 characters.
    bool saveNote(const QString& text);
    // "İşlem Detayı": the debt row whose line items may be entered; nothing for a
    // collection, and a message when the customer has no rows.
    std::optional<AccountRow> lineItemsRow(qint64 sirano);

    static constexpr int noteLimit = 255;

private:
    // Walks rows in order and stores what changed, without a transaction of its own.
    void walkAndStore(std::vector<AccountRow>& rows, RowOrder order, RecomputeProgress* progress, bool markTrusted);
    void recompute(std::vector<AccountRow> rows, RowOrder order, RecomputeProgress* progress, bool markTrusted);
    // Starts storing the customer's walked balances behind the window; false when the
    // connection cannot be lent now.
    bool storeBalancesBehind(qint64 customer);
    void balancesStoredBehind(qint64 customer, const QString& failure);
    void notify() const;
    void plainMessage(const QString& text);

    db::Database& db_;
    MessageService& messages_;
    AccountStore store_;
    RecomputeProgress* progress_ = nullptr;
    std::function<void()> changed_;

    std::optional<AccountCustomer> customer_;
    std::vector<AccountRow> rows_;
    RowOrder order_ = RowOrder::DateTime;
    AccountTotals totals_;
    QString durum_ = okState();
    qint64 editing_ = 0;
    // Lets work behind the window find the book again only while it lives.
    std::shared_ptr<AccountBook*> self_;
};

} // namespace kv
