/*
 * Presents the cash book's rows to a table view without copying them: data() reads the book at the
 * moment of asking. What the model keeps itself is shown_, the row count last announced to the
 * view, which reload() brings up to date inside a model reset. The book can change before that
 * reload, so row access is checked against the live rows too. Key and grid row are translated by
 * kimlikAt and rowOf, so a caller can find a record again after its position changed.
 */
#include "cash/windows/CashRowsModel.h"

#include "base/format/RunFormats.h"
#include "cash/book/CashBook.h"

#include <QColor>

namespace kv {

namespace {

// Tfrmkasa casts a clicked grid column straight to CashColumn. A column inserted before Cikan in
// just one of the two enums stops the build here.
static_assert(static_cast<int>(CashColumn::Cikan) == CashRowsModel::Cikan, "grid columns follow the book's");

// Gives values instead of display text: as text, "10,00" would sort before "9,00".
QVariant sortValue(const CashMovement& m, int column)
{
    switch (column) {
    case CashRowsModel::Tarih:
        return m.tarih;
    case CashRowsModel::Saat:
        return m.saat;
    case CashRowsModel::Tur:
        return m.tur;
    case CashRowsModel::Tip:
        return m.tip;
    case CashRowsModel::Aciklama:
        return m.aciklama;
    case CashRowsModel::Giren:
        return m.giren.raw();
    case CashRowsModel::Cikan:
        return m.cikan.raw();
    default:
        return QVariant();
    }
}

QString displayText(const CashMovement& m, int column)
{
    switch (column) {
    case CashRowsModel::Tarih:
        return formatDate(m.tarih);
    case CashRowsModel::Saat:
        return formatTime(m.saat);
    case CashRowsModel::Tur:
        return m.tur;
    case CashRowsModel::Tip:
        return m.tip;
    case CashRowsModel::Aciklama:
        return m.aciklama;
    case CashRowsModel::Giren:
        return m.giren.format();
    case CashRowsModel::Cikan:
        return m.cikan.format();
    default:
        return QString();
    }
}

} // namespace

CashRowsModel::CashRowsModel(const CashBook& book, QObject* parent) : QAbstractTableModel(parent), book_(book) { }

int CashRowsModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows. At the top level the
    // announced count is given, not the book's current one.
    return parent.isValid() ? 0 : shown_;
}

int CashRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CashRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    static const QStringList titles {QStringLiteral("Tarih"), QStringLiteral("Saat"),     QStringLiteral("Tür"),
                                     QStringLiteral("Tip"),   QStringLiteral("Açıklama"), QStringLiteral("Giren"),
                                     QStringLiteral("Çıkan")};
    // The titles stand in the order of Column; value() gives an empty string for a section outside
    // the list.
    return titles.value(section);
}

QVariant CashRowsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return QVariant();
    const size_t row = static_cast<size_t>(index.row());
    // If the book went from 5 rows to 3 before reload(), the view may still ask for row 4 and gets
    // an empty value.
    if (row >= book_.rows().size()) return QVariant();
    const CashMovement& m = book_.rows()[row];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return displayText(m, column);
    case SortRole:
        return sortValue(m, column);
    case Qt::ForegroundRole:
        return QColor(m.drawnAsOut() ? Qt::red : Qt::darkGreen);
    case Qt::TextAlignmentRole:
        switch (column) {
        case Tarih:
        case Saat:
        case Tip:
            return QVariant(Qt::AlignCenter);
        case Giren:
        case Cikan:
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        }
    default:
        return QVariant();
    }
}

void CashRowsModel::reload()
{
    beginResetModel();
    // The count changes between begin and end, as Qt requires. A reset also drops the view's
    // current index, so callers must note its key beforehand.
    shown_ = static_cast<int>(book_.rows().size());
    endResetModel();
}

qint64 CashRowsModel::kimlikAt(int row) const
{
    if (row < 0 || row >= shown_ || static_cast<size_t>(row) >= book_.rows().size()) return 0;
    return book_.rows()[static_cast<size_t>(row)].kimlik;
}

int CashRowsModel::rowOf(qint64 kimlik) const
{
    for (int i = 0; i < shown_; ++i)
        if (kimlikAt(i) == kimlik) return i;
    return -1;
}

} // namespace kv
