/*
 * Presents a PaperList to grid views and to the export as a table described by a list of
 * PaperColumn entries. reload looks up where each column's field sits in the list's rows, and data
 * uses that stored position to fetch a cell. The model holds a reference to the list and copies no
 * rows, so the list must outlive it, and reload has to follow when the list is read again or
 * reordered. Cheques and notes share the class and differ only in the column set.
 */
#include "cheques/windows/PaperListModel.h"

#include "base/format/RunFormats.h"
#include "base/report/Value.h"
#include "cheques/papers/PaperList.h"

namespace kv {

namespace {

constexpr auto center = Qt::AlignHCenter;
constexpr auto right = Qt::AlignRight;
using K = PaperColumn::Kind;

PaperColumn col(const char* title, const char* field, K kind = K::Text, Qt::Alignment align = Qt::AlignLeft,
                int width = 100)
{
    // Titles contain Turkish letters and need UTF-8 decoding; the field names are plain ASCII.
    return {QString::fromUtf8(title), QLatin1String(field), kind, align, width};
}

} // namespace

QList<PaperColumn> PaperListModel::chequeColumns()
{
    // The leading blank column shifts the positions: Tutar is grid column 5 here but 4 in
    // noteColumns. Code that needs a column's field should ask fieldOf instead of relying on a
    // fixed number.
    return {col("", "", K::Blank, Qt::AlignLeft, 12),
            col("Çek Türü", "CekTuru", K::Text, Qt::AlignLeft, 80),
            col("Alacaklı", "Alacakli", K::Text, Qt::AlignLeft, 200),
            col("Hesap Sahibi", "HesapSahibi", K::Text, Qt::AlignLeft, 200),
            col("Keşide Tarihi", "KesideTarihi", K::Date, center),
            col("Tutar", "Tutar", K::Money, right),
            col("Durumu", "Durumu", K::Text, Qt::AlignLeft, 110),
            col("Çek No", "CekNo", K::Text, right, 80),
            col("Banka Adı", "BankaAdi", K::Text, Qt::AlignLeft, 140),
            col("Şubesi", "BankaSubesi", K::Text, Qt::AlignLeft, 120),
            col("Hesap No", "HesapNo", K::Text, center, 100),
            col("İban", "IbanNo", K::Text, center, 240),
            col("Açıklama", "Aciklama", K::Text, Qt::AlignLeft, 250)};
}

QList<PaperColumn> PaperListModel::noteColumns()
{
    return {col("Senet Türü", "SenetTuru", K::Text, center, 80),
            col("Alacaklı", "Alacakli", K::Text, Qt::AlignLeft, 250),
            col("Borçlu Adı", "BorcluAdi", K::Text, Qt::AlignLeft, 250),
            col("Ödeme Tarihi", "OdemeTarihi", K::Date, center, 100),
            col("Tutar", "Tutar", K::Money, right, 100),
            col("Durumu", "Durumu", K::Text, center, 90),
            col("Düz. Tarihi", "DuzenlemeTarihi", K::Date, center, 100),
            col("Senet No", "SenetNo", K::Text, Qt::AlignLeft, 50),
            col("Mahkeme", "Mahkeme", K::Text, Qt::AlignLeft, 120),
            col("Borçlu Adresi", "BorcluAdresi", K::Text, Qt::AlignLeft, 300),
            col("Borçlu T.C.", "BorcluTc", K::Text, center, 100),
            col("Borçlu Vergi D.", "BorcluVergiD", K::Text, Qt::AlignLeft, 100),
            col("Borçlu Vergi N.", "BorcluVergiN", K::Text, Qt::AlignLeft, 100),
            col("Kefil Adı", "KefilAdi", K::Text, Qt::AlignLeft, 200),
            col("Kefil T.C.", "KefilTc", K::Text, center, 110),
            col("Cep", "Cep", K::Text, center, 106)};
}

PaperListModel::PaperListModel(PaperList& list, QList<PaperColumn> columns, QObject* parent)
        : QAbstractTableModel(parent), list_(list), columns_(std::move(columns))
{
    // If the list isn't open yet, this stores -1 for each column and the grid has no rows; another
    // reload is needed once the list is open.
    reload();
}

QString PaperListModel::fieldOf(int column) const
{
    return column >= 0 && column < columns_.size() ? columns_[column].field : QString();
}

void PaperListModel::reload()
{
    beginResetModel();
    // fieldIndex_ runs parallel to columns_, one entry per grid column, with -1 where there is no
    // field to read. The model reset around it makes attached views drop their old indexes and ask
    // for the row count again.
    fieldIndex_.clear();
    for (const PaperColumn& c : columns_)
        fieldIndex_ << (list_.isOpen() && !c.field.isEmpty() ? list_.rows().fieldIndex(c.field) : -1);
    endResetModel();
}

int PaperListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !list_.isOpen() ? 0 : list_.rows().recordCount();
}

int PaperListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant PaperListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columns_.size()) return {};
    const PaperColumn& c = columns_[index.column()];
    // Answered before the field lookup, so it also holds for a column without a field. The column
    // sets give only the horizontal part; AlignVCenter adds the vertical one.
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(c.align | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const int field = fieldIndex_.value(index.column(), -1);
    if (field < 0) return {};
    const QVariant raw = list_.rows().valueAt(index.row(), field);
    // A null cell shows as empty text but yields an invalid QVariant under EditRole, so a reader
    // of raw values can tell it from an empty string.
    if (raw.isNull()) return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    switch (c.kind) {
    case K::Date: {
        // The cell arrives as text; EditRole hands out the parsed QDate, which can be compared as
        // a date, unlike the formatted text.
        const QDate d = dateFromDb(raw.toString());
        return role == Qt::DisplayRole ? QVariant(formatDate(d)) : QVariant(d);
    }
    case K::Money: {
        const Money m = Money::fromRaw(raw.toLongLong());
        return role == Qt::DisplayRole ? QVariant(m.format()) : report::moneyValue(m);
    }
    case K::Blank:
        return {};
    case K::Text:
        break;
    }
    return raw.toString();
}

QVariant PaperListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
    if (role == Qt::DisplayRole) return columns_[section].title;
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

} // namespace kv
