#pragma once

#include "stock/products/ProductList.h"
#include "stock/products/ProductSaving.h"

#include <QDialog>

namespace kv {

class AppContext;
class ProductBoxes;
class ProductGrid;
class StatusClock;

// "Ürün Ekle": products entered one after another. The boxes keep what they hold between
// showings; the grid shows every product by name.
class Tfrmurunekle : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmurunekle(AppContext& app, QWidget* parent = nullptr);
    ~Tfrmurunekle() override;

    // "Kaydet" and F5.
    void save();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    AppContext& app_;
    ProductList list_;
    ProductSaving saving_;
    ProductBoxes* boxes_;
    ProductGrid* grid_;
    bool widened_ = false;
    StatusClock* clock_;
};

} // namespace kv
