#pragma once

#include <QAbstractTableModel>
#include <vector>

namespace kv {

class AccountBook;

// The account book's grid: the book's rows in its order, or sorted by a clicked column.
class AccountRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Sikayet,
        Yapilan,
        Km,
        Fiyat,
        Adet,
        Tarih,
        Saat,
        Borc,
        Tahsilat,
        Bakiye,
        VadeTarihi,
        Aciklama,
        ColumnCount
    };

    // The value a column sorts by, apart from the text it shows.
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit AccountRowsModel(const AccountBook& book, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Shows the book's rows again, in the book's order.
    void reload();
    // Sorts the shown rows by a column, ascending; empty values first.
    void sortByColumn(int column);

    // The key of the row shown at a grid row; 0 outside the rows.
    qint64 siranoAt(int row) const;
    int rowOf(qint64 sirano) const;

private:
    QVariant sortValue(int bookRow, int column) const;
    const AccountBook& book_;
    std::vector<int> shown_; // indexes into the book's rows, in grid order
};

} // namespace kv
