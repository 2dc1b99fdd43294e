#pragma once

#include "reports/report/TransactionReports.h"

#include <vector>

namespace kv {

namespace db {
class Database;
}

// The customers the customer report offers: all of them by name, those whose name contains
// a text (by name) or those whose surname contains one (in stored order).
std::vector<ReportCustomer> allReportCustomers(db::Database& db);
std::vector<ReportCustomer> reportCustomersByName(db::Database& db, const QString& adi);
std::vector<ReportCustomer> reportCustomersBySurname(db::Database& db, const QString& soyadi);

} // namespace kv
