#pragma once

#include "base/format/Money.h"

namespace kv {

namespace db {
class Database;
}
class AccountBook;
class MessageService;

// Keeps a debt row's amount in step with its line items when the line-item window closes.
class ItemsDebt {
public:
    enum class Answer {
        Close, // nothing to ask, or "Hayır": the row keeps its amount
        SetDebtAndClose, // "Evet": the row takes the items' total
        Stay, // "İptal": the window stays open
    };
    struct Decision {
        Answer answer = Answer::Close;
        Money total;
    };

    ItemsDebt(db::Database& db, MessageService& messages, AccountBook& book) : db_(db), messages_(messages), book_(book)
    { }

    // Asks once when the row has items and their total differs from its debt.
    Decision ask(qint64 sirano);
    // The row's price and debt become the total, and the customer's running balances are
    // walked again in date-and-key order, all in one transaction; then the totals refresh.
    void setDebt(qint64 sirano, Money total);

private:
    db::Database& db_;
    MessageService& messages_;
    AccountBook& book_;
};

} // namespace kv
