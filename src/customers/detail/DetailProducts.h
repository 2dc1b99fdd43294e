#pragma once

#include "base/format/Money.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kv {

namespace db {
class Database;
}

// The product look-ups of the line-item entry fields. Each compares the typed text exactly
// (bound as a value); when several products match, the oldest one answers.
class DetailProducts {
public:
    struct Found {
        QString adi;
        Money satisFiyati;
        QString barkodu;
        QString oemNo;
    };

    explicit DetailProducts(db::Database& db);

    std::optional<Found> byBarcode(const QString& barkodu) const;
    std::optional<Found> byOemNo(const QString& oemNo) const;
    std::optional<Found> byName(const QString& adi) const;

    // Every product name for the name list, in Turkish alphabetical order.
    QStringList names() const;

private:
    std::optional<Found> find(const QString& column, const QString& value) const;
    db::Database& db_;
};

} // namespace kv
