#pragma once

#include <QAbstractTableModel>

namespace kv {

class SupplierSearch;

// The finder's grid: "Tedarikçi Firma", "Sektörü", "Yetkili Adı", "Yetkili Soyadı", titles
// centred and bold, in the list's own order.
class SupplierListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Adi, Sektoru, KisiAdi, KisiSoyadi, ColumnCount };

    explicit SupplierListModel(const SupplierSearch& list, QObject* parent = nullptr);
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const SupplierSearch& list_;
    int rows_ = 0;
};

} // namespace kv
