/*
 * Presents the account book's rows as a table without copying them. The model keeps only a list of
 * indexes into the book's rows: reload() fills it in book order, sortByColumn() rearranges it, and
 * data() and siranoAt() go through it to reach a row. The list does not follow the book by itself,
 * so reload() must run after the book's rows change and before sorting or key lookups. Display
 * text and sort values are made separately, so that amounts and dates sort by value and not by
 * their formatted text.
 */
#include "customers/accountbook/AccountRowsModel.h"

#include "base/format/Numbers.h"
#include "base/format/RunFormats.h"
#include "customers/accountbook/AccountBook.h"

#include <QCollator>
#include <QColor>
#include <QLocale>
#include <algorithm>
#include <numeric>

namespace kv {

namespace {

QString moneyText(const std::optional<Money>& m)
{
    // An empty amount shows as a blank cell, which keeps it apart from a stored zero.
    return m ? m->format() : QString();
}

QString dateText(const QString& stored)
{
    return stored.isEmpty() ? QString() : formatDate(dateFromDb(stored));
}

QVariant moneyValue(const std::optional<Money>& m)
{
    // Sorts on the raw number; the formatted text would put amounts in order of their digits.
    return m ? QVariant(m->raw()) : QVariant();
}

QVariant textValue(const QString& s)
{
    // In Qt 6 a QVariant holding a null QString is not itself null, so the null is turned into an
    // invalid QVariant here for compareValues() to put it first.
    return s.isNull() ? QVariant() : QVariant(s);
}

const QColor collectionColour(192, 220, 192);

// Empty first, then numbers by value and texts in Turkish alphabetical order.
int compareValues(const QVariant& a, const QVariant& b, const QCollator& collator)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    // Two empty values compare equal, which the sort needs for a consistent order and which leaves
    // such rows in their earlier sequence.
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    // Only the type of the first value is looked at: both come from the same column through
    // sortValue(), so two filled values have the same type. What is neither text nor double is a
    // raw amount and is compared as an integer.
    if (a.typeId() == QMetaType::QString) return collator.compare(a.toString(), b.toString());
    if (a.typeId() == QMetaType::Double) return a.toDouble() < b.toDouble() ? -1 : (b.toDouble() < a.toDouble());
    return a.toLongLong() < b.toLongLong() ? -1 : (b.toLongLong() < a.toLongLong());
}

} // namespace

AccountRowsModel::AccountRowsModel(const AccountBook& book, QObject* parent) : QAbstractTableModel(parent), book_(book)
{ }

int AccountRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int AccountRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AccountRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    // The titles stand in the order of the Column enum, as the section number picks them directly;
    // a new column needs its title at the same position. A section beyond the list gives an empty
    // string.
    static const QStringList titles {QStringLiteral("Müşteri İsteği/Şikayeti"),
                                     QStringLiteral("Satılan Ürün / Yapılan İş"),
                                     QStringLiteral("Km"),
                                     QStringLiteral("Fiyat"),
                                     QStringLiteral("Miktar"),
                                     QStringLiteral("Tarih"),
                                     QStringLiteral("Saat"),
                                     QStringLiteral("Borç"),
                                     QStringLiteral("Tahsilat"),
                                     QStringLiteral("Bakiye"),
                                     QStringLiteral("Vade Tarihi"),
                                     QStringLiteral("Açıklama")};
    return titles.value(section);
}

QVariant AccountRowsModel::data(const QModelIndex& index, int role) const
{
    // Turns away invalid indexes, those of another model and those with a parent, so the row below
    // is within shown_ and the column within the enum.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return QVariant();
    const int bookRow = shown_[static_cast<size_t>(index.row())];
    // The book may have fewer rows than at the last reload() when a view asks for a cell; such a
    // cell stays blank instead of reading past the end.
    if (static_cast<size_t>(bookRow) >= book_.rows().size()) return QVariant();
    const AccountRow& r = book_.rows()[static_cast<size_t>(bookRow)];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case Sikayet:
            return r.sikayet;
        case Yapilan:
            return r.yapilan;
        case Km:
            return r.km;
        case Fiyat:
            return moneyText(r.fiyat);
        case Adet:
            return r.adet ? formatNumber(*r.adet) : QString();
        case Tarih:
            return dateText(r.tarih);
        case Saat:
            return r.saat;
        case Borc:
            return moneyText(r.borc);
        case Tahsilat:
            return moneyText(r.tahsilat);
        case Bakiye:
            return moneyText(r.yuruyenBakiye);
        case VadeTarihi:
            return dateText(r.odemeSozuTarihi);
        case Aciklama:
            return r.aciklama;
        default:
            return QVariant();
        }
    case SortRole:
        return sortValue(bookRow, column);
    case Qt::TextAlignmentRole:
        switch (column) {
        case Km:
        case Adet:
        case Tarih:
        case Saat:
        case VadeTarihi:
            return QVariant(Qt::AlignCenter);
        case Fiyat:
        case Borc:
        case Tahsilat:
        case Bakiye:
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        }
    case Qt::BackgroundRole:
        return r.paintedAsCollection() ? QVariant(collectionColour) : QVariant();
    default:
        return QVariant();
    }
}

// Takes an index into the book's rows, not a grid row, and does not check it: data() tests the
// bound first and sortByColumn() counts within it. Dates are given in their stored yyyy-MM-dd
// form, where text order is also date order.
QVariant AccountRowsModel::sortValue(int bookRow, int column) const
{
    const AccountRow& r = book_.rows()[static_cast<size_t>(bookRow)];
    switch (column) {
    case Sikayet:
        return textValue(r.sikayet);
    case Yapilan:
        return textValue(r.yapilan);
    case Km:
        return textValue(r.km);
    case Fiyat:
        return moneyValue(r.fiyat);
    case Adet:
        return r.adet ? QVariant(*r.adet) : QVariant();
    case Tarih:
        return textValue(r.tarih);
    case Saat:
        return textValue(r.saat);
    case Borc:
        return moneyValue(r.borc);
    case Tahsilat:
        return moneyValue(r.tahsilat);
    case Bakiye:
        return moneyValue(r.yuruyenBakiye);
    case VadeTarihi:
        return textValue(r.odemeSozuTarihi);
    case Aciklama:
        return textValue(r.aciklama);
    default:
        return QVariant();
    }
}

void AccountRowsModel::reload()
{
    // The reset makes attached views drop what they held about the old rows. A column sort is not
    // remembered: the grid is back in book order until sortByColumn() is called again.
    beginResetModel();
    shown_.resize(book_.rows().size());
    std::iota(shown_.begin(), shown_.end(), 0);
    endResetModel();
}

void AccountRowsModel::sortByColumn(int column)
{
    if (column < 0 || column >= ColumnCount) return;
    // The Turkish locale places letters such as ç and ş by that alphabet and not by their
    // character codes.
    QCollator collator {QLocale(QLocale::Turkish, QLocale::Turkey)};
    // Each row's key is worked out once, ahead of the sort, because the comparison runs many times
    // per row. Keys are placed by book row, so the values in shown_ serve as indexes into them.
    std::vector<QVariant> keys(book_.rows().size());
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = sortValue(static_cast<int>(i), column);
    beginResetModel();
    // Sorts the present grid order, not the book order, and stably: after sorting by Tarih and
    // then by Km, rows with the same Km remain in date order.
    std::stable_sort(shown_.begin(), shown_.end(), [&](int a, int b) {
        return compareValues(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)], collator) < 0;
    });
    endResetModel();
}

qint64 AccountRowsModel::siranoAt(int row) const
{
    if (row < 0 || row >= rowCount()) return 0;
    return book_.rows()[static_cast<size_t>(shown_[static_cast<size_t>(row)])].sirano;
}

// Searches the grid in its present order, so the answer holds only until the next reload() or
// sort; -1 when the key is not shown.
int AccountRowsModel::rowOf(qint64 sirano) const
{
    for (int i = 0; i < rowCount(); ++i)
        if (siranoAt(i) == sirano) return i;
    return -1;
}

} // namespace kv
