/*
 * Feeds two read-only grids. The work order model keeps no rows of its own: it reads each cell
 * from the WorkOrderList when a view asks, so refresh() has to follow a change of that list. The
 * lines model owns its rows and swaps them as a whole in setLines. Both answer just the display
 * and alignment roles and leave the rest to the view's defaults.
 */
#include "workorders/windows/WorkOrderModels.h"

#include "base/format/Numbers.h"
#include "base/format/RunFormats.h"
#include "workorders/orders/WorkOrderList.h"
#include "workorders/orders/WorkOrderStore.h"

namespace kv {

WorkOrderListModel::WorkOrderListModel(const WorkOrderList& list, QObject* parent)
        : QAbstractTableModel(parent), list_(list)
{ }

// The reset encloses nothing because the list has already changed by then. It makes views ask for
// the row count and cells again, and they lose their selection and current row.
void WorkOrderListModel::refresh()
{
    beginResetModel();
    endResetModel();
}

int WorkOrderListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : list_.count();
}

int WorkOrderListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WorkOrderListModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against the present count, so an index kept from a longer list gives an
    // empty value: with 5 rows, row 5 is refused. An unknown column ends in the default branch
    // below.
    if (!index.isValid() || index.row() >= list_.count()) return QVariant();
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        if (column == Cep || column == TcNo || column == Tarih) return QVariant(Qt::AlignCenter);
        if (column == Km) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    }
    if (role != Qt::DisplayRole) return QVariant();
    // Only the rows in sight are asked for: texts are made here, not when the list is read.
    using F = WorkOrderList::Field;
    const int row = index.row();
    switch (column) {
    case Adi:
        return list_.text(row, F::Adi).toString();
    case Soyadi:
        return list_.text(row, F::Soyadi).toString();
    case Cep:
        return list_.cepAt(row).toString();
    // This column is shown under the title "Plaka", see headerData.
    case TcNo:
        return list_.text(row, F::TcNo).toString();
    case EmirNo:
        return list_.text(row, F::EmirNo).toString();
    case Km:
        return list_.text(row, F::Km).toString();
    case Sikayet:
        return list_.text(row, F::Sikayet).toString();
    case Tarih: {
        // The stored text is parsed to show the day without its time; text that does not parse
        // gives an empty cell.
        const QDateTime tarih = orderDateTime(list_.tarihAt(row).toString());
        return tarih.isValid() ? formatDate(tarih.date()) : QString();
    }
    default:
        return QVariant();
    }
}

QVariant WorkOrderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    // Titles are found by column number, so their order must match the Column enum. value()
    // returns an empty string for a section out of range.
    static const QStringList titles {QStringLiteral("Adı"),           QStringLiteral("Soyadı"),  QStringLiteral("Cep"),
                                     QStringLiteral("Plaka"),         QStringLiteral("Emir No"), QStringLiteral("Km"),
                                     QStringLiteral("Şikayet/İstek"), QStringLiteral("Tarih")};
    return titles.value(section);
}

// The vector is taken by value, so a caller can move its lines in. The swap has to stay between
// the begin and end calls, and it invalidates pointers handed out by lineAt.
void WorkOrderLinesModel::setLines(std::vector<LineItem> lines)
{
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

const LineItem* WorkOrderLinesModel::lineAt(int row) const
{
    if (row < 0 || row >= static_cast<int>(lines_.size())) return nullptr;
    return &lines_[static_cast<size_t>(row)];
}

int WorkOrderLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int WorkOrderLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WorkOrderLinesModel::data(const QModelIndex& index, int role) const
{
    // An invalid index and a row out of range both end as null and share one exit.
    const LineItem* l = index.isValid() ? lineAt(index.row()) : nullptr;
    if (!l) return QVariant();
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return column == Fiyat || column == Miktar || column == Tutar ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                      : QVariant();
    if (role != Qt::DisplayRole) return QVariant();
    // A missing price or amount shows as an empty cell, so it stays distinct from an amount of
    // zero.
    const auto money = [](const std::optional<Money>& m) { return m ? m->format() : QString(); };
    switch (column) {
    case UrunKodu:
        return l->barkodu;
    case UrunAdi:
        return l->adi;
    case Fiyat:
        return money(l->fiyat);
    case Miktar:
        // The same holds for the quantity: none given shows nothing rather than 0.
        return l->miktar ? formatNumber(*l->miktar, 6) : QString();
    case Tutar:
        return money(l->tutar);
    case Aciklama:
        return l->aciklama;
    default:
        return QVariant();
    }
}

QVariant WorkOrderLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    // Same rule as above: the position is the column, so Fiyat, number 2, takes the third title.
    static const QStringList titles {QStringLiteral("Kodu"),  QStringLiteral("Ürün/Hizmet Adı"),
                                     QStringLiteral("Fiyat"), QStringLiteral("Miktar"),
                                     QStringLiteral("Tutar"), QStringLiteral("Açıklama")};
    return titles.value(section);
}

} // namespace kv
