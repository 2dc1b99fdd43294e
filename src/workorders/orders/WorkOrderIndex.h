#pragma once

#include "base/db/ReadBehind.h"
#include "base/db/RowWatch.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>
#include <vector>

namespace kv {

namespace db {
class Database;
}

// What the work order list shows and filters of every order and every customer, in memory
// and in the list's order (newest first: Tarih, then key, both descending; an order without
// a date last), so that opening the list or typing into one of its boxes never reads the
// whole table again.
//
// It follows every write to the orders and the customers on its connection, whoever makes
// it: the rows written since the last refresh are read again. A write from another
// connection makes the next refresh read everything again.
// The program fills it behind the window at the start (fillBehind), on a connection of its
// own; a refresh before that fill has ended waits for it, then reads what was written since
// the fill began.
class WorkOrderIndex {
public:
    // One index per connection, shared by every list open on it.
    static std::shared_ptr<WorkOrderIndex> of(db::Database& db);
    ~WorkOrderIndex();
    WorkOrderIndex(const WorkOrderIndex&) = delete;
    WorkOrderIndex& operator=(const WorkOrderIndex&) = delete;

    enum OrderField { Tarih, EmirNo, Km, Sikayet, OrderFieldCount };
    enum CustomerField { Adi, Soyadi, Cep, TcNo, CustomerFieldCount };

    struct Customer {
        qint64 sirano = 0;
        bool exists = false; // false: orders name a customer the file does not have
        QString text; // the fields one after another
        std::array<int, CustomerFieldCount> end {};
        QStringView field(CustomerField f) const;
    };
    struct Order {
        qint64 kimlik = 0;
        int customer = -1; // its customer's place in customers(); -1 without a customer key
        bool active = false; // "Pasif = 0"
        bool dated = false; // Tarih is not null
        qint64 dateKey = -1; // Tarih in the usual stored form as one number; -1 otherwise
        QString text; // the fields one after another
        std::array<int, OrderFieldCount> end {};
        QStringView field(OrderField f) const;
    };

    // Reads what was written since the last call (everything, the first time). Places in
    // orders() handed out before are not valid after it.
    void refresh();
    const std::vector<Order>& orders() const { return books_.orders; }
    const std::vector<Customer>& customers() const { return books_.customers; }
    // The customer an order belongs to; null when it has no customer in the file.
    const Customer* customerOf(const Order& o) const
    {
        if (o.customer < 0) return nullptr;
        const Customer& c = books_.customers[static_cast<size_t>(o.customer)];
        return c.exists ? &c : nullptr;
    }
    // The place of a customer key in customers(); -1 when no order or customer has it.
    int customerPlace(qint64 sirano) const { return books_.placeOf(sirano); }

    // Reads every order and customer on a connection `open` makes, on a thread of its own;
    // nothing when the index is filled or being filled already. A fill that fails leaves
    // the first refresh to read for itself.
    void fillBehind(db::Opener open, db::Blocks blocks = {});
    // True while a fill behind the window has not been taken up by a refresh.
    bool filling() const { return behind_.pending(); }
    // True when no fill runs behind the window (its result may wait for the next refresh).
    bool fillEnded() const { return behind_.ended(); }

private:
    explicit WorkOrderIndex(db::Database& db);

    // What is kept: the orders in the list's order and the customers they name.
    struct Books {
        std::vector<Order> orders;
        std::vector<Customer> customers;
        // Customer keys to places: a plain table up to the largest key the file had when it
        // was read (keys count up from 1), a hash for the rest.
        std::vector<int> denseOf;
        QHash<qint64, int> placeOfKey;

        int placeOf(qint64 sirano) const
        {
            if (sirano >= 0 && sirano < static_cast<qint64>(denseOf.size()))
                return denseOf[static_cast<size_t>(sirano)];
            return placeOfKey.value(sirano, -1);
        }
        int placeFor(qint64 sirano);
    };

    static bool before(const Order& a, const Order& b);
    static Books readAll(db::Database& db, const db::Blocks* blocks, const std::atomic<bool>* stop);
    void reloadAll();
    void rereadCustomers(const std::vector<qint64>& keys);
    void rereadOrders(const std::vector<qint64>& keys);

    db::Database& db_;
    db::RowWatch orderWatch_;
    db::RowWatch customerWatch_;
    bool loaded_ = false;
    Books books_;
    // Declared last: destroyed first, so a fill still running stops before the rest goes.
    db::ReadBehind<Books> behind_;
};

} // namespace kv
