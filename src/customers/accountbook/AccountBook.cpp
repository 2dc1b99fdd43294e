#include "customers/accountbook/AccountBook.h"

#include "base/db/Database.h"
#include "base/db/Values.h"
#include "base/platform/MessageService.h"
#include "customers/accountbook/RecomputeProgress.h"

#include <QCoreApplication>

namespace kv {

namespace {

// Runs a function when the scope ends, also when it ends with an error, so that the
// window always shows what the book holds.
class OnExit {
public:
    explicit OnExit(std::function<void()> f) : f_(std::move(f)) { }
    ~OnExit() { f_(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    std::function<void()> f_;
};

// The progress window for the length of one walk; closed and reset however it ends.
class ProgressScope {
public:
    ProgressScope(RecomputeProgress* progress, int rows) : progress_(progress)
    {
        if (progress_) progress_->begin(rows);
    }
    ~ProgressScope()
    {
        if (progress_) progress_->end();
    }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
    void advance()
    {
        if (progress_) progress_->advance();
    }

private:
    RecomputeProgress* progress_;
};

const QString deleteTitle = QStringLiteral("Silme Onay İşlemi");

// Walks rows in order and stores the balances that changed; marks the customer's balances
// trusted when asked. Runs inside the caller's transaction.
void walkAndStoreRows(db::Database& db, qint64 customer, std::vector<AccountRow>& rows, RowOrder order,
                      RecomputeProgress* progress, bool markTrusted)
{
    sortRows(rows, order);
    ProgressScope shown(progress, static_cast<int>(rows.size()));
    BalanceWriter writer(db);
    walkRunningBalance(rows, [&](const AccountRow& row, bool changed) {
        if (changed) writer.write(row.sirano, *row.yuruyenBakiye);
        shown.advance();
    });
    if (markTrusted) AccountStore(db).setBalancesTrusted(customer, true);
}

} // namespace

AccountBook::AccountBook(db::Database& db, MessageService& messages)
        : db_(db), messages_(messages), store_(db), self_(std::make_shared<AccountBook*>(this))
{ }

const AccountRow* AccountBook::findRow(qint64 sirano) const
{
    for (const AccountRow& r : rows_)
        if (r.sirano == sirano) return &r;
    return nullptr;
}

void AccountBook::notify() const
{
    if (changed_) changed_();
}

void AccountBook::plainMessage(const QString& text)
{
    messages_.plain(text);
}

bool AccountBook::load(qint64 customer)
{
    const OnExit done([this] { notify(); });
    customer_.reset();
    rows_.clear();
    totals_ = {};
    order_ = RowOrder::DateTime;
    auto found = CustomerStore(db_).read(customer);
    if (!found) return false;
    customer_ = std::move(found);
    rows_ = store_.rows(customer);
    totals_ = store_.totals(customer);
    if (!customer_->yuruyenBakiyeHesapla) {
        // On a long account storing the balances writes a page of the file for nearly every
        // row: the book shows the balances walked here at once and stores them behind the
        // window, unless the connection is busy with something else.
        if (storeBalancesBehind(customer)) {
            sortRows(rows_, RowOrder::DateTime);
            walkRunningBalance(rows_, [](const AccountRow&, bool) {});
        } else {
            recompute(rows_, RowOrder::DateTime, nullptr, true);
        }
        customer_->yuruyenBakiyeHesapla = true;
    }
    return true;
}

bool AccountBook::storeBalancesBehind(qint64 customer)
{
    db::Database& db = db_;
    std::weak_ptr<AccountBook*> book = self_;
    return db_.lend([&db, customer, book] {
        QString failure;
        try {
            db::Transaction tx(db);
            std::vector<AccountRow> rows = AccountStore(db).rows(customer);
            walkAndStoreRows(db, customer, rows, RowOrder::DateTime, nullptr, true);
            tx.commit();
        } catch (const db::DbError& e) {
            failure = e.message();
        }
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                    app,
                    [book, customer, failure] {
                        if (const std::shared_ptr<AccountBook*> alive = book.lock())
                            (*alive)->balancesStoredBehind(customer, failure);
                    },
                    Qt::QueuedConnection);
    });
}

void AccountBook::balancesStoredBehind(qint64 customer, const QString& failure)
{
    if (failure.isEmpty()) return;
    // The balances shown are right; the stored ones stay marked for the next load.
    if (customerKey() == customer) customer_->yuruyenBakiyeHesapla = false;
    messages_.error(failure, QStringLiteral("Hata"));
}

void AccountBook::close()
{
    const OnExit done([this] { notify(); });
    customer_.reset();
    rows_.clear();
    totals_ = {};
    order_ = RowOrder::DateTime;
    finishCorrection();
}

bool AccountBook::requireCustomer()
{
    if (hasCustomer()) return true;
    messages_.info(QStringLiteral("Önce \"Müşteri Bul\" butonuna tıklayarak bir müşteri seçiniz."),
                   QStringLiteral("Müşteri Seç"));
    return false;
}

std::optional<AccountRow> AccountBook::startCorrection(qint64 sirano)
{
    const AccountRow* row = hasCustomer() ? findRow(sirano) : nullptr;
    if (!row || !(row->isCollection() || row->isDebt())) return std::nullopt;
    durum_ = editState();
    editing_ = sirano;
    return *row;
}

void AccountBook::finishCorrection()
{
    durum_ = okState();
    editing_ = 0;
}

void AccountBook::refreshTotals(bool reopenRows)
{
    if (!hasCustomer()) return;
    const OnExit done([this] { notify(); });
    totals_ = store_.totals(customerKey());
    if (reopenRows) {
        rows_ = store_.rows(customerKey());
    } else {
        sortRows(rows_, RowOrder::DateTime);
    }
    order_ = RowOrder::DateTime;
}

void AccountBook::walkAndStore(std::vector<AccountRow>& rows, RowOrder order, RecomputeProgress* progress,
                               bool markTrusted)
{
    walkAndStoreRows(db_, customerKey(), rows, order, progress, markTrusted);
}

void AccountBook::recompute(std::vector<AccountRow> rows, RowOrder order, RecomputeProgress* progress, bool markTrusted)
{
    db::Transaction tx(db_);
    walkAndStore(rows, order, progress, markTrusted);
    tx.commit();
    // Only a committed walk replaces what the window shows.
    rows_ = std::move(rows);
    order_ = order;
    if (markTrusted) customer_->yuruyenBakiyeHesapla = true;
}

void AccountBook::fullRecompute(RowOrder order, bool showProgress, bool markTrusted)
{
    if (!hasCustomer()) return;
    const OnExit done([this] { notify(); });
    recompute(store_.rows(customerKey()), order, showProgress ? progress_ : nullptr, markTrusted);
}

void AccountBook::appendStep(qint64 sirano)
{
    if (!hasCustomer()) return;
    const OnExit done([this] { notify(); });
    const qint64 customer = customerKey();
    const std::optional<AccountRow> row = store_.row(sirano);
    if (!row) return;
    // Only the last row can take its balance from the row before it, and only when that
    // balance can be trusted. The stored balances may have been walked in either row
    // order (a load walks by time, an entry by key): the shortcut holds only when the new
    // row is last and the row before it is the same in both, otherwise every row is walked.
    std::optional<Money> before;
    if (store_.balancesTrusted(customer) && store_.lastByDateAndKey(customer) == sirano &&
        store_.isLast(*row, customer) &&
        store_.lastByDateAndTimeExcept(customer, sirano) == store_.lastByDateAndKeyExcept(customer, sirano))
        before = store_.balanceBefore(customer, sirano);
    if (!before) {
        recompute(store_.rows(customer), RowOrder::DateKey, progress_, true);
        return;
    }
    const Money balance = balanceAfter(*before, *row);
    if (row->yuruyenBakiye != balance) store_.setBalance(sirano, balance);
    for (AccountRow& shown : rows_)
        if (shown.sirano == sirano) {
            shown.yuruyenBakiye = balance;
            return;
        }
    // Written without the rows being read again: show it where it belongs.
    AccountRow added = *row;
    added.yuruyenBakiye = balance;
    rows_.push_back(added);
    sortRows(rows_, order_);
}

void AccountBook::recomputeAfterDebtCorrection()
{
    if (!hasCustomer()) return;
    const OnExit done([this] { notify(); });
    try {
        recompute(store_.rows(customerKey()), RowOrder::DateKey, progress_, true);
    } catch (const db::DbError&) {
        plainMessage(QStringLiteral("Bilinmeyen bir sorun oluştu. Yürüyen Bakiye hesaplaması yapılamadı"));
        // The stored balances no longer match the corrected row: the next load recomputes.
        try {
            store_.setBalancesTrusted(customerKey(), false);
            customer_->yuruyenBakiyeHesapla = false;
        } catch (const db::DbError&) {
            // The file refuses writes altogether; the message above has been shown.
        }
    }
}

void AccountBook::rowWritten(Change change, qint64 sirano)
{
    // A new row is added to the shown rows by the append step itself; only a correction
    // needs the customer's rows read again.
    const bool added = change == Change::DebtAdded || change == Change::CollectionAdded;
    refreshTotals(!added);
    switch (change) {
    case Change::DebtAdded:
    case Change::CollectionAdded:
        appendStep(sirano);
        break;
    case Change::DebtCorrected:
        recomputeAfterDebtCorrection();
        break;
    case Change::CollectionCorrected:
        // The append step before this walk sets nothing the walk does not set again.
        fullRecompute(RowOrder::DateKey, false, true);
        break;
    }
}

void AccountBook::writeTogether(const std::function<void()>& write)
{
    try {
        db::Transaction tx(db_);
        write();
        tx.commit();
    } catch (const db::DbError&) {
        // The book may already show the row, its balances or a trusted flag that were
        // rolled back.
        try {
            if (hasCustomer()) customer_->yuruyenBakiyeHesapla = store_.balancesTrusted(customerKey());
            refreshTotals(true);
        } catch (const db::DbError&) {
            // The file cannot be read either; the first failure is the one to tell.
        }
        throw;
    }
}

bool AccountBook::deleteRow(qint64 sirano)
{
    if (!hasCustomer() || !findRow(sirano)) {
        messages_.info(QStringLiteral("Silinecek Kayıt Yok !"), QStringLiteral("Uyarı"));
        return false;
    }
    if (!messages_.confirm(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"), deleteTitle,
                           MsgIcon::Information, MsgAnswer::No))
        return false;
    const OnExit done([this] { notify(); });
    const qint64 customer = customerKey();
    db::Transaction tx(db_);
    // Whether the row was the last one is read from the file, not from the grid, whose
    // sort may be any column's.
    const std::optional<AccountRow> stored = store_.row(sirano);
    const bool last = !stored || store_.isLast(*stored, customer);
    store_.deleteRow(sirano);
    std::vector<AccountRow> remaining = store_.rows(customer);
    if (!last) walkAndStore(remaining, RowOrder::DateTime, nullptr, false);
    const AccountTotals totals = store_.totals(customer);
    tx.commit();
    rows_ = std::move(remaining);
    order_ = RowOrder::DateTime;
    totals_ = totals;
    return true;
}

bool AccountBook::deleteAll()
{
    if (rows_.empty()) {
        messages_.info(QStringLiteral("Silinecek Kayıt Yok !"), QStringLiteral("Uyarı"));
        return false;
    }
    if (!messages_.confirm(QStringLiteral("Bütün İşlemleri Silmek İstediğinize Emin misiniz ?"), deleteTitle,
                           MsgIcon::Information, MsgAnswer::No) ||
        !messages_.confirm(QStringLiteral("Bu İşlemin Geri Dönüşü Yoktur. Devam Etmek İstiyor musunuz ?"), deleteTitle,
                           MsgIcon::Information, MsgAnswer::No))
        return false;
    {
        db::Transaction tx(db_);
        store_.deleteAll(customerKey());
        tx.commit();
    }
    refreshTotals(true);
    return true;
}

bool AccountBook::saveNote(const QString& text)
{
    if (!requireCustomer()) return false;
    if (text.size() > noteLimit) {
        messages_.info(
                QStringLiteral("Açıklama için karakter sayısını aştınız. Lütfen açıklamanızı daha kısa yazınız. "),
                QStringLiteral("Fazla Karakter"));
        return false;
    }
    db_.exec(QStringLiteral("UPDATE tblmusteri SET Aciklama = :prm_aciklama WHERE Sirano = :prm_sirano"),
             {{QStringLiteral("prm_aciklama"), db::textOrNull(text)}, {QStringLiteral("prm_sirano"), customerKey()}});
    customer_->aciklama = text;
    return true;
}

std::optional<AccountRow> AccountBook::lineItemsRow(qint64 sirano)
{
    if (rows_.empty()) {
        plainMessage(QStringLiteral("İşlem detayı girmek için önce Borç Ekleme işlemi yapmalısınız "));
        return std::nullopt;
    }
    const AccountRow* row = findRow(sirano);
    if (!row || !row->isDebt()) return std::nullopt;
    return *row;
}

} // namespace kv
