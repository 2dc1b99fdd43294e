/*
 * Keeps one entry at a time, either a reserved new order or an existing one being edited, and both
 * starts go through finish() to drop what came before. A save that returns false keeps that state,
 * so it can be tried again.
 */
#include "workorders/orders/WorkOrderEntry.h"

#include "base/platform/MessageService.h"

namespace kv {

WorkOrderEntry::WorkOrderEntry(db::Database& db, MessageService& messages) : store_(db), messages_(messages) { }

QString WorkOrderEntry::startNew()
{
    finish();
    reserved_ = store_.reserve();
    return orderNumber(reserved_);
}

void WorkOrderEntry::startEdit(qint64 kimlik)
{
    finish();
    editing_ = kimlik;
}

bool WorkOrderEntry::save(const WorkOrderInput& input)
{
    const QString warningTitle = QStringLiteral("Uyarı");
    if (input.km.isEmpty() || input.sikayet.isEmpty()) {
        messages_.info(missingText(), warningTitle);
        return false;
    }
    if (!isNew()) {
        store_.update(editing_, input);
        return true;
    }
    if (customer_ == 0) {
        messages_.info(noCustomerText(), warningTitle);
        return false;
    }
    store_.saveNew(reserved_, customer_, input);
    // Cleared only after saveNew returns: finish() then leaves the stored order alone, but still
    // releases the reservation if saveNew threw.
    reserved_ = 0;
    return true;
}

void WorkOrderEntry::finish()
{
    if (reserved_ != 0) store_.release(reserved_);
    reserved_ = 0;
    editing_ = 0;
    customer_ = 0;
}

} // namespace kv
