#pragma once

#include "accountbook/AccountCustomer.h"
#include "collection/ReceiptDetails.h"

#include "report/CompanyInfo.h"
#include "report/Report.h"

namespace kv {

// "Ödeme Dekontu": A5 landscape, the customer and the collection, the company at the foot.
report::Report receiptReport(const ReceiptDetails& details, const AccountCustomer& customer,
                             const report::CompanyInfo& company);

} // namespace kv
