/*
 * Creates the product windows on demand, keeps them for reuse and opens them through the
 * platform's modal service. The add, correction and expiry openers and the full list print go
 * ahead only when expiryColumnReady() succeeds; the sales query opens without that check. Both
 * printed lists share one preview window, filled with different rows and then maximized.
 */
#include "stock/windows/ProductWindows.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "base/schema/Schema.h"
#include "core/report/PreviewWindow.h"
#include "stock/report/ProductListReport.h"
#include "stock/windows/Tfrmsatissorgusu.h"
#include "stock/windows/Tfrmsonkullanma.h"
#include "stock/windows/Tfrmurunduzelt.h"
#include "stock/windows/Tfrmurunekle.h"

namespace kv {

ProductWindows::ProductWindows(AppContext& app) : app_(app) { }

// Defined here, where the window types are complete, because unique_ptr needs that to delete them.
ProductWindows::~ProductWindows() = default;

Tfrmurunekle& ProductWindows::addWindow()
{
    if (!add_) add_ = std::make_unique<Tfrmurunekle>(app_);
    return *add_;
}

Tfrmurunduzelt& ProductWindows::correctionWindow()
{
    if (!correction_) correction_ = std::make_unique<Tfrmurunduzelt>(app_);
    return *correction_;
}

bool ProductWindows::expiryColumnReady()
{
    // False means the schema step failed, so callers must stop there.
    return guarded(app_.platform().messages, [this] { schema::ensureExpiryColumn(app_.db()); });
}

void ProductWindows::openAdd()
{
    if (expiryColumnReady()) app_.platform().modal.exec(addWindow());
}

void ProductWindows::openCorrection()
{
    if (expiryColumnReady()) app_.platform().modal.exec(correctionWindow());
}

Tfrmsonkullanma& ProductWindows::expiryWindow()
{
    // The expiry window knows nothing of previews: it calls back with its dates and tick, and the
    // bool tells it whether to close. The callback holds this, which owns the window.
    if (!expiry_)
        expiry_ = std::make_unique<Tfrmsonkullanma>(app_, [this](const QDate& from, const QDate& to, bool inStockOnly) {
            return showExpiringProducts(from, to, inStockOnly);
        });
    return *expiry_;
}

Tfrmsatissorgusu& ProductWindows::salesWindow()
{
    if (!sales_) sales_ = std::make_unique<Tfrmsatissorgusu>(app_);
    return *sales_;
}

report::PreviewWindow& ProductWindows::listPreview()
{
    // The connection is made only along with the window; making it on later calls would run the
    // guard several times for one closing.
    if (!listPreview_) {
        report::previewIn(listPreview_, app_.platform(), QStringLiteral("Tfrmurun_listesi"));
        QObject::connect(listPreview_.get(), &report::PreviewWindow::closed, listPreview_.get(),
                         [this] { expiryColumnReady(); });
    }
    return *listPreview_;
}

bool ProductWindows::printProductList()
{
    if (!expiryColumnReady()) return false;
    // Reading the rows and filling the preview share one guard, so a failed read never reaches
    // showMaximized() and the result is false.
    return guarded(app_.platform().messages, [this] {
        listPreview().preview(productListReport(), allProductRows(app_.db()));
        listPreview().showMaximized();
    });
}

void ProductWindows::openExpiryQuery()
{
    if (expiryColumnReady()) app_.platform().modal.exec(expiryWindow());
}

void ProductWindows::openSalesQuery()
{
    app_.platform().modal.exec(salesWindow());
}

bool ProductWindows::showExpiringProducts(const QDate& from, const QDate& to, bool inStockOnly)
{
    return guarded(app_.platform().messages, [&] {
        listPreview().preview(productListReport(), expiringProductRows(app_.db(), from, to, inStockOnly));
        listPreview().showMaximized();
    });
}

} // namespace kv
