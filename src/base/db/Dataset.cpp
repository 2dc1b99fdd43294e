/*
 * Keeps rows in memory as a snapshot that can be walked, sorted, filtered, extended and cut. rows_
 * holds the rows, view_ lists the visible ones by their index in rows_, in display order, and
 * cursor_ is a place in view_, so sorting and filtering move no row. load, sort and setFilter
 * rebuild view_ and then go to the first row. A Field holds only its dataset and a column number,
 * and converts the current row's value at each read.
 */
#include "base/db/Dataset.h"

#include "base/db/Values.h"
#include "base/format/RunFormats.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>

namespace kv::db {

// ---- Field ----------------------------------------------------------------------------

QVariant Field::value() const
{
    // Read afresh on every call, so one Field kept through a loop follows the cursor. Without a
    // current row this throws, and the other readers pass that on.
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
        // Fifteen digits drop the binary remainder: 0.1 + 0.2 reads "0,3".
        return s.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return v.toString();
}

Money Field::asMoney() const
{
    // A value that moneyFromDb cannot turn into money counts as a default Money, not as an error.
    return moneyFromDb(value()).value_or(Money());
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
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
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
    // The sort order and filter set earlier stay in force for the new rows; reset is what drops
    // them. A sort column missing from the new columns makes rebuildView throw.
    columns_ = std::move(columns);
    rows_ = std::move(rows);
    index_.clear();
    for (int i = 0; i < columns_.size(); ++i) {
        const QString key = columns_[i].toLower();
        // The first of several equal names wins: with the columns Adi, Tutar, ADI, "adi" finds
        // column 0.
        if (!index_.contains(key)) index_.insert(key, i);
    }
    active_ = true;
    // Needs the name index filled above, since sort columns are looked up by name. first comes
    // after it because its flags depend on the new view_.
    rebuildView();
    first();
}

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
    return rows_[static_cast<size_t>(view_[static_cast<size_t>(cursor_)])];
}

Dataset::Row& Dataset::currentRowMutable()
{
    // Casting const away is allowed because this method runs on a non-const dataset, and it keeps
    // the bounds check in one place.
    return const_cast<Row&>(std::as_const(*this).currentRow());
}

int Dataset::currentIndex() const
{
    // Gives the index in rows_, not the place in view_: with view_ {4, 1, 3} and cursor_ 2 it is
    // 3. cursor_ is not range-checked here, so whatever shortens view_ must correct it.
    if (view_.empty()) return -1;
    return view_[static_cast<size_t>(cursor_)];
}

QVariant Dataset::valueAt(int position, int column) const
{
    if (position < 0 || position >= static_cast<int>(view_.size()) || column < 0 || column >= columns_.size())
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
    // eof stays false on a set with rows, so a backward loop can start with last and call prior
    // until bof.
    eof_ = view_.empty();
    bof_ = view_.empty();
}

void Dataset::next()
{
    bof_ = false;
    // eof is set only by the step beyond the last row. The cursor stays on that row, so currentRow
    // still returns it.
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
    cursor_ = std::clamp(position, 0, static_cast<int>(view_.size()) - 1);
    eof_ = bof_ = false;
}

Dataset::Bookmark Dataset::bookmark() const
{
    return currentIndex();
}

bool Dataset::gotoBookmark(Bookmark bookmark)
{
    // A bookmark is an index in rows_, so its place has to be searched for in view_. A row hidden
    // by the filter is not found, nor is the -1 of an empty set; the cursor then stays put.
    const auto it = std::find(view_.begin(), view_.end(), bookmark);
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

// One value of a sort column, read once before the sort: its kind, its number, and for text
// its rank among the column's distinct texts in the Turkish order. Comparing these is far
// quicker than comparing through the collator (or even the QVariants) at every step.
struct SortCell {
    enum Kind : std::uint8_t { Empty, Integer, Real, Text };
    Kind kind = Empty;
    qint64 integer = 0;
    double real = 0;
    int rank = 0;
};

SortCell cellOf(const QVariant& v)
{
    SortCell c;
    if (isEmptyValue(v)) return c;
    // Only 64-bit integers and doubles count as numbers; any other value that is not empty is
    // sorted by its text.
    if (v.typeId() == QMetaType::LongLong) {
        c.kind = SortCell::Integer;
        c.integer = v.toLongLong();
        // Filled for integers too, so that an integer can be compared with a real.
        c.real = static_cast<double>(c.integer);
    } else if (v.typeId() == QMetaType::Double) {
        c.kind = SortCell::Real;
        c.real = v.toDouble();
    } else {
        c.kind = SortCell::Text;
    }
    return c;
}

// Empty values first, as Jet sorts them; numbers by value; texts by rank; a number beside a
// text by their texts.
int compareCells(const SortCell& a, const SortCell& b, const QVariant& va, const QVariant& vb)
{
    if (a.kind == SortCell::Empty || b.kind == SortCell::Empty)
        return a.kind == b.kind ? 0 : (a.kind == SortCell::Empty ? -1 : 1);
    if (a.kind == SortCell::Text && b.kind == SortCell::Text) return a.rank < b.rank ? -1 : (a.rank > b.rank ? 1 : 0);
    if (a.kind != SortCell::Text && b.kind != SortCell::Text) {
        // Compared as integers because a double cannot tell 9007199254740993 from
        // 9007199254740992.
        if (a.kind == SortCell::Integer && b.kind == SortCell::Integer)
            return a.integer < b.integer ? -1 : (a.integer > b.integer ? 1 : 0);
        return a.real < b.real ? -1 : (a.real > b.real ? 1 : 0);
    }
    // This goes by character codes, so the number 10 comes before the text "9".
    return QString::compare(va.toString(), vb.toString());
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
    // Must be read before view_ is cleared, or the current row could no longer be identified.
    const int keep = currentIndex();
    view_.clear();
    view_.reserve(rows_.size());
    // The filter must judge by the row it is handed: view_ is only partly filled now, and field()
    // would read the cursor's row instead.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (!filter_ || filter_(*this, rows_[i])) view_.push_back(static_cast<int>(i));

    std::vector<SortKey> keys;
    // "[Adi] desc, Tarih" gives Adi descending, then Tarih ascending; a second word other than
    // DESC means ascending.
    for (const QString& part : sortSpec_.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        const QString name = QString(words.value(0)).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        const int column = fieldIndex(name);
        if (column < 0) throw DbError(QStringLiteral("Sıralama alanı bulunamadı: ") + name);
        keys.push_back({column, words.value(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
    }
    if (!keys.empty()) {
        QCollator collator {QLocale(QLocale::Turkish, QLocale::Turkey)};
        collator.setNumericMode(false);
        // Each distinct text of a sort column is keyed once and ranked in the Turkish order;
        // names repeat across thousands of rows. Texts the collator finds equal share a rank.
        std::vector<std::vector<SortCell>> cells(keys.size());
        for (size_t k = 0; k < keys.size(); ++k) {
            // Sized for all of rows_ because cells are found by row index; those of hidden rows
            // stay Empty and are not read.
            cells[k].resize(rows_.size());
            QHash<QString, int> distinct;
            std::vector<QString> texts;
            for (int row : view_) {
                const QVariant& v = rows_[static_cast<size_t>(row)][static_cast<size_t>(keys[k].column)];
                SortCell& cell = cells[k][static_cast<size_t>(row)];
                cell = cellOf(v);
                if (cell.kind != SortCell::Text) continue;
                const QString text = v.toString();
                auto known = distinct.constFind(text);
                if (known == distinct.constEnd()) {
                    known = distinct.insert(text, static_cast<int>(texts.size()));
                    texts.push_back(text);
                }
                // For now this is the text's place in texts; the last loop over view_ replaces it
                // with the real rank.
                cell.rank = *known;
            }
            std::vector<QCollatorSortKey> sortKeys;
            sortKeys.reserve(texts.size());
            for (const QString& text : texts) sortKeys.push_back(collator.sortKey(text));
            std::vector<int> order(texts.size());
            std::iota(order.begin(), order.end(), 0);
            std::sort(order.begin(), order.end(), [&](int x, int y) {
                return sortKeys[static_cast<size_t>(x)].compare(sortKeys[static_cast<size_t>(y)]) < 0;
            });
            // With texts Çelik, Ali, Can, order becomes 1, 2, 0 and rankOf becomes 2, 0, 1.
            std::vector<int> rankOf(texts.size());
            int rank = 0;
            for (size_t i = 0; i < order.size(); ++i) {
                if (i > 0 &&
                    sortKeys[static_cast<size_t>(order[i - 1])].compare(sortKeys[static_cast<size_t>(order[i])]) != 0)
                    ++rank;
                rankOf[static_cast<size_t>(order[i])] = rank;
            }
            for (int row : view_) {
                SortCell& cell = cells[k][static_cast<size_t>(row)];
                if (cell.kind == SortCell::Text) cell.rank = rankOf[static_cast<size_t>(cell.rank)];
            }
        }
        // view_ starts in snapshot order and the sort is stable, so rows equal in all keys keep
        // that order, under DESC too. DESC reverses the whole comparison, which puts empty values
        // last.
        std::stable_sort(view_.begin(), view_.end(), [&](int x, int y) {
            for (size_t k = 0; k < keys.size(); ++k) {
                const auto ux = static_cast<size_t>(x), uy = static_cast<size_t>(y);
                const SortCell& a = cells[k][ux];
                const SortCell& b = cells[k][uy];
                // The QVariants are read only for a number beside a text.
                const size_t column = static_cast<size_t>(keys[k].column);
                const int c = compareCells(a, b, rows_[ux][column], rows_[uy][column]);
                if (c != 0) return keys[k].descending ? c > 0 : c < 0;
            }
            return false;
        });
    }
    // Keeps the cursor on the same row where it is still visible. load, sort and setFilter call
    // first() afterwards, so this matters only to a direct caller.
    if (!gotoBookmark(keep)) cursor_ = 0;
}

void Dataset::appendRow(Row row)
{
    // The row joins the end of view_ without passing the filter or the sort; the next rebuildView
    // places or hides it.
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
    // Later rows have moved up by one in rows_. Removing row 0 from view_ {2, 0, 3} leaves {2, 3},
    // which must become {1, 2}. Bookmarks handed out earlier are not adjusted.
    for (int& v : view_)
        if (v > index) --v;
    // The cursor already stands on the row that followed; only after removing the last visible row
    // must it step back.
    if (cursor_ >= static_cast<int>(view_.size())) cursor_ = std::max(0, static_cast<int>(view_.size()) - 1);
    eof_ = view_.empty();
    bof_ = view_.empty();
}

} // namespace kv::db
