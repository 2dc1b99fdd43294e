/*
 * Declares the table model that holds the customers offered for a report and hands the chosen one
 * back by row number.
 */
#pragma once

#include "reports/report/TransactionReports.h"

#include <QAbstractTableModel>
#include <vector>

namespace kv {

// The customer grid of the customer report: "Adı", "Soyadı", "Cep".
class ReportCustomersModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The values are the column positions, and ColumnCount must stay last so that it equals their
    // number, 3.
    enum Column { Adi, Soyadi, Cep, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setCustomers(std::vector<ReportCustomer> customers);
    // The pointer leads into the stored list and is valid only until the next setCustomers; it is
    // null for a row out of range.
    const ReportCustomer* customerAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<ReportCustomer> customers_;
};

} // namespace kv
