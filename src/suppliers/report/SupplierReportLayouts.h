#pragma once

#include "base/report/CompanyInfo.h"
#include "core/report/Report.h"
#include "suppliers/book/SupplierEntry.h"
#include "suppliers/book/SupplierReportData.h"
#include "suppliers/records/SupplierRecord.h"

namespace kv {

// "Hesap Ekstresi" of a supplier: A4 portrait, the framed title on every page, the company,
// totals and supplier's details on the first, one numbered line per entry with its stored
// running balance, and the sums.
report::Report supplierStatementReport(const report::CompanyInfo& company, const SupplierRecord& supplier,
                                       const LedgerTotals& totals);
// "Alacaklı Tedarikçiler": the heading with the window's totals, one line per supplier.
report::Report creditorReport(const report::CompanyInfo& company, const CreditorTotals& totals);
// "Vadeli Borçlar Listesi": debts falling due, with the company's details at each page's foot.
report::Report duesReport(const report::CompanyInfo& company);
// "Tedarikçi Listesi": A4 landscape with the company block and its logo.
report::Report supplierListReport(const report::CompanyInfo& company, const QImage& logo);

} // namespace kv
