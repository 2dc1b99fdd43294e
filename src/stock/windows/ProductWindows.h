#pragma once

#include <memory>

namespace kv {

class AppContext;
class Tfrmurunduzelt;
class Tfrmurunekle;

// The product windows of the run, each created on first use and reused, opened from the
// main window's "Ürün Ekle" and "Ürün Düzelt/Güncelle".
class ProductWindows {
public:
    explicit ProductWindows(AppContext& app);
    ~ProductWindows();

    Tfrmurunekle& addWindow();
    Tfrmurunduzelt& correctionWindow();

    // Each first makes sure the products have their expiry column; when that fails the
    // error is shown and the window stays closed.
    void openAdd();
    void openCorrection();

private:
    bool expiryColumnReady();
    AppContext& app_;
    std::unique_ptr<Tfrmurunekle> add_;
    std::unique_ptr<Tfrmurunduzelt> correction_;
};

} // namespace kv
