/*
 * Feeds a table view from a ProductList without keeping copies of the cells. reload looks up where
 * each column's field lies in the list and fixes the row count; data then reads the value at that
 * place and turns it into display text, a raw sort value or an alignment. The owner has to call
 * reload after the list changes, because the view learns of new rows through it.
 */
#include "stock/products/ProductsModel.h"

#include "base/format/Money.h"
#include "base/format/Numbers.h"
#include "base/format/RunFormats.h"
#include "stock/products/ProductList.h"

namespace kv {

namespace {

struct ColumnInfo {
    const char* field;
    const char* title;
};

// Indexed by ProductsModel::Column, so the entries must keep the enum's order. ColumnCount fixes
// the array size, and a forgotten entry would still compile and leave null pointers at the end.
constexpr std::array<ColumnInfo, ProductsModel::ColumnCount> columnInfo {{
        {"Barkodu", "Barkodu"},
        {"OemNo", "Oem No"},
        {"Adi", "Adı"},
        {"Adet", "Miktar"},
        {"Birim", "Birim"},
        {"AlisFiyati", "Alış Fiyatı"},
        {"SatisFiyati", "Satış Fiyatı"},
        {"Adres", "Adres"},
        {"AlisTarihi", "Alış Tarihi"},
        {"SonKullanmaTarihi", "Son Kullanma"},
        {"AlinanYer", "Alındığı Yer"},
}};

bool empty(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// A null becomes empty text before the conversions, which would turn a missing price or quantity
// into 0.
QString shown(int column, const QVariant& v)
{
    if (empty(v)) return QString();
    switch (column) {
    case ProductsModel::Adet:
        return formatNumber(v.toDouble());
    case ProductsModel::AlisFiyati:
    case ProductsModel::SatisFiyati:
        return Money::fromRaw(v.toLongLong()).format();
    case ProductsModel::AlisTarihi:
    case ProductsModel::SonKullanmaTarihi:
        return formatDate(dateFromDb(v.toString()));
    default:
        return v.toString();
    }
}

QVariant alignment(int column)
{
    switch (column) {
    case ProductsModel::Birim:
    case ProductsModel::AlisTarihi:
    case ProductsModel::SonKullanmaTarihi:
        return QVariant(Qt::AlignCenter);
    case ProductsModel::Adet:
    case ProductsModel::AlisFiyati:
    case ProductsModel::SatisFiyati:
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

} // namespace

ProductsModel::ProductsModel(const ProductList& list, QObject* parent) : QAbstractTableModel(parent), list_(list)
{
    // -1 marks a column whose field has not been found; data returns nothing for it.
    fieldIndex_.fill(-1);
}

QString ProductsModel::fieldName(int column)
{
    if (column < 0 || column >= ColumnCount) return QString();
    return QLatin1String(columnInfo[static_cast<size_t>(column)].field);
}

int ProductsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : rows_;
}

int ProductsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProductsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QVariant();
    return QString::fromUtf8(columnInfo[static_cast<size_t>(section)].title);
}

QVariant ProductsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return QVariant();
    const int column = index.column();
    // checkIndex has tested row and column against the model's counts, so column can index the
    // array.
    const int field = fieldIndex_[static_cast<size_t>(column)];
    // rows_ can lag behind a list that has shrunk since the last reload, so the row is tested
    // against the list too.
    if (field < 0 || index.row() >= list_.count()) return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return shown(column, list_.valueAt(index.row(), field));
    case SortRole:
        return list_.valueAt(index.row(), field);
    case Qt::TextAlignmentRole:
        return alignment(column);
    default:
        return QVariant();
    }
}

void ProductsModel::reload()
{
    // The reset makes views drop their selection and current cell, so a caller that wants them
    // back has to restore them.
    beginResetModel();
    for (int c = 0; c < ColumnCount; ++c) fieldIndex_[static_cast<size_t>(c)] = list_.fieldIndex(fieldName(c));
    rows_ = list_.count();
    endResetModel();
}

} // namespace kv
