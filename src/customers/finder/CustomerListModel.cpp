/*
 * Presents the customers a CustomerSearch holds as a read-only table, without a copy of them. The
 * model keeps just a reference to the list and the row count taken by reload, so the list must
 * outlive the model and reload must follow each change of it. data fetches the line for a cell
 * from the list when the view asks.
 */
#include "customers/finder/CustomerListModel.h"

#include "customers/finder/CustomerSearch.h"

namespace kv {

CustomerListModel::CustomerListModel(const CustomerSearch& list, QObject* parent)
        : QAbstractTableModel(parent), list_(list)
{
    reload();
}

QString CustomerListModel::fieldOf(int column)
{
    switch (column) {
    case Kodu:
        return QStringLiteral("Sirano");
    case Adi:
        return QStringLiteral("Adi");
    case Soyadi:
        return QStringLiteral("Soyadi");
    case Cep:
        return QStringLiteral("Cep");
    case Plaka:
        return QStringLiteral("TcNo");
    case SasiNo:
        return QStringLiteral("SasiNo");
    default:
        return QString();
    }
}

void CustomerListModel::reload()
{
    beginResetModel();
    rows_ = list_.count();
    endResetModel();
}

int CustomerListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int CustomerListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CustomerListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || index.column() >= ColumnCount) return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == Kodu ? QVariant(static_cast<int>(Qt::AlignCenter)) : QVariant();
    if (role != Qt::DisplayRole && role != SortRole) return {};
    // The first cell asked for in a block of customers makes the list read that block from the
    // data file, so this call can run a query during painting. The role checks above keep
    // alignment requests from doing so.
    const CustomerLine& line = list_.line(index.row());
    switch (index.column()) {
    case Kodu:
        // As a number, key 10 sorts after 9; as text it would come before.
        return role == SortRole ? QVariant(line.sirano) : QVariant(QString::number(line.sirano));
    case Adi:
        return line.adi;
    case Soyadi:
        return line.soyadi;
    case Cep:
        return line.cep;
    case Plaka:
        return line.tcNo;
    case SasiNo:
        return line.sasiNo;
    default:
        return {};
    }
}

QVariant CustomerListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const titles[ColumnCount] = {"Kodu", "Adı", "Soyadı", "Cep", "Plaka", "Şasi No"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[section]) : QVariant();
}

} // namespace kv
