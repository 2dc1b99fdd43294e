/*
 * Serves a list of customers to a table view as three read-only text columns. The whole list is
 * replaced at once, and both the cells and outside callers reach a customer through the same
 * bounds-checked lookup.
 */
#include "reports/windows/ReportCustomersModel.h"

namespace kv {

void ReportCustomersModel::setCustomers(std::vector<ReportCustomer> customers)
{
    // The swap must sit between the reset calls so that views drop their old indexes, including
    // the current row.
    beginResetModel();
    customers_ = std::move(customers);
    endResetModel();
}

const ReportCustomer* ReportCustomersModel::customerAt(int row) const
{
    // Row -1, which an invalid index reports, gives null like a row past the end.
    return row >= 0 && row < rowCount() ? &customers_[static_cast<size_t>(row)] : nullptr;
}

int ReportCustomersModel::rowCount(const QModelIndex& parent) const
{
    // A flat table has no children, so a valid parent counts zero rows.
    return parent.isValid() ? 0 : static_cast<int>(customers_.size());
}

int ReportCustomersModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ReportCustomersModel::data(const QModelIndex& index, int role) const
{
    const ReportCustomer* c = index.isValid() ? customerAt(index.row()) : nullptr;
    if (!c || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    switch (index.column()) {
    case Adi:
        return c->adi;
    case Soyadi:
        return c->soyadi;
    case Cep:
        return c->cep;
    default:
        return {};
    }
}

QVariant ReportCustomersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case Adi:
        return QStringLiteral("Adı");
    case Soyadi:
        return QStringLiteral("Soyadı");
    case Cep:
        return QStringLiteral("Cep");
    default:
        return {};
    }
}

} // namespace kv
