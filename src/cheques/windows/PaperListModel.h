#pragma once

#include <QAbstractTableModel>
#include <QList>

namespace kv {

class PaperList;

// One grid column of a book: its title, the table column it shows and how.
struct PaperColumn {
    enum class Kind { Text, Date, Money, Blank };
    QString title;
    QString field;
    Kind kind = Kind::Text;
    Qt::Alignment align = Qt::AlignLeft;
    int width = 100;
};

// The grid of a book over its list, row for row in the list's order. Display text apart
// from the raw value (EditRole: dates as dates, amounts as money) used by the export.
class PaperListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    PaperListModel(PaperList& list, QList<PaperColumn> columns, QObject* parent = nullptr);

    static QList<PaperColumn> chequeColumns();
    static QList<PaperColumn> noteColumns();

    const QList<PaperColumn>& columns() const { return columns_; }
    // The table column shown in a grid column.
    QString fieldOf(int column) const;
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    PaperList& list_;
    QList<PaperColumn> columns_;
    QList<int> fieldIndex_;
};

} // namespace kv
