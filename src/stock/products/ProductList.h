#pragma once

#include "base/db/Query.h"
#include "stock/products/Product.h"

#include <QHash>
#include <vector>

namespace kv {

// The products a product grid shows: all of them, or those one search box finds, in the
// window's order. Each search replaces the list; the boxes do not combine.
//
// Every product is read once (refresh) and kept in order; a search then asks the data file
// only which products match, so a keystroke costs a key scan, not a read of every column.
// Nothing else writes products while a product window is open; the window refreshes after
// its own writes.
class ProductList {
public:
    enum class Search { All, Barkodu, Adi, OemNo };

    explicit ProductList(db::Database& db);

    // Reads every product in the given order and lists them all (a window being shown).
    void open(const QString& order);
    // Reads every product again and repeats the last search (after a write).
    void refresh();
    // Barcode and name find the products whose field contains the text (an empty text:
    // every product that has a value there); the OEM number likewise, but an empty text
    // lists every product. Typed text is bound, never part of the statement.
    void search(Search by, const QString& text);

    // "Adi ASC", "Barkodu DESC": applied now and after every refresh. An unknown column
    // leaves the order as it was and returns false.
    bool setOrder(const QString& wanted);
    const QString& order() const { return order_; }

    int count() const { return static_cast<int>(shown_.size()); }
    int fieldIndex(const QString& name) const { return all_.fieldIndex(name); }
    // A column of the product shown at a position (for the grid).
    QVariant valueAt(int position, int field) const;
    // The product shown at a position; nothing outside the list.
    std::optional<Product> at(int position);
    // Where a product is shown, -1 when it is not.
    int positionOf(qint64 kimlik) const;

    // The statement a search runs: the keys of the matching products.
    static QString statement(Search by, const QString& text);

private:
    void index();
    void applySearch();

    db::Database& db_;
    db::Query all_; // every product, in the list's order
    QHash<qint64, int> placeOf_; // key -> place in all_
    std::vector<int> shown_; // places in all_ the search found, ascending
    Search search_ = Search::All;
    QString text_;
    QString order_;
};

} // namespace kv
