#pragma once

#include <QAbstractTableModel>

namespace kv {

class CustomerSearch;

// The finder's grid over its customer list: "Kodu", "Adı", "Soyadı", "Cep", "Plaka",
// "Şasi No". The list's own order is the grid's order; a title click asks the list to sort.
class CustomerListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Kodu, Adi, Soyadi, Cep, Plaka, SasiNo, ColumnCount };
    // The stored value behind a cell, for sorting.
    static constexpr int SortRole = Qt::UserRole;

    explicit CustomerListModel(const CustomerSearch& list, QObject* parent = nullptr);

    // The column of the data file a grid column shows.
    static QString fieldOf(int column);
    // Reads the list again after a search, a sort or a close.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const CustomerSearch& list_;
    int rows_ = 0;
};

} // namespace kv
