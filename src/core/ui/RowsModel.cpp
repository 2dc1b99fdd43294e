/*
 * Serves report rows to a Qt view as a table of chosen columns. setRows() shares ownership of the
 * data and looks up each column's field index once, and data() then uses these indexes for each
 * cell it is asked for. Without rows the table is empty but keeps its columns and titles.
 */
#include "core/ui/RowsModel.h"

namespace kv {

RowsModel::RowsModel(QList<Column> columns, QObject* parent) : QAbstractTableModel(parent), columns_(std::move(columns))
{ }

void RowsModel::setRows(std::shared_ptr<const report::ReportData> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    // Rebuilt for each data set, as the same field may stand at another index; -1 without rows.
    // data() shows a column with a negative index as blank cells.
    fields_.clear();
    for (const Column& c : columns_) fields_ << (rows_ ? rows_->fieldIndex(c.field) : -1);
    endResetModel();
}

int RowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !rows_ ? 0 : rows_->rowCount();
}

int RowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant RowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !rows_ || index.row() >= rows_->rowCount() || index.column() >= columns_.size()) return {};
    const int field = fields_[index.column()];
    const QVariant value = field < 0 ? QVariant() : rows_->value(index.row(), field);
    switch (role) {
    case Qt::DisplayRole:
        // A null value shows as an empty cell and never reaches the formatter.
        return value.isNull() ? QString() : report::formatValue(value, columns_[index.column()].format);
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole:
        // Only money is set to the right; an empty variant leaves other values to the view's
        // default alignment.
        return report::isMoney(value) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_.size())
        return {};
    return columns_[section].title;
}

} // namespace kv
