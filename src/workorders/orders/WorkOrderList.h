#pragma once

#include "workorders/orders/WorkOrder.h"

#include <QStringView>
#include <memory>
#include <vector>

namespace kv {

class CustomerIndex;
class WorkOrderIndex;
class WorkOrderStore;

// The rows of the work order list and its searches. The list is read with one of the
// fixed statements (passive orders hidden or not) or by the customer's mobile number; the
// other six boxes filter the rows already read, and only the box changed last filters.
// The filter stays when the rows are read again.
//
// The rows come from a WorkOrderIndex kept in step with the data file, so reading the list
// again costs only what was written since; the whole of an order (staff, delivery date) is
// read from the file when a caller asks for it.
class WorkOrderList {
public:
    enum class Field { None, Adi, Soyadi, TcNo, EmirNo, Km, Sikayet };

    explicit WorkOrderList(WorkOrderStore& store);
    ~WorkOrderList();
    WorkOrderList(const WorkOrderList&) = delete;
    WorkOrderList& operator=(const WorkOrderList&) = delete;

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
    qint64 kimlikAt(int row) const;
    // A shown row's texts as the grid shows them: the customer's name, surname, mobile
    // number and plate, the order's number, kilometres, complaint and stored date.
    QStringView text(int row, Field field) const;
    QStringView cepAt(int row) const;
    QStringView tarihAt(int row) const;
    // The whole order of a shown row, read from the file; an empty order when it is gone.
    WorkOrder at(int row) const;
    // The rows as shown, in their order, read from the file.
    std::vector<WorkOrder> shown() const;
    // The shown row of an order, -1 when it is not shown.
    int rowOf(qint64 kimlik) const;

private:
    void applyFilter();
    QStringView fieldText(int place, Field field) const;

    WorkOrderStore& store_;
    std::shared_ptr<WorkOrderIndex> index_; // shared with every list on the connection
    std::shared_ptr<CustomerIndex> customers_; // the mobile search's, shared with the finder
    bool mobile_ = false;
    bool hidePassive_ = true;
    QString typedMobile_;
    Field field_ = Field::None;
    QString text_;
    std::vector<int> rows_; // places in the index's orders, as read
    std::vector<int> shown_; // the same, as filtered
};

} // namespace kv
