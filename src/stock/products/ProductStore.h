#pragma once

#include "stock/products/Product.h"

namespace kv {

namespace db {
class Database;
}

// Writes and looks up product rows. Typed text reaches the statements only as bound values.
class ProductStore {
public:
    explicit ProductStore(db::Database& db) : db_(db) { }

    // Exact equality, as the sale and line-item windows look products up.
    bool barcodeExists(const QString& barkodu) const;
    bool nameExists(const QString& adi) const;

    // Stores a new product and returns its key.
    qint64 append(const Product& p);
    // Rewrites all eleven fields of p.kimlik; throws db::DbError when the row is gone.
    void update(const Product& p);
    // Throws db::DbError when the row is gone.
    void remove(qint64 kimlik);

private:
    bool exists(const QString& column, const QString& value) const;
    db::Database& db_;
};

} // namespace kv
