/*
 * Keeps the whole product table in all_ and presents a filtered view of it. shown_ lists the
 * places of the found rows in ascending order, and placeOf_ maps each key to its place. Reloading
 * sorts the rows, rebuilds the index and applies the current search again, while a new search
 * replaces only shown_. Since both hold places, a new order in all_ makes both stale, and index()
 * must run before shown_ is rebuilt.
 */
#include "stock/products/ProductList.h"

#include "base/db/DbError.h"

#include <algorithm>
#include <numeric>

namespace kv {

namespace {

// Must name every field that Product::fromCurrentRow() reads.
const QString everyColumn =
        QStringLiteral("SELECT Kimlik, Barkodu, OemNo, Adi, Adet, Birim, AlisFiyati, SatisFiyati, Adres, AlisTarihi, "
                       "SonKullanmaTarihi, AlinanYer FROM tblstok");

// instr is a plain substring test: '%' and '_' typed into a box are just characters.
QString condition(ProductList::Search by, const QString& text)
{
    switch (by) {
    case ProductList::Search::Barkodu:
        return QStringLiteral("WHERE instr(Barkodu, :prm_ara) > 0");
    case ProductList::Search::Adi:
        return QStringLiteral("WHERE instr(Adi, :prm_ara) > 0");
    case ProductList::Search::OemNo:
        // An empty text lists every product here, those with no OemNo included; instr gives NULL
        // for a NULL column, which would drop them.
        return text.isEmpty() ? QString() : QStringLiteral("WHERE instr(OemNo, :prm_ara) > 0");
    case ProductList::Search::All:
        return QString();
    }
    return QString();
}

} // namespace

ProductList::ProductList(db::Database& db) : db_(db), all_(db)
{
    all_.setText(everyColumn);
}

QString ProductList::statement(Search by, const QString& text)
{
    return QStringLiteral("SELECT Kimlik FROM tblstok ") + condition(by, text);
}

void ProductList::open(const QString& order)
{
    order_ = order;
    search_ = Search::All;
    text_.clear();
    refresh();
}

void ProductList::refresh()
{
    // Emptied before the rows are closed, so that a failure while reopening leaves no place
    // pointing at rows that are gone.
    shown_.clear();
    placeOf_.clear();
    all_.close();
    all_.open();
    if (!order_.isEmpty()) all_.sort(order_);
    index();
    applySearch();
}

void ProductList::index()
{
    placeOf_.clear();
    placeOf_.reserve(all_.recordCount());
    const int key = all_.fieldIndex(QStringLiteral("Kimlik"));
    for (int i = 0; i < all_.recordCount(); ++i) placeOf_.insert(all_.valueAt(i, key).toLongLong(), i);
}

void ProductList::search(Search by, const QString& text)
{
    search_ = by;
    text_ = text;
    applySearch();
}

void ProductList::applySearch()
{
    shown_.clear();
    // With no condition, position and place are the same, and no query is needed.
    if (condition(search_, text_).isEmpty()) {
        shown_.resize(static_cast<size_t>(all_.recordCount()));
        std::iota(shown_.begin(), shown_.end(), 0);
        return;
    }
    db::Statement st(db_, statement(search_, text_));
    st.bind(QStringLiteral("prm_ara"), text_);
    while (st.step()) {
        const auto it = placeOf_.constFind(st.value(0).toLongLong());
        // A product added to the table since the last refresh() is found by the query but has no
        // place yet, so it is skipped.
        if (it != placeOf_.cend()) shown_.push_back(it.value());
    }
    // The query returns keys in no set order. Ascending places restore the order of all_ and allow
    // the binary search in positionOf().
    std::sort(shown_.begin(), shown_.end());
}

bool ProductList::setOrder(const QString& wanted)
{
    bool taken = true;
    if (all_.isActive()) {
        // Sorting moves the places: keep the found products by key, not by place.
        const int key = all_.fieldIndex(QStringLiteral("Kimlik"));
        std::vector<qint64> found;
        found.reserve(shown_.size());
        for (int place : shown_) found.push_back(all_.valueAt(place, key).toLongLong());
        try {
            all_.sort(wanted);
        } catch (const db::DbError&) {
            // Goes back to the previous order; the places are rebuilt below in either case.
            all_.sort(order_);
            taken = false;
        }
        index();
        shown_.clear();
        // A sort moves rows but drops none, so every key is found again. Products at places 0 and
        // 2 may now stand at 5 and 1, and are listed as 1, 5.
        for (qint64 k : found) shown_.push_back(placeOf_.value(k));
        std::sort(shown_.begin(), shown_.end());
    }
    if (taken) order_ = wanted;
    return taken;
}

QVariant ProductList::valueAt(int position, int field) const
{
    if (position < 0 || position >= count()) return QVariant();
    return all_.valueAt(shown_[static_cast<size_t>(position)], field);
}

std::optional<Product> ProductList::at(int position)
{
    if (position < 0 || position >= count()) return std::nullopt;
    // Moves the current row of all_, because fromCurrentRow() reads from there.
    all_.moveTo(shown_[static_cast<size_t>(position)]);
    return Product::fromCurrentRow(all_);
}

int ProductList::positionOf(qint64 kimlik) const
{
    const auto it = placeOf_.constFind(kimlik);
    if (it == placeOf_.cend()) return -1;
    const auto pos = std::lower_bound(shown_.begin(), shown_.end(), it.value());
    // lower_bound gives the first place not below the one sought. With shown_ 1, 4, 7, place 4 is
    // position 1, while place 5 lands on 7 and gives -1: the product exists but the search hides
    // it.
    if (pos == shown_.end() || *pos != it.value()) return -1;
    return static_cast<int>(pos - shown_.begin());
}

} // namespace kv
