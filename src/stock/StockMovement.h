#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace kv {

namespace db {
class Database;
class Statement;
} // namespace db

// Stock going out with a sale or line item and coming back when the item is deleted.
//
// A text names a product only when it equals a product's Adi exactly: no trimming, no
// case folding ("FİLTRE " is not "FİLTRE"). When a correction has given two products the
// same name, the older one (lowest Kimlik) is the one moved, so only one row ever changes.
//
// The change is one statement; the caller runs it inside the db::Transaction that also
// writes its own row, so a sale never leaves one without the other. Callers ask the
// negative-stock question themselves, from quantityAfter().
class StockMovement {
public:
    explicit StockMovement(db::Database& db) : db_(db) { }

    bool isProduct(const QString& name) const { return quantity(name).has_value(); }
    // The quantity on hand (an empty one counts as 0); nothing when the name is no product.
    std::optional<double> quantity(const QString& name) const;
    // What the quantity would be after change(name, delta); nothing when no product.
    std::optional<double> quantityAfter(const QString& name, double delta) const;

    // Adds delta to the quantity (negative takes out) and returns the new quantity, or
    // nothing (and no change) when the name is no product. Quantities are kept to six
    // decimals, so 0,1 + 0,2 taken out of 0,3 leaves exactly 0.
    std::optional<double> change(const QString& name, double delta);
    std::optional<double> takeOut(const QString& name, double quantity) { return change(name, -quantity); }
    std::optional<double> putBack(const QString& name, double quantity) { return change(name, quantity); }

private:
    // A statement on the product a name stands for, prepared on first use and kept (a
    // posting moves the stock of many lines), with the name and change bound.
    db::Statement& bound(std::shared_ptr<db::Statement>& kept, const QString& sql, const QString& name,
                         double delta) const;

    db::Database& db_;
    mutable std::shared_ptr<db::Statement> read_;
    mutable std::shared_ptr<db::Statement> update_;
};

} // namespace kv
