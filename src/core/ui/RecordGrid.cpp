#include "core/ui/RecordGrid.h"

#include "core/ui/GridColumns.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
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

void widenToShowColumns(QWidget& window, const QTableView& grid)
{
    const int columns = grid.horizontalHeader()->length();
    // The rows' scroll bar takes its room once the rows pass the height.
    const int missing = columns - grid.viewport()->width() +
                        (grid.verticalScrollBar()->isVisible() ? 0 : grid.verticalScrollBar()->sizeHint().width());
    if (missing <= 0) return;
    int width = window.width() + missing;
    if (const QScreen* screen = window.screen()) {
        // The window manager's frame stands around the window, on the screen too.
        const int frame = window.frameGeometry().width() - window.width();
        width = qMin(width, screen->availableGeometry().width() - qMax(frame, 0));
    }
    if (width > window.width()) window.resize(width, window.height());
}

} // namespace kv
