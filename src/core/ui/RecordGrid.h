#pragma once

class QAbstractItemModel;
class QTableView;

namespace kv {

// The grids of the program's lists: named "DBGrid1", whole rows selected one at a time,
// read-only cells, compact rows, clickable titles, columns fitted to what they show and
// kept as the user sets them (GridColumns).
void setUpRecordGrid(QTableView* grid, QAbstractItemModel* model);

} // namespace kv
