#pragma once

#include <QString>

namespace kv {

namespace db {
class Database;
}

// The order the correction window starts with, kept in tblayar.UrunSiralama.
class ProductOrder {
public:
    explicit ProductOrder(db::Database& db) : db_(db) { }

    static QString byName() { return QStringLiteral("Adi"); }
    static QString byBarcode() { return QStringLiteral("Barkodu"); }

    // "Adi" orders by name; any other stored value, empty included, by barcode.
    static QString sortSpec(const QString& stored);

    QString stored() const;
    void store(const QString& value);

private:
    db::Database& db_;
};

} // namespace kv
