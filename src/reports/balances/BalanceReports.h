#pragma once

#include "balances/BalanceRows.h"
#include "report/CompanyInfo.h"
#include "report/Report.h"

namespace kv {

// "Genel Rapor": one page of label : value lines in four sections.
report::Report generalReport(const report::CompanyInfo& company, const GeneralFigures& figures);

struct CreditorTotals {
    Money borc;
    Money tahsilat;
    Money alacak;
};
CreditorTotals creditorTotals(const report::ReportData& rows);
// "Alacaklı Listesi": the heading with the count and totals, one line per customer, sums.
report::Report creditorReport(const report::CompanyInfo& company, const CreditorTotals& totals);

// "Ödeme Sözü Listesi": one line per promise; no sums, no footer.
report::Report promiseListReport(const report::CompanyInfo& company);

} // namespace kv
