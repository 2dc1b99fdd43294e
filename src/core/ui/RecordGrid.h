#pragma once

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace kv {

// The grids of the program's lists: named "DBGrid1", whole rows selected one at a time,
// read-only cells, compact rows, clickable titles, columns fitted to what they show and
// kept as the user sets them (GridColumns).
void setUpRecordGrid(QTableView* grid, QAbstractItemModel* model);

// Widens window so that the grid shows every column whole, as far as the screen allows; it
// never narrows it. For a window's first showing, once its grid holds rows.
void widenToShowColumns(QWidget& window, const QTableView& grid);

} // namespace kv
