#pragma once

#include "customers/detail/LineItem.h"
#include "workorders/orders/WorkOrderStore.h"

namespace kv {

class MessageService;

// The rules of the work order's lines. Lines never touch stock: that happens only when the
// order is posted. Refusals and questions go through the message service; data-layer
// failures are thrown as db::DbError.
class WorkOrderLines {
public:
    // How an add or update ended; the refusals name the box to mend.
    enum class Result { Written, QuantityMissing, NameMissing, QuantityInvalid, PriceInvalid, AmountInvalid, Gone };

    WorkOrderLines(db::Database& db, MessageService& messages);

    const WorkOrderStore& store() const { return store_; }

    // "Ürün/Hizmet Ekle": a new line of the order; kimlik not 0: "Güncelle" of that line.
    Result save(qint64 emirid, qint64 kimlik, const LineItemInput& input);
    // "Kaydı Sil": asks, true when deleted.
    bool remove(qint64 kimlik);
    // "Tümünü Sil": two questions, a notice and the typed answer; true when deleted.
    bool removeAll(qint64 emirid);

private:
    WorkOrderStore store_;
    MessageService& messages_;
};

} // namespace kv
