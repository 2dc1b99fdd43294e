#pragma once

#include "base/report/CompanyInfo.h"
#include "core/report/Report.h"
#include "reports/balances/BalanceRows.h"

namespace kv {

// "Genel Rapor": one page of label : value lines in four sections.
report::Report generalReport(const report::CompanyInfo& company, const GeneralFigures& figures);

struct CustomerCreditorTotals {
    Money borc;
    Money tahsilat;
    Money alacak;
};
CustomerCreditorTotals customerCreditorTotals(const report::ReportData& rows);
// "Alacaklı Listesi": the heading with the count and totals, one line per customer, sums.
report::Report customerCreditorReport(const report::CompanyInfo& company, const CustomerCreditorTotals& totals);

// "Ödeme Sözü Listesi": one line per promise; no sums, no footer.
report::Report promiseListReport(const report::CompanyInfo& company);

} // namespace kv
