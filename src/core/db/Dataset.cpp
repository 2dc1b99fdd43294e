/*
 * Keeps a query result in memory and presents it as a filtered, sorted list with a cursor, while
 * Field converts the current row's values. rows_ holds the loaded rows and view_ holds indexes
 * into it in display order; cursor_ is a position in view_, whereas a bookmark is an index into
 * rows_. load(), sort() and setFilter() rebuild the view and go to its first row.
 */
#include "db/Dataset.h"

#include "format/RunFormats.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace kv::db {

// ---- Field ----------------------------------------------------------------------------

QVariant Field::value() const
{
    // With no current record, currentRow() throws DbError, and so does every accessor below, since
    // they all read through here.
    return ds_.currentRow()[static_cast<size_t>(column_)];
}

bool Field::isNull() const
{
    const QVariant v = value();
    return !v.isValid() || v.isNull();
}

QString Field::asString() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double) {
        // Real numbers read back as text keep the decimal comma of the run.
        QString s = QString::number(v.toDouble(), 'g', 15);
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads as "0,3".
        return s.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return v.toString();
}

// Numbers are taken as raw Money units, a real one rounded first, so 1249.6 becomes raw 1250. Only
// text is parsed, and text that cannot be read gives Money().
Money Field::asMoney() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull()) return Money();
    if (v.typeId() == QMetaType::Double) return Money::fromRaw(std::llround(v.toDouble()));
    if (v.typeId() == QMetaType::QString) return Money::parse(v.toString()).value_or(Money());
    return Money::fromRaw(v.toLongLong());
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        return ok ? d : 0.0;
    }
    return v.toDouble();
}

qint64 Field::asInteger() const
{
    const QVariant v = value();
    // Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (v.typeId() == QMetaType::Double) return std::llround(v.toDouble());
    return v.toLongLong();
}

QDate Field::asDate() const
{
    return dateFromDb(asString());
}

QDateTime Field::asDateTime() const
{
    return dateTimeFromDb(asString());
}

// Text is true only as "true", "1" or "-1", ignoring case and outer spaces. A number is true
// unless it is 0, and null counts as false.
bool Field::asBool() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("true") || s == QLatin1String("1") || s == QLatin1String("-1");
    }
    return v.toLongLong() != 0;
}

// ---- Dataset --------------------------------------------------------------------------

void Dataset::load(QStringList columns, std::vector<Row> rows)
{
    columns_ = std::move(columns);
    rows_ = std::move(rows);
    index_.clear();
    for (int i = 0; i < columns_.size(); ++i) {
        const QString key = columns_[i].toLower();
        // Names are matched without case, and the first of several equal names wins: with "Ad" and
        // "AD", both lookups give column 0.
        if (!index_.contains(key)) index_.insert(key, i);
    }
    active_ = true;
    // Needs index_ filled, because a sort order set earlier still applies and its columns are
    // looked up again in the new data.
    rebuildView();
    first();
}

// Unlike load(), this also forgets the sort order and the filter.
void Dataset::reset()
{
    rows_.clear();
    columns_.clear();
    index_.clear();
    view_.clear();
    active_ = false;
    eof_ = bof_ = true;
    cursor_ = 0;
    sortSpec_.clear();
    filter_ = nullptr;
}

int Dataset::fieldIndex(const QString& name) const
{
    return index_.value(name.toLower(), -1);
}

Field Dataset::field(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0) throw DbError(QStringLiteral("Alan bulunamadı: ") + name);
    return Field(*this, i);
}

const Dataset::Row& Dataset::currentRow() const
{
    if (view_.empty() || cursor_ < 0 || cursor_ >= static_cast<int>(view_.size()))
        throw DbError(QStringLiteral("Geçerli bir kayıt yok."));
    // Goes from cursor to view to row: with view_ {4, 1, 7} and cursor_ 1 this is rows_[1].
    return rows_[static_cast<size_t>(view_[static_cast<size_t>(cursor_)])];
}

Dataset::Row& Dataset::currentRowMutable()
{
    return const_cast<Row&>(std::as_const(*this).currentRow());
}

int Dataset::currentIndex() const
{
    if (view_.empty()) return -1;
    return view_[static_cast<size_t>(cursor_)];
}

// Reads by position in the view without moving the cursor; a position or column out of range gives
// an invalid QVariant instead of an exception.
QVariant Dataset::valueAt(int position, int column) const
{
    if (position < 0 || position >= static_cast<int>(view_.size()) || column < 0
        || column >= columns_.size())
        return QVariant();
    return rows_[static_cast<size_t>(view_[static_cast<size_t>(position)])][static_cast<size_t>(column)];
}

void Dataset::first()
{
    cursor_ = 0;
    bof_ = true;
    eof_ = view_.empty();
}

void Dataset::last()
{
    cursor_ = view_.empty() ? 0 : static_cast<int>(view_.size()) - 1;
    eof_ = view_.empty();
    bof_ = view_.empty();
}

void Dataset::next()
{
    bof_ = false;
    // On the last row the cursor stays and only eof_ is set. With three rows, the third next()
    // after first() leaves cursor_ at 2 and ends the loop.
    if (cursor_ + 1 >= static_cast<int>(view_.size())) {
        eof_ = true;
        return;
    }
    ++cursor_;
}

void Dataset::prior()
{
    eof_ = view_.empty();
    if (cursor_ <= 0) {
        bof_ = true;
        return;
    }
    --cursor_;
}

void Dataset::moveTo(int position)
{
    if (view_.empty()) return;
    // Out-of-range positions go to the nearest end: with 5 rows, 9 becomes 4 and -2 becomes 0.
    cursor_ = std::clamp(position, 0, static_cast<int>(view_.size()) - 1);
    eof_ = bof_ = false;
}

// The index into rows_ survives sorting and filtering, but removeCurrent() shifts the rows behind
// the removed one, so older bookmarks may then name another row. It is -1 when the view is empty.
Dataset::Bookmark Dataset::bookmark() const
{
    return currentIndex();
}

bool Dataset::gotoBookmark(Bookmark bookmark)
{
    const auto it = std::find(view_.begin(), view_.end(), bookmark);
    // The row is filtered out or gone; the cursor stays where it was.
    if (it == view_.end()) return false;
    cursor_ = static_cast<int>(it - view_.begin());
    eof_ = bof_ = false;
    return true;
}

namespace {

struct SortKey {
    int column;
    bool descending;
};

bool isEmptyValue(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

bool isNumber(const QVariant& v)
{
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
}

// Text is compared by collation keys made once per row: far quicker than comparing the
// strings through the collator at every step of the sort.
int compareValues(const QVariant& a, const QVariant& b, const std::optional<QCollatorSortKey>& ka,
                  const std::optional<QCollatorSortKey>& kb)
{
    const bool an = isEmptyValue(a);
    const bool bn = isEmptyValue(b);
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);   // empty values first, as Jet sorts them
    if (isNumber(a) && isNumber(b)) {
        // Whole numbers are compared as integers, since a double cannot tell all of them apart
        // above 2^53.
        if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) {
            const qlonglong x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ka && kb) return ka->compare(*kb);
    // Reached when a number meets text, because numbers have no collation key.
    return QString::compare(a.toString(), b.toString());
}

} // namespace

void Dataset::sort(const QString& order)
{
    sortSpec_ = order.trimmed();
    rebuildView();
    first();
}

void Dataset::setFilter(Filter filter)
{
    filter_ = std::move(filter);
    rebuildView();
    first();
}

void Dataset::rebuildView()
{
    // Read before view_ is cleared, as currentIndex() depends on it.
    const int keep = currentIndex();
    view_.clear();
    view_.reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i)
        if (!filter_ || filter_(*this, rows_[i])) view_.push_back(static_cast<int>(i));

    std::vector<SortKey> keys;
    for (const QString& part : sortSpec_.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        // "[Ad] DESC" gives the name Ad and a descending key; any other second word, or none,
        // means ascending.
        const QString name = QString(words.value(0)).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        const int column = fieldIndex(name);
        if (column < 0) throw DbError(QStringLiteral("Sıralama alanı bulunamadı: ") + name);
        keys.push_back({column, words.value(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
    }
    if (!keys.empty()) {
        QCollator collator{QLocale(QLocale::Turkish, QLocale::Turkey)};
        collator.setNumericMode(false);
        // One collation key per row and sort column, for the text values only.
        std::vector<std::vector<std::optional<QCollatorSortKey>>> textKeys(keys.size());
        for (size_t k = 0; k < keys.size(); ++k) {
            // Sized by rows_ rather than view_, because the sort looks keys up by row index;
            // entries of filtered-out rows stay empty.
            textKeys[k].resize(rows_.size());
            for (int row : view_) {
                const QVariant& v = rows_[static_cast<size_t>(row)][static_cast<size_t>(keys[k].column)];
                if (!isEmptyValue(v) && !isNumber(v))
                    textKeys[k][static_cast<size_t>(row)].emplace(collator.sortKey(v.toString()));
            }
        }
        // The view was filled in load order and the sort is stable, so rows equal in all keys keep
        // that order.
        std::stable_sort(view_.begin(), view_.end(), [&](int x, int y) {
            for (size_t k = 0; k < keys.size(); ++k) {
                const size_t column = static_cast<size_t>(keys[k].column);
                const int c = compareValues(rows_[static_cast<size_t>(x)][column], rows_[static_cast<size_t>(y)][column],
                                            textKeys[k][static_cast<size_t>(x)], textKeys[k][static_cast<size_t>(y)]);
                if (c != 0) return keys[k].descending ? c > 0 : c < 0;
            }
            return false;
        });
    }
    if (!gotoBookmark(keep)) cursor_ = 0;
}

// The new row goes to the end of the view and becomes current, whatever the sort order and filter
// say; they apply to it at the next rebuild.
void Dataset::appendRow(Row row)
{
    rows_.push_back(std::move(row));
    view_.push_back(static_cast<int>(rows_.size()) - 1);
    cursor_ = static_cast<int>(view_.size()) - 1;
    eof_ = bof_ = false;
}

void Dataset::removeCurrent()
{
    const int index = currentIndex();
    if (index < 0) return;
    rows_.erase(rows_.begin() + index);
    view_.erase(view_.begin() + cursor_);
    // Rows behind the erased one moved down by one, so their indexes must follow: removing row 2
    // from view_ {3, 2, 0} leaves {2, 0}.
    for (int& v : view_)
        if (v > index) --v;
    // The cursor now stands on the following record; if the last one was removed, it steps back to
    // the new last.
    if (cursor_ >= static_cast<int>(view_.size())) cursor_ = std::max(0, static_cast<int>(view_.size()) - 1);
    eof_ = view_.empty();
    bof_ = view_.empty();
}

} // namespace kv::db
