#pragma once

#include <QString>

namespace kv {

// What the collection window hands to the receipt, already as the user sees it: the
// description, the date and time, the amount in the currency format and the customer's
// balance after the collection.
struct ReceiptDetails {
    QString aciklama;
    QString tarih;
    QString saat;
    QString tahsilat;
    QString bakiye;
    bool operator==(const ReceiptDetails&) const = default;
};

} // namespace kv
