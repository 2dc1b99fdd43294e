#pragma once

#include "workorders/orders/WorkOrder.h"

namespace kv {

namespace db {
class Database;
}
class MessageService;

// "Hesaba Aktar": the order becomes one debt of its customer ("EN-… NUMARALI İŞ EMRİ")
// with the order's lines as its line items, and the products the lines name go out of
// stock. An order is posted once: the debt's text is the mark.
//
// The whole posting is one transaction: the debt, every line item, every stock change and
// the customer's running balances commit together or not at all. The stock question is
// asked for every line that would leave its product below zero before anything is written,
// so a No leaves the data file as it was and the order can be posted later.
class WorkOrderPosting {
public:
    enum class Outcome { AlreadyPosted, Declined, Posted };

    WorkOrderPosting(db::Database& db, MessageService& messages);

    // The order must be stored with its customer; its date is the debt's date and time.
    // Data-layer failures are thrown as db::DbError after everything was rolled back.
    Outcome post(const WorkOrder& order);
    // The key of the posted debt row, 0 before a posting.
    qint64 postedRow() const { return posted_; }

    static QString markSuffix() { return QStringLiteral(" NUMARALI İŞ EMRİ"); }
    static QString mark(const QString& emirNo) { return emirNo + markSuffix(); }
    // The statement that finds an earlier posting of a mark (prm_yapilan).
    static QString markLookup();
    static QString alreadyText() { return QStringLiteral("Bu iş emri daha önce aktarılmış. Tekrar aktarılamaz"); }
    static QString confirmText()
    {
        return QStringLiteral("İş emri müşterinin hesabına aktarılacak ve ürünlerin stoktan düşme işlemi yapılacak "
                              "onaylıyor musunuz?");
    }
    static QString stockText()
    {
        return QStringLiteral("Listede seçili olan ürünün stok durumu bitmiş durumdadır. Yine de satış yapılsın mı?");
    }

private:
    // The running balances after the new row, in the transaction: the row's own balance
    // when it is the customer's last, else every row walked again.
    void keepBalances(qint64 customer, qint64 sirano);

    db::Database& db_;
    MessageService& messages_;
    qint64 posted_ = 0;
};

} // namespace kv
