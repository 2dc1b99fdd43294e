#pragma once

#include "base/format/Money.h"

#include <QStringList>
#include <optional>

namespace kv {

namespace db {
class Database;
}

// What the debt window reads of the products: the names for its drop-down and the sale
// price of the product a text names exactly.
class DebtProducts {
public:
    explicit DebtProducts(db::Database& db) : db_(db) { }

    // Every product name, in the Turkish alphabet's order.
    QStringList names() const;
    // SatisFiyati of the product named exactly so (no trimming); an empty price reads 0.
    // Nothing when no product has that name.
    std::optional<Money> salePrice(const QString& name) const;

private:
    db::Database& db_;
};

// The decimals of the debt window's two money boxes, kept in tblayar as "2", "3" or "4".
class DebtDecimals {
public:
    enum class Box { Fiyat, Borc };
    static constexpr int fewest = 2;
    static constexpr int most = 4;

    explicit DebtDecimals(db::Database& db) : db_(db) { }

    // The stored choice; 2 when it is empty or not one of the three.
    int read(Box box) const;
    void store(Box box, int decimals);

private:
    db::Database& db_;
};

} // namespace kv
