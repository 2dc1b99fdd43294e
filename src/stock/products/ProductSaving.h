#pragma once

#include "stock/products/ProductInput.h"
#include "stock/products/ProductStore.h"

namespace kv {

// The checks before a product is stored, in the order the windows run them.
class ProductSaving {
public:
    explicit ProductSaving(db::Database& db) : store_(db) { }

    struct Added {
        std::optional<ProductProblem> problem;
        qint64 kimlik = 0;
    };
    // The entry window: a name, a barcode nobody has, a name nobody has, values that
    // convert; then the new row. Nothing is stored when a check fails.
    Added addNew(const ProductInput& input);

    // The correction window, before it asks: a name and values that convert. No duplicate
    // check: a corrected product may share its barcode or name with another.
    ProductConversion checkCorrection(const ProductInput& input) const;
    void storeCorrection(qint64 kimlik, Product product);

    ProductStore& store() { return store_; }

private:
    ProductStore store_;
};

} // namespace kv
