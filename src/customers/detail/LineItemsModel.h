#pragma once

#include "customers/detail/LineItem.h"

#include <QAbstractTableModel>
#include <functional>
#include <vector>

namespace kv {

// The line-item grid. Cells are edited in place: an edit goes to the writer, which stores
// it and answers the item as stored (nothing when it was refused).
class LineItemsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Barkodu, Adi, Fiyat, Miktar, Tutar, Aciklama, ColumnCount };

    using Writer = std::function<std::optional<LineItem>(const LineItem& item, ItemField field, const QString& text)>;

    explicit LineItemsModel(QObject* parent = nullptr);

    void setWriter(Writer writer) { writer_ = std::move(writer); }
    void setItems(std::vector<LineItem> items);
    void clear() { setItems({}); }
    const std::vector<LineItem>& items() const { return items_; }
    // The item at a grid row; nothing outside the rows.
    const LineItem* itemAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    static ItemField fieldOf(int column);

private:
    std::vector<LineItem> items_;
    Writer writer_;
};

} // namespace kv
