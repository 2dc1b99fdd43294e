#pragma once

#include <QAbstractTableModel>
#include <array>

namespace kv {

class ProductList;

// The product grid: the list's rows in its order, prices as money, dates as dd.MM.yyyy.
class ProductsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Barkodu,
        OemNo,
        Adi,
        Adet,
        Birim,
        AlisFiyati,
        SatisFiyati,
        Adres,
        AlisTarihi,
        SonKullanmaTarihi,
        AlinanYer,
        ColumnCount
    };

    // The stored value a column sorts by, apart from the text it shows.
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit ProductsModel(const ProductList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The list was read or ordered again.
    void reload();

    // The field a column shows ("Adi"), for ordering the list by it.
    static QString fieldName(int column);

private:
    const ProductList& list_;
    std::array<int, ColumnCount> fieldIndex_ {};
    int rows_ = 0;
};

} // namespace kv
