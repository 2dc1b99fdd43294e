#pragma once

#include "stock/products/ProductList.h"
#include "stock/products/ProductOrder.h"
#include "stock/products/ProductSaving.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kv {

class AppContext;
class ProductBoxes;
class ProductGrid;
class StatusClock;

// "Ürün Düzelt": finding, changing and deleting products. The boxes show the product
// selected in the grid; changes not saved with "Kaydet" are dropped when another product
// is selected or the list is searched again.
class Tfrmurunduzelt : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmurunduzelt(AppContext& app, QWidget* parent = nullptr);
    ~Tfrmurunduzelt() override;

    // "Kaydet" / F5 and "Sil".
    void save();
    void remove();
    // The grid menu's two orders, stored for the next showing.
    void orderByName();
    void orderByBarcode();
    // A click on a column title: ascending, a second click on the same title descending.
    void orderByColumn(int column);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLineEdit* searchBox(const char* name, const QString& hint, ProductList::Search by);
    void runSearch(ProductList::Search by, const QString& text);
    void storeOrder(const QString& stored);
    void applyOrder(const QString& wanted);
    void forgetTitleOrder();
    void showCurrent(int position);
    // Reads the products again and empties the search boxes; the last one that held text
    // lists them as an emptied box does, otherwise the list keeps its search.
    void emptySearches();
    qint64 currentKimlik();

    AppContext& app_;
    ProductList list_;
    ProductSaving saving_;
    ProductOrder order_;
    ProductBoxes* boxes_;
    ProductGrid* grid_;
    bool widened_ = false;
    StatusClock* clock_;
    QPushButton* saveButton_;
    QPushButton* deleteButton_;
    struct SearchBox {
        QLineEdit* box;
        ProductList::Search by;
    };
    std::vector<SearchBox> searches_;
    int titleColumn_ = -1; // the title last clicked, while its order holds
    bool titleDescending_ = false;
};

} // namespace kv
