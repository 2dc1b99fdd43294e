#pragma once

#include "base/report/CompanyInfo.h"
#include "base/report/ReportData.h"
#include "cash/book/CashMovement.h"
#include "core/report/Report.h"

#include <memory>
#include <vector>

namespace kv::db {
class Database;
}

namespace kv {

struct CashFilter;

// What the totals dialog hands to the printed cash list, printed as it stands.
struct CashListHeading {
    QString dateRange;
    QString toplamGiren;
    QString toplamCikan;
    QString kalanMiktar;
};

// "16.12.2026 --- 31.12.2026": the cash book's first and last date.
QString cashDateRange(const CashFilter& filter);

// The printed cash list: A4 portrait, "Kasa Raporu" on every page, the heading with the
// handed-over texts on the first, one line per movement, the sums of the rows and the
// company footer.
report::Report cashListReport(const CashListHeading& heading, const report::CompanyInfo& company);

// The movements as the list prints them: Tarih, Saat, Tur, Tip, Aciklama, Giren, Cikan.
std::shared_ptr<report::TableData> cashListData(const std::vector<CashMovement>& rows);

} // namespace kv
