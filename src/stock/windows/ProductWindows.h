#pragma once

#include <QDate>
#include <memory>

namespace kv {

class AppContext;
class Tfrmsatissorgusu;
class Tfrmsonkullanma;
class Tfrmurunduzelt;
class Tfrmurunekle;

namespace report {
class PreviewWindow;
}

// The product windows of the run, each created on first use and reused, opened from the
// main window's "Ürün Ekle" and "Ürün Düzelt/Güncelle".
class ProductWindows {
public:
    explicit ProductWindows(AppContext& app);
    ~ProductWindows();

    Tfrmurunekle& addWindow();
    Tfrmurunduzelt& correctionWindow();
    Tfrmsonkullanma& expiryWindow();
    Tfrmsatissorgusu& salesWindow();
    // The product list report's preview ("Tfrmurun_listesi"), created on first use. When a
    // preview of it closes, the expiry-column guard runs again.
    report::PreviewWindow& listPreview();

    // Each first makes sure the products have their expiry column; when that fails the
    // error is shown and the window stays closed.
    void openAdd();
    void openCorrection();
    // "Ürün Listesi": the guard, then every product by name in the preview.
    bool printProductList();
    // "Sorgulu Liste": the guard, then the expiry query window.
    void openExpiryQuery();
    void openSalesQuery();
    // The expiry query's "Raporla": the products expiring in the
    // period in the product list's preview.
    bool showExpiringProducts(const QDate& from, const QDate& to, bool inStockOnly);

private:
    bool expiryColumnReady();
    AppContext& app_;
    std::unique_ptr<Tfrmurunekle> add_;
    std::unique_ptr<Tfrmurunduzelt> correction_;
    std::unique_ptr<Tfrmsonkullanma> expiry_;
    std::unique_ptr<Tfrmsatissorgusu> sales_;
    std::unique_ptr<report::PreviewWindow> listPreview_;
};

} // namespace kv
