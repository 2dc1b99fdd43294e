/*
 * Posts a work order to its customer's account after checking for an earlier posting and asking
 * the user. The lookups and questions come first and may end the call early; the writes follow in
 * one transaction. The debt row is inserted before the line items because they are stored under
 * its key, and the balances come last because they depend on that row.
 */
#include "workorders/posting/WorkOrderPosting.h"

#include "base/db/Database.h"
#include "base/format/RunFormats.h"
#include "base/platform/MessageService.h"
#include "customers/accountbook/AccountStore.h"
#include "customers/detail/LineItemStore.h"
#include "stock/StockMovement.h"
#include "workorders/orders/WorkOrderStore.h"

#include <QHash>

namespace kv {

// Both references are kept, so the database and the message service have to outlive this object.
WorkOrderPosting::WorkOrderPosting(db::Database& db, MessageService& messages) : db_(db), messages_(messages) { }

// In the pattern the first percent sign stays as the wildcard and %1 takes the suffix. The suffix
// stands in the text itself, while the full mark is bound.
QString WorkOrderPosting::markLookup()
{
    // The second condition holds for every mark; it lets the partial index of the marks
    // answer, instead of a walk through the account table.
    return QStringLiteral("SELECT Sirano FROM tblislem WHERE Yapilan = :prm_yapilan AND Yapilan LIKE '%%1' LIMIT 1")
            .arg(markSuffix());
}

WorkOrderPosting::Outcome WorkOrderPosting::post(const WorkOrder& order)
{
    // Reset first, so that a call that ends early does not report the row of an earlier posting.
    posted_ = 0;
    const QString yapilan = mark(order.emirNo);
    const QVariant found = db_.scalar(markLookup(), {{QStringLiteral("prm_yapilan"), yapilan}});
    if (found.isValid()) {
        messages_.info(alreadyText(), QStringLiteral("Uyarı"));
        return Outcome::AlreadyPosted;
    }
    if (!messages_.confirm(confirmText(), QStringLiteral("Aktarma Onay İşlemi"), MsgIcon::Information))
        return Outcome::Declined;

    const WorkOrderStore orders(db_);
    const std::vector<LineItem> lines = orders.lines(order.kimlik);
    StockMovement stock(db_);
    // Several lines may take the same product: each question sees what the lines before it
    // took.
    QHash<QString, double> left;
    // With 3 on hand and two lines of 2, the first leaves 1 and the second -1, so only the second
    // asks.
    for (const LineItem& line : lines) {
        auto it = left.find(line.adi);
        if (it == left.end()) {
            const std::optional<double> onHand = stock.quantity(line.adi);
            if (!onHand) continue; // a service
            it = left.insert(line.adi, *onHand);
        }
        *it -= line.miktarOrZero();
        // The tolerance absorbs rounding: 0.3 less three times 0.1 ends slightly below zero in
        // doubles and must not raise the question.
        if (*it < -1e-9 && !messages_.confirm(stockText(), QStringLiteral("Satış Onay İşlemi"), MsgIcon::Information))
            return Outcome::Declined;
    }

    const Money total = orders.total(order.kimlik);
    // Opened only after the last question, so no transaction waits on an answer.
    db::Transaction tx(db_);
    DebtRowValues row;
    row.sikayet = order.sikayet;
    row.km = order.km;
    row.yapilan = yapilan;
    row.fiyat = total;
    row.borc = total;
    row.tarih = order.tarih.date(); // an order without a date posts a row without one
    row.saat = order.tarih.time();
    const qint64 sirano = AccountStore(db_).insertDebt(order.musid, row);
    LineItemStore items(db_);
    for (const LineItem& line : lines) {
        stock.takeOut(line.adi, line.miktarOrZero());
        items.append(sirano, line);
    }
    keepBalances(order.musid, sirano);
    tx.commit();
    // Set after the commit, so postedRow() never names a row that was rolled back.
    posted_ = sirano;
    return Outcome::Posted;
}

void WorkOrderPosting::keepBalances(qint64 customer, qint64 sirano)
{
    AccountStore store(db_);
    if (!store.balancesTrusted(customer)) return; // the account book walks them when it opens
    // A row that sorts last changes no other balance, so one write will do. An order with an
    // earlier date lands in the middle and shifts the rows after it, which needs the full walk; so
    // does a missing earlier balance.
    if (store.lastByDateAndKey(customer) == sirano) {
        if (const std::optional<Money> before = store.balanceBefore(customer, sirano)) {
            if (const std::optional<AccountRow> row = store.row(sirano)) {
                store.setBalance(sirano, balanceAfter(*before, *row));
                return;
            }
        }
    }
    std::vector<AccountRow> rows = store.rows(customer);
    sortRows(rows, RowOrder::DateKey);
    BalanceWriter writer(db_);
    walkRunningBalance(rows, [&](const AccountRow& row, bool changed) {
        if (changed) writer.write(row.sirano, *row.yuruyenBakiye);
    });
}

} // namespace kv
