#pragma once

#include "workorders/orders/WorkOrder.h"
#include "workorders/orders/WorkOrderStore.h"

namespace kv {

class MessageService;

// The rules of the work order entry window: a new order takes its number by reserving its
// row when the window opens and gives it back when the window closes unsaved; an existing
// order has its header rewritten. Data-layer failures are thrown as db::DbError.
class WorkOrderEntry {
public:
    WorkOrderEntry(db::Database& db, MessageService& messages);

    // A new order: its number.
    QString startNew();
    // An existing order: its header is rewritten, its customer stays.
    void startEdit(qint64 kimlik);
    bool isNew() const { return editing_ == 0; }
    // The order being written: the reservation of a new one, the edited one's key.
    qint64 order() const { return isNew() ? reserved_ : editing_; }

    // The customer a new order is stored with (from the customer finder).
    void setCustomer(qint64 sirano) { customer_ = sirano; }
    qint64 customer() const { return customer_; }

    // "Kaydet" / "Güncelle": false (after the message) when a box is missing or a new order
    // has no customer; nothing is written then.
    bool save(const WorkOrderInput& input);
    // Closing the window: an unsaved reservation is given back.
    void finish();

    static QString missingText() { return QStringLiteral("Km veya İstek/Şikayet alanı boş geçilemez"); }
    static QString noCustomerText() { return QStringLiteral("İş emri için önce bir müşteri seçmelisiniz."); }

private:
    WorkOrderStore store_;
    MessageService& messages_;
    qint64 reserved_ = 0;
    qint64 editing_ = 0;
    qint64 customer_ = 0;
};

} // namespace kv
