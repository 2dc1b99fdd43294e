/*
 * Ties a table view to the product list its window owns: row numbers here are positions in list_,
 * so one number serves the view, the signal and list_.at(). A window changes its list first and
 * then calls reload(), which resets the model, picks a row and so tells listeners through
 * currentChanged which product to show.
 */
#include "stock/windows/ProductGrid.h"

#include "base/platform/Services.h"
#include "core/ui/RecordGrid.h"
#include "stock/products/ProductList.h"
#include "stock/products/ProductsModel.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

namespace kv {

ProductGrid::ProductGrid(ProductList& list, ClipboardService& clipboard, QWidget* parent)
        : QTableView(parent), list_(list), clipboard_(clipboard), model_(new ProductsModel(list, this))
{
    setUpRecordGrid(this, model_);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);

    menu_ = new QMenu(this);
    auto* copy = menu_->addAction(QStringLiteral("Barkodu Kopyala"));
    copy->setObjectName(QStringLiteral("mn_barkodukopyala"));
    connect(copy, &QAction::triggered, this, &ProductGrid::copyBarcode);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(viewport()->mapToGlobal(at)); });

    // A view gets a new selection model with its model, so this has to stay after
    // setUpRecordGrid().
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit currentChanged(current.isValid() ? current.row() : -1); });
}

void ProductGrid::reload(int selectRow)
{
    model_->reload();
    const int rows = model_->rowCount();
    if (rows == 0) {
        // With no row to select, the view would signal nothing, so listeners are told here.
        emit currentChanged(-1);
        return;
    }
    // With 5 rows, 9 becomes 4 and -1 becomes 0.
    const int row = qBound(0, selectRow, rows - 1);
    const QModelIndex index = model_->index(row, 0);
    // The reset cleared the current row, so this always signals the change.
    setCurrentIndex(index);
    scrollTo(index);
}

int ProductGrid::currentPosition() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ProductGrid::copyBarcode()
{
    const std::optional<Product> p = list_.at(currentPosition());
    if (p) clipboard_.setText(p->barkodu);
}

} // namespace kv
