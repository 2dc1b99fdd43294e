#include "core/ui/RecordGrid.h"

#include "core/ui/GridColumns.h"

#include <QHeaderView>
#include <QTableView>

namespace kv {

void setUpRecordGrid(QTableView* grid, QAbstractItemModel* model)
{
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setSectionsClickable(true);
    GridColumns::attach(grid);
}

} // namespace kv
