#pragma once

#include <QAbstractTableModel>

namespace kv {

class SupplierLedger;

// The supplier account book's grid: "Fatura No", "Açıklama", "Tarih", "Saat", "Borç",
// "Ödeme", "Bakiye", "Vade Tarihi". Payments are painted money green.
class LedgerModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { FaturaNo, Aciklama, Tarih, Saat, Borc, Odeme, Bakiye, VadeTarihi, ColumnCount };
    static constexpr int widths[ColumnCount] = {90, 250, 85, 62, 110, 110, 110, 90};

    explicit LedgerModel(const SupplierLedger& ledger, QObject* parent = nullptr);
    void reload();
    qint64 kimlikAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const SupplierLedger& ledger_;
    int rows_ = 0;
};

} // namespace kv
