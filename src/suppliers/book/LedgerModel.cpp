/*
 * Serves the entries held by a SupplierLedger to a Qt view as read-only rows, without keeping a
 * copy of them. The row count is taken in reload(), while each cell is read from the ledger at the
 * moment the view asks for it. The two must agree, so reload() has to run after the ledger's
 * entries change and before the view reads again.
 */
#include "suppliers/book/LedgerModel.h"

#include "base/format/RunFormats.h"
#include "suppliers/book/SupplierLedger.h"

#include <QColor>

namespace kv {

LedgerModel::LedgerModel(const SupplierLedger& ledger, QObject* parent) : QAbstractTableModel(parent), ledger_(ledger)
{
    reload();
}

void LedgerModel::reload()
{
    // The reset makes attached views drop their old indexes and selection, and the new count must
    // be set before it ends because views ask for rows again at that point.
    beginResetModel();
    rows_ = static_cast<int>(ledger_.entries().size());
    endResetModel();
}

qint64 LedgerModel::kimlikAt(int row) const
{
    // A row outside the list, such as -1 for no current row, gives key 0, which stands for no
    // entry.
    return row < 0 || row >= rows_ ? 0 : ledger_.entries()[static_cast<size_t>(row)].kimlik;
}

int LedgerModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int LedgerModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LedgerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_) return {};
    const SupplierEntry& e = ledger_.entries()[static_cast<size_t>(index.row())];
    const int column = index.column();
    // The colour depends on the entry and not on the column, so a payment's whole row is green;
    // the empty variant leaves the view's own background.
    if (role == Qt::BackgroundRole) return e.paintedAsPayment() ? QVariant(QColor(192, 220, 192)) : QVariant();
    if (role == Qt::TextAlignmentRole) {
        if (column == Tarih || column == Saat || column == VadeTarihi) return static_cast<int>(Qt::AlignCenter);
        if (column == Borc || column == Odeme || column == Bakiye)
            return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if (role != Qt::DisplayRole) return {};
    switch (column) {
    case FaturaNo:
        return e.faturaNo;
    case Aciklama:
        return e.aciklama;
    case Tarih:
        return formatDate(dateFromDb(e.tarih));
    case Saat:
        return e.saat;
    case Borc:
        return e.borc.format();
    case Odeme:
        return e.odeme.format();
    case Bakiye:
        // A balance that is not stored shows as a blank cell, which keeps it apart from a balance
        // of zero.
        return e.yuruyenBakiye ? e.yuruyenBakiye->format() : QString();
    case VadeTarihi:
        return e.odemeSozuTarihi.isEmpty() ? QString() : formatDate(dateFromDb(e.odemeSozuTarihi));
    default:
        return {};
    }
}

QVariant LedgerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    // The titles are picked by section number, so their order must follow the Column enum.
    static const char* const titles[ColumnCount] = {"Fatura No", "Açıklama", "Tarih",  "Saat",
                                                    "Borç",      "Ödeme",    "Bakiye", "Vade Tarihi"};
    return QString::fromUtf8(titles[section]);
}

} // namespace kv
