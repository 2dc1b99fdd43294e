/*
 * Declares the table models behind the work order grid and the grid of an order's lines. The first
 * looks into a list owned elsewhere and must be told of changes through refresh(); the second
 * keeps its own copy, replaced through setLines.
 */
#pragma once

#include "customers/detail/LineItem.h"

#include <QAbstractTableModel>
#include <vector>

namespace kv {

class WorkOrderList;

// The work order list's grid over the rows the list shows.
class WorkOrderListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The values are the grid's column numbers, from Adi 0 to Tarih 7, which makes ColumnCount 8;
    // it must stay last.
    enum Column { Adi, Soyadi, Cep, TcNo, EmirNo, Km, Sikayet, Tarih, ColumnCount };

    explicit WorkOrderListModel(const WorkOrderList& list, QObject* parent = nullptr);
    // The list's rows changed.
    void refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Held by reference, so the list has to outlive the model.
    const WorkOrderList& list_;
};

// The order's lines, read only.
class WorkOrderLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { UrunKodu, UrunAdi, Fiyat, Miktar, Tutar, Aciklama, ColumnCount };

    explicit WorkOrderLinesModel(QObject* parent = nullptr) : QAbstractTableModel(parent) { }
    void setLines(std::vector<LineItem> lines);
    const std::vector<LineItem>& lines() const { return lines_; }
    // Null for a row out of range; otherwise the pointer is good until the next setLines.
    const LineItem* lineAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<LineItem> lines_;
};

} // namespace kv
