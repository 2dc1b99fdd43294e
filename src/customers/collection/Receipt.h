#pragma once

#include "accountbook/AccountCustomer.h"

#include "report/CompanyInfo.h"
#include "report/Report.h"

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

// "Ödeme Dekontu": A5 landscape, the customer and the collection, the company at the foot.
report::Report receiptReport(const ReceiptDetails& details, const AccountCustomer& customer,
                             const report::CompanyInfo& company);

} // namespace kv
