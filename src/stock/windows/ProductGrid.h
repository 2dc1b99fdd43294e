#pragma once

#include <QTableView>

class QMenu;

namespace kv {

class ClipboardService;
class ProductList;
class ProductsModel;

// The product grid of both product windows: whole rows, read only, and a right-click
// menu whose "Barkodu Kopyala" puts the selected product's barcode on the clipboard.
class ProductGrid : public QTableView {
    Q_OBJECT
public:
    ProductGrid(ProductList& list, ClipboardService& clipboard, QWidget* parent = nullptr);

    // Shows the list as it now is and selects a row, kept within the list.
    void reload(int selectRow = 0);
    // The list position of the selected row; -1 when the list is empty.
    int currentPosition() const;
    QMenu* menu() const { return menu_; }
    ProductsModel* productsModel() const { return model_; }

    void copyBarcode();

signals:
    // The selected row changed, or the list was shown again.
    void currentChanged(int position);

private:
    ProductList& list_;
    ClipboardService& clipboard_;
    ProductsModel* model_;
    QMenu* menu_;
};

} // namespace kv
