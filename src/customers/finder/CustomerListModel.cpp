#include "finder/CustomerListModel.h"

#include "db/Dataset.h"

namespace kv {

CustomerListModel::CustomerListModel(const db::Dataset& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list)
{
    reload();
}

QString CustomerListModel::fieldOf(int column)
{
    switch (column) {
    case Kodu: return QStringLiteral("Sirano");
    case Adi: return QStringLiteral("Adi");
    case Soyadi: return QStringLiteral("Soyadi");
    case Cep: return QStringLiteral("Cep");
    case Plaka: return QStringLiteral("TcNo");
    case SasiNo: return QStringLiteral("SasiNo");
    default: return QString();
    }
}

void CustomerListModel::reload()
{
    beginResetModel();
    rows_ = list_.isActive() ? list_.recordCount() : 0;
    for (int c = 0; c < ColumnCount; ++c) fields_[c] = list_.fieldIndex(fieldOf(c));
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
    const QVariant value = list_.valueAt(index.row(), fields_[index.column()]);
    switch (role) {
    case Qt::DisplayRole:
        return value.isNull() ? QString() : value.toString();
    case SortRole:
        return value;
    case Qt::TextAlignmentRole:
        if (index.column() == Kodu) return static_cast<int>(Qt::AlignCenter);
        return {};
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
