#pragma once

#include "base/db/Database.h"
#include "base/format/Money.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace kv::db {

class Dataset;

// One field of the current row, read in the type its column holds.
class Field {
public:
    Field(const Dataset& ds, int column) : ds_(ds), column_(column) { }
    QVariant value() const;
    bool isNull() const;
    QString asString() const;
    // Money columns hold ten-thousandths; a computed real is rounded to them.
    Money asMoney() const;
    double asFloat() const;
    qint64 asInteger() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    bool asBool() const;

private:
    const Dataset& ds_;
    int column_;
};

// A static snapshot of rows with a cursor: what the windows walk, sort and filter.
class Dataset {
public:
    using Row = std::vector<QVariant>;
    using Filter = std::function<bool(const Dataset&, const Row&)>;

    virtual ~Dataset() = default;

    bool isActive() const { return active_; }
    int recordCount() const { return static_cast<int>(view_.size()); }
    bool isEmpty() const { return view_.empty(); }

    void first();
    void next();
    void last();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    // Position of the cursor in the (sorted, filtered) view; -1 on an empty set.
    int position() const { return view_.empty() ? -1 : cursor_; }
    void moveTo(int position);

    // A bookmark survives sorting and filtering; it is the row's place in the snapshot.
    using Bookmark = int;
    Bookmark bookmark() const;
    bool gotoBookmark(Bookmark bookmark);

    const QStringList& fieldNames() const { return columns_; }
    int fieldIndex(const QString& name) const; // case-insensitive; -1 when unknown
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // Throws DbError for an unknown name, as the provider does.
    Field field(const QString& name) const;
    // The value of a column in the row at a view position (for grids).
    QVariant valueAt(int position, int column) const;

    // "Adi ASC", "Tarih ASC, Sirano", "Tarih DESC"; empty restores the snapshot's order.
    void sort(const QString& order);
    const QString& sortSpec() const { return sortSpec_; }
    // Rows for which the filter returns false are hidden; an empty function shows all.
    void setFilter(Filter filter);

protected:
    // The current row of the snapshot; throws when there is none.
    const Row& currentRow() const;
    Row& currentRowMutable();
    int currentIndex() const;
    void load(QStringList columns, std::vector<Row> rows);
    void reset();
    void rebuildView();
    void appendRow(Row row); // adds a row to the snapshot and puts the cursor on it
    void removeCurrent();

    std::vector<Row> rows_;
    QStringList columns_;

private:
    friend class Field;
    QHash<QString, int> index_;
    std::vector<int> view_;
    int cursor_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    bool active_ = false;
    QString sortSpec_;
    Filter filter_;
};

} // namespace kv::db
