/*
 * Shows a list of line items as a flat table and passes cell edits to a writer function before
 * showing them. setItems replaces the whole list, and data gives each field as the view asks for
 * it, with amounts written differently for display and for editing. setData compares the typed
 * text with that editing text, hands a real change to writer_ and puts the item it answers into
 * items_, so the grid shows what was stored, not what was typed. Without a writer every edit is
 * refused.
 */
#include "customers/detail/LineItemsModel.h"

#include "base/format/Numbers.h"

namespace kv {

namespace {

QString moneyText(const std::optional<Money>& m)
{
    return m ? m->format() : QString();
}

// What an amount shows while it is being edited: two decimals unless it has more.
QString moneyEditText(const std::optional<Money>& m)
{
    if (!m) return QString();
    // The remainder by 100 tells whether the last two of four decimals are zero: a raw value of
    // 125000 gives 2 decimals, 125050 gives 4.
    return m->toString(m->raw() % 100 == 0 ? 2 : 4);
}

QString quantityText(const std::optional<double>& q)
{
    return q ? formatNumber(*q, 6) : QString();
}

} // namespace

LineItemsModel::LineItemsModel(QObject* parent) : QAbstractTableModel(parent) { }

void LineItemsModel::setItems(std::vector<LineItem> items)
{
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

const LineItem* LineItemsModel::itemAt(int row) const
{
    // The pointer leads into items_, so it holds only until the items are next replaced.
    return row >= 0 && row < static_cast<int>(items_.size()) ? &items_[static_cast<size_t>(row)] : nullptr;
}

int LineItemsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

int LineItemsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

ItemField LineItemsModel::fieldOf(int column)
{
    switch (column) {
    case Barkodu:
        return ItemField::Barkodu;
    case Adi:
        return ItemField::Adi;
    case Fiyat:
        return ItemField::Fiyat;
    case Miktar:
        return ItemField::Miktar;
    case Tutar:
        return ItemField::Tutar;
    // A column outside the five above, out of range included, ends here too.
    default:
        return ItemField::Aciklama;
    }
}

QVariant LineItemsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    static const QStringList titles {QStringLiteral("Barkodu"), QStringLiteral("Parça Adı/Yapılan"),
                                     QStringLiteral("Fiyat"),   QStringLiteral("Miktar"),
                                     QStringLiteral("Tutar"),   QStringLiteral("Açıklama")};
    return titles.value(section);
}

QVariant LineItemsModel::data(const QModelIndex& index, int role) const
{
    const LineItem* item = index.isValid() ? itemAt(index.row()) : nullptr;
    if (!item) return QVariant();
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        if (column == Fiyat || column == Tutar) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (column == Miktar) return QVariant(Qt::AlignCenter);
        return QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
    const bool editing = role == Qt::EditRole;
    switch (column) {
    case Barkodu:
        return item->barkodu;
    case Adi:
        return item->adi;
    case Fiyat:
        return editing ? moneyEditText(item->fiyat) : moneyText(item->fiyat);
    case Miktar:
        return quantityText(item->miktar);
    case Tutar:
        return editing ? moneyEditText(item->tutar) : moneyText(item->tutar);
    case Aciklama:
        return item->aciklama;
    default:
        return QVariant();
    }
}

Qt::ItemFlags LineItemsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool LineItemsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const LineItem* item = index.isValid() && role == Qt::EditRole ? itemAt(index.row()) : nullptr;
    if (!item || !writer_) return false;
    const QString text = value.toString();
    // data gives the text an editor starts with, so closing an editor untouched writes nothing,
    // even where the display text differs.
    if (text == data(index, Qt::EditRole).toString()) return false; // nothing changed
    // item points into items_ and the row is used again below, so the writer must not replace the
    // model's items while it runs.
    const std::optional<LineItem> stored = writer_(*item, fieldOf(index.column()), text);
    if (!stored) return false;
    items_[static_cast<size_t>(index.row())] = *stored;
    // The whole row is announced because the stored item may differ in other fields than the
    // edited one.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}

} // namespace kv
