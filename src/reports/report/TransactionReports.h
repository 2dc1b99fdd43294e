#pragma once

#include "base/report/CompanyInfo.h"
#include "core/report/Report.h"
#include "reports/transactions/TransactionRows.h"

namespace kv {

// The customer named in the heading of the customer report.
struct ReportCustomer {
    qint64 sirano = 0;
    QString adi;
    QString soyadi;
    QString cep;
};

// "Günlük Rapor": today's account rows of every customer with the customer's name, the
// count and totals in the heading, sums at the end; no page footer.
report::Report dailyReport(const QString& companyName, const MovementTotals& totals, int rowCount);
// "İşlem Bazında Rapor": the rows of a date range, the range in the heading.
report::Report rangeReport(const report::CompanyInfo& company, const MovementTotals& totals, const QString& range);
// "Müşteri Raporu": one customer's rows with the customer in the heading.
report::Report customerReport(const report::CompanyInfo& company, const ReportCustomer& customer,
                              const MovementTotals& totals);

// "01.11.2026---16.12.2026"
QString rangeText(const DateRange& range);

} // namespace kv
