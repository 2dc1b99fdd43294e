#pragma once

#include <QAbstractTableModel>

namespace kv {

class CashBook;

// The cash book's grid: the book's rows in the book's order, text red for money out and
// green otherwise.
class CashRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Tarih, Saat, Tur, Tip, Aciklama, Giren, Cikan, ColumnCount };

    // The value a column sorts by, apart from the text it shows.
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit CashRowsModel(const CashBook& book, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Shows the book's rows again.
    void reload();
    // The key of the row shown at a grid row; 0 outside the rows.
    qint64 kimlikAt(int row) const;
    int rowOf(qint64 kimlik) const;

private:
    const CashBook& book_;
    int shown_ = 0;
};

} // namespace kv
