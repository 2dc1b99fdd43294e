/*
 * Serves the supplier search's current list to a Qt view as four text columns, without copying the
 * lines. The model keeps only the row count, taken in reload, and reads each cell from the search
 * when the view asks. So reload has to follow every change of the list, or the view goes on with
 * the old count.
 */
#include "suppliers/finder/SupplierListModel.h"

#include "suppliers/finder/SupplierSearch.h"

#include <QFont>

namespace kv {

SupplierListModel::SupplierListModel(const SupplierSearch& list, QObject* parent)
        : QAbstractTableModel(parent), list_(list)
{
    reload();
}

void SupplierListModel::reload()
{
    beginResetModel();
    // The count changes between begin and end of the reset, as Qt requires, so that views drop
    // their old indexes.
    rows_ = list_.count();
    endResetModel();
}

int SupplierListModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : rows_;
}

int SupplierListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SupplierListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || role != Qt::DisplayRole) return {};
    const SupplierLine& line = list_.line(index.row());
    switch (index.column()) {
    case Adi:
        return line.adi;
    case Sektoru:
        return line.sektoru;
    case KisiAdi:
        return line.kisiAdi;
    case KisiSoyadi:
        return line.kisiSoyadi;
    default:
        return {};
    }
}

QVariant SupplierListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignCenter);
    if (role == Qt::FontRole) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role != Qt::DisplayRole) return {};
    static const char* const titles[ColumnCount] = {"Tedarikçi Firma", "Sektörü", "Yetkili Adı", "Yetkili Soyadı"};
    return QString::fromUtf8(titles[section]);
}

} // namespace kv
