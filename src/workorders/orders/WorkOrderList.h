#pragma once

#include "orders/WorkOrder.h"

#include <vector>

namespace kv {

class WorkOrderStore;

// The rows of the work order list and its searches. The list is read with one of the
// fixed statements (passive orders hidden or not) or by the customer's mobile number; the
// other six boxes filter the rows already read, and only the box changed last filters.
// The filter stays when the rows are read again.
class WorkOrderList {
public:
    enum class Field { None, Adi, Soyadi, TcNo, EmirNo, Km, Sikayet };

    explicit WorkOrderList(WorkOrderStore& store) : store_(store) {}

    // The fixed statement: passive orders left out when hidePassive.
    void load(bool hidePassive);
    // The mobile box: the typed digits as the stored form of a partly typed number; an
    // empty box lists every order, passive ones too.
    void searchMobile(const QString& typed);
    // Runs the statement last used again.
    void reload();
    // One of the six boxes: rows whose field contains the text; empty text shows all.
    void filter(Field field, const QString& text);

    int count() const { return static_cast<int>(shown_.size()); }
    const WorkOrder& at(int row) const { return rows_[static_cast<size_t>(shown_[static_cast<size_t>(row)])]; }
    // The rows as shown, in their order.
    std::vector<WorkOrder> shown() const;
    // The shown row of an order, -1 when it is not shown.
    int rowOf(qint64 kimlik) const;

private:
    void applyFilter();

    WorkOrderStore& store_;
    bool mobile_ = false;
    bool hidePassive_ = true;
    QString typedMobile_;
    Field field_ = Field::None;
    QString text_;
    std::vector<WorkOrder> rows_;
    std::vector<int> shown_;
};

} // namespace kv
