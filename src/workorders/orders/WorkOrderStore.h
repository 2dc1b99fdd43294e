#pragma once

#include "customers/detail/LineItem.h"
#include "workorders/orders/WorkOrder.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace kv {

namespace db {
class Database;
}

// The statements on tblisemirleri and its lines (tblisemirleridetay). Knows nothing of
// windows; data-layer failures are thrown as db::DbError. Writes of more than one row run
// in their own transaction.
//
// A new order's number is taken by reserving its row when the entry window opens: a row
// without a customer. Such a row never shows in the lists (they join the customer), and a
// reservation left behind by a crash is removed when the next one is taken. Keys are never
// reused, so a number is never given twice.
class WorkOrderStore {
public:
    explicit WorkOrderStore(db::Database& db) : db_(db) { }

    db::Database& database() const { return db_; }

    // The list's fixed statements. The list window keeps their result in memory
    // (WorkOrderIndex) rather than running them at each showing; they stay the reference
    // it is held to.
    // The list, newest first: every order of an existing customer, passive ones too unless
    // hidePassive.
    std::vector<WorkOrder> list(bool hidePassive) const;
    // The orders whose customer's mobile number contains the pattern (taken literally),
    // passive ones included, newest first. An empty pattern lists every customer that has
    // a mobile number.
    std::vector<WorkOrder> byMobile(const QString& pattern) const;
    // One order with its customer columns; nothing when it is gone or has no customer.
    std::optional<WorkOrder> read(qint64 kimlik) const;
    // The orders of the keys, in the keys' order; those gone are left out.
    std::vector<WorkOrder> read(const std::vector<qint64>& keys) const;

    // Reserves the row of a new order and returns its key.
    qint64 reserve();
    // Removes a reservation that was not saved; a saved order is left alone.
    void release(qint64 kimlik);
    // Writes a new order into its reserved row (or a new row when the reservation is gone),
    // numbered after the row that holds it; returns the order's key.
    qint64 saveNew(qint64 reserved, qint64 musid, const WorkOrderInput& input);
    // Writes the header of an existing order; its customer stays. False when it is gone.
    bool update(qint64 kimlik, const WorkOrderInput& input);
    // Deletes an order with its lines.
    void remove(qint64 kimlik);
    // The staff names in use, empty ones left out.
    QStringList staff() const;

    // --- Lines ---------------------------------------------------------------------------
    // The order's lines, in the order they were written; islemKimlik holds the order's key.
    std::vector<LineItem> lines(qint64 emirid) const;
    qint64 appendLine(qint64 emirid, const LineItem& line);
    bool updateLine(qint64 kimlik, const LineItem& line);
    bool removeLine(qint64 kimlik);
    int removeLines(qint64 emirid);
    // Sum of the lines' amounts; zero without lines.
    Money total(qint64 emirid) const;

private:
    std::vector<WorkOrder> select(const QString& where, const QVariantMap& params) const;
    db::Database& db_;
};

// An order's stored date ("yyyy-MM-dd[ HH:mm:ss]") as the windows show it.
QDateTime orderDateTime(const QString& stored);

} // namespace kv
