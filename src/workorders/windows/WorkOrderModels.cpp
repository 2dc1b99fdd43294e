#include "windows/WorkOrderModels.h"

#include "format/Numbers.h"
#include "format/RunFormats.h"
#include "orders/WorkOrderList.h"

namespace kv {

WorkOrderListModel::WorkOrderListModel(const WorkOrderList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list)
{
}

void WorkOrderListModel::refresh()
{
    beginResetModel();
    endResetModel();
}

int WorkOrderListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : list_.count();
}

int WorkOrderListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WorkOrderListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= list_.count()) return QVariant();
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        if (column == Cep || column == TcNo || column == Tarih) return QVariant(Qt::AlignCenter);
        if (column == Km) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    }
    if (role != Qt::DisplayRole) return QVariant();
    const WorkOrder& o = list_.at(index.row());
    switch (column) {
    case Adi: return o.adi;
    case Soyadi: return o.soyadi;
    case Cep: return o.cep;
    case TcNo: return o.tcNo;
    case EmirNo: return o.emirNo;
    case Km: return o.km;
    case Sikayet: return o.sikayet;
    case Tarih: return o.tarih.isValid() ? formatDate(o.tarih.date()) : QString();
    default: return QVariant();
    }
}

QVariant WorkOrderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    static const QStringList titles{QStringLiteral("Adı"),  QStringLiteral("Soyadı"),  QStringLiteral("Cep"),
                                    QStringLiteral("Plaka"), QStringLiteral("Emir No"), QStringLiteral("Km"),
                                    QStringLiteral("Şikayet/İstek"), QStringLiteral("Tarih")};
    return titles.value(section);
}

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
    const LineItem* l = index.isValid() ? lineAt(index.row()) : nullptr;
    if (!l) return QVariant();
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return column == Fiyat || column == Miktar || column == Tutar ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                      : QVariant();
    if (role != Qt::DisplayRole) return QVariant();
    const auto money = [](const std::optional<Money>& m) { return m ? m->format() : QString(); };
    switch (column) {
    case UrunKodu: return l->barkodu;
    case UrunAdi: return l->adi;
    case Fiyat: return money(l->fiyat);
    case Miktar: return l->miktar ? formatNumber(*l->miktar, 6) : QString();
    case Tutar: return money(l->tutar);
    case Aciklama: return l->aciklama;
    default: return QVariant();
    }
}

QVariant WorkOrderLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    static const QStringList titles{QStringLiteral("Kodu"),   QStringLiteral("Ürün/Hizmet Adı"),
                                    QStringLiteral("Fiyat"),  QStringLiteral("Miktar"),
                                    QStringLiteral("Tutar"),  QStringLiteral("Açıklama")};
    return titles.value(section);
}

} // namespace kv
