#pragma once

#include "db/Query.h"
#include "products/Product.h"

namespace kv {

// The products a product grid shows: all of them, or those one search box finds, in the
// window's order. Each search replaces the list; the boxes do not combine.
class ProductList {
public:
    enum class Search { All, Barkodu, Adi, OemNo };

    explicit ProductList(db::Database& db);

    // Reads the list again with the given search; typed text is bound, never part of the
    // statement. Barcode and name find the products whose field contains the text (an empty
    // text: every product that has a value there); OEM number likewise, but an empty text
    // lists every product.
    void search(Search by, const QString& text);
    void loadAll() { search(Search::All, QString()); }
    // Reads the list again with the last search, keeping the order.
    void reload();

    // "Adi ASC", "Barkodu ASC": applied now and to every later read. An unknown column
    // leaves the order as it was and returns false.
    bool setOrder(const QString& spec);
    const QString& order() const { return order_; }

    const db::Query& rows() const { return rows_; }
    int count() const { return rows_.recordCount(); }
    // The product shown at a position; nothing outside the list.
    std::optional<Product> at(int position);
    // The position of a product in the list, -1 when it is not shown.
    int positionOf(qint64 kimlik) const;

    // The statement each search runs, for the benchmark's raw figures.
    static QString statement(Search by, const QString& text);

private:
    db::Query rows_;
    Search search_ = Search::All;
    QString text_;
    QString order_;
};

} // namespace kv
