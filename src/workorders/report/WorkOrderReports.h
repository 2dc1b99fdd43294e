#pragma once

#include "base/report/CompanyInfo.h"
#include "base/report/ReportData.h"
#include "core/report/Report.h"
#include "customers/detail/LineItem.h"
#include "customers/records/CustomerRecord.h"
#include "customers/report/DetailReport.h"
#include "workorders/orders/WorkOrder.h"

#include <memory>
#include <vector>

namespace kv {

// What the work order form prints besides its lines.
struct WorkOrderPrintout {
    WorkOrder order;
    CustomerRecord customer;
    TaxNote tax;
    QString footerNote; // tblayar.isEmriAltBaslik
    QImage logo;
};

// "İş Emri Formu", A4 portrait: company, customer and vehicle, the request, one band per
// line, the total with the tax note and the workshop's footer text. The blank form (an
// order without lines) keeps the heading and the column titles over an empty area to be
// filled in by hand, without total and page footer.
report::Report workOrderForm(const WorkOrderPrintout& printout, const report::CompanyInfo& company, bool blank);
// The lines as the form reads them: UrunKodu, UrunAdi, Fiyat, Miktar, Tutar, Aciklama.
std::shared_ptr<report::TableData> workOrderFormRows(const std::vector<LineItem>& lines);

// "İş Emri Listesi", A4 landscape: the orders as listed.
report::Report workOrderListReport();
std::shared_ptr<report::TableData> workOrderListRows(const std::vector<WorkOrder>& orders);

} // namespace kv
