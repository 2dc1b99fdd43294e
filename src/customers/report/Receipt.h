#pragma once

#include "customers/accountbook/AccountCustomer.h"
#include "customers/collection/ReceiptDetails.h"

#include "base/report/CompanyInfo.h"
#include "core/report/Report.h"

namespace kv {

// "Ödeme Dekontu": A5 landscape, the customer and the collection, the company at the foot.
report::Report receiptReport(const ReceiptDetails& details, const AccountCustomer& customer,
                             const report::CompanyInfo& company);

} // namespace kv
