#pragma once

#include "base/report/CompanyInfo.h"
#include "core/report/Report.h"
#include "customers/accountbook/AccountBook.h"
#include "customers/report/DetailReport.h"

namespace kv {

// What the statement prints besides its rows: the account book's customer and totals (of
// the whole account, whatever rows are listed), the tax note and, for the portrait layout,
// the blank space above and below.
struct StatementPrintout {
    AccountCustomer customer;
    AccountTotals totals;
    TaxNote tax;
    bool landscape = false; // with the customer's request column
    double topMargin = 10;
    double bottomMargin = 10;
};

// "Hesap Ekstresi": the portrait statement (margins from the settings, the company footer
// with the IBAN) or the landscape one with the request column and no footer.
report::Report statementReport(const StatementPrintout& printout, const report::CompanyInfo& company);

} // namespace kv
