#pragma once

#include "base/report/CompanyInfo.h"
#include "base/report/ReportData.h"
#include "core/report/Report.h"
#include "customers/accountbook/AccountBook.h"
#include "customers/detail/LineItem.h"

#include <memory>
#include <vector>

namespace kv {

// The tax note under the items: the tick, the rate and whether prices include the tax.
struct TaxNote {
    bool ticked = false;
    int percent = 18;
    bool included = true;
};

// "Fiyatlarımıza % 18 KDV dahildir." / "Fiyatlarımızda % 18 KDV hariçtir."; empty unticked.
QString taxNoteText(const TaxNote& note);

// The first lines of the account book's printouts: "Firma Adı", "Rapor Tarihi", "İşlem
// Sayısı" at the left, the account's three totals at the right. Returns the bottom.
double addAccountTotals(report::Band& band, const AccountTotals& totals, const report::CompanyInfo& company,
                        double width, double y);

// What the printed line items show besides the items themselves: the account row, its
// customer, the account book's totals, the tax note and the blank space above and below.
struct DetailPrintout {
    AccountCustomer customer;
    AccountRow row;
    AccountTotals totals;
    TaxNote tax;
    double topMargin = 10;
    double bottomMargin = 10;
};

// "İşlem Detayı": A4 portrait, margins left 10 mm, right 5 mm, top and bottom as given;
// the heading with the company, the customer and the account row on the first page, one
// line per item, the total with the tax note and the company footer.
report::Report detailReport(const DetailPrintout& printout, const report::CompanyInfo& company);
// The items as the report reads them: Adi, Fiyat, Miktar, Tutar, Aciklama.
std::shared_ptr<report::TableData> detailReportRows(const std::vector<LineItem>& items);

} // namespace kv
