#pragma once

#include "base/report/ReportData.h"
#include "base/report/Value.h"

#include <QAbstractTableModel>
#include <memory>

namespace kv {

// A read-only grid over report rows: the columns chosen by field name, each with its title
// and the format its values show in (the raw value stays the edit role, for sorting and
// spreadsheets).
class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        report::Format format = report::Format::Auto;
    };

    explicit RowsModel(QList<Column> columns, QObject* parent = nullptr);

    void setRows(std::shared_ptr<const report::ReportData> rows);
    const report::ReportData* rows() const { return rows_.get(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Column> columns_;
    QList<int> fields_;
    std::shared_ptr<const report::ReportData> rows_;
};

} // namespace kv
