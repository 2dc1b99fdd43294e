#pragma once

#include "base/format/Money.h"
#include "base/report/CompanyInfo.h"
#include "base/report/ReportData.h"
#include "core/report/Report.h"

#include <memory>
#include <optional>

namespace kv {

namespace db {
class Database;
class Dataset;
} // namespace db

// Which customers the debtor list covers: every customer or one group; by default only
// those whose balance is above zero. Customers without account rows are never listed.
struct DebtorChoice {
    std::optional<QString> group;
    bool includeNonDebtors = false;
};

// One line per customer (Sirano, Adi, Soyadi, Cep, TcNo, ToplamTahsilat, ToplamBorc,
// Bakiye), by name.
std::shared_ptr<const report::ReportData> debtorRows(db::Database& db, const DebtorChoice& choice);
// The same columns from a caller's own statement, in its order.
std::shared_ptr<report::TableData> debtorRows(const db::Dataset& rows);

struct DebtorTotals {
    Money borc;
    Money tahsilat;
    Money bakiye;
};
DebtorTotals debtorTotals(const report::ReportData& rows);

// "Kriter : Tüm Kişiler" or "Kriter : " and the group.
QString debtorCriterion(const std::optional<QString>& group);

// "Borçlu Listesi": A4 portrait, 5 mm margins, the heading with the count and totals on
// every page, one line per customer, the criterion and sums, the company footer.
report::Report debtorListReport(const report::CompanyInfo& company, const QString& criterion,
                                const DebtorTotals& totals);

} // namespace kv
