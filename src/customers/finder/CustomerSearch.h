#pragma once

#include "db/Query.h"

namespace kv {

// The customer finder's list and its searches. Each search replaces the whole list with
// the customers whose column contains the typed text, sorted by name. The list holds the
// columns the finder's grid shows. Typed text enters
// the statements only as bound values, and its "%" and "_" are taken literally.
class CustomerSearch {
public:
    enum class Order { ByName, ByKey };

    explicit CustomerSearch(db::Database& db) : list_(db) {}

    // Every customer, by name or by key (the newest last).
    void all(Order order = Order::ByName);
    // The name box: the name, and the surname too when its box holds text.
    void byName(const QString& adi, const QString& soyadi);
    // The surname box: the surname, and the name too when its box holds text.
    void bySurname(const QString& adi, const QString& soyadi);
    // The mobile box: the typed digits as the stored form of a partly typed number.
    void byMobile(const QString& typed);
    void byPlate(const QString& plate);
    // Chassis number, make and model read as one text; a customer with any of the three
    // missing is not found this way.
    void byChassis(const QString& text);

    // Sorts the list ascending by a column, staying on the same customer.
    void sortBy(const QString& column);
    // Runs the last search again, staying on the same customer while it is still listed.
    void refresh();
    // Drops the rows; the next showing reads them again.
    void close() { list_.close(); }
    bool isOpen() const { return list_.isActive(); }

    const db::Query& list() const { return list_; }
    db::Query& list() { return list_; }
    // The key of the current row, 0 when the list is empty or closed.
    qint64 currentSirano() const;
    // Puts the current row on a customer; false when it is not listed.
    bool locate(qint64 sirano);

private:
    void run(const QString& where, const QVariantMap& params, const QString& sort = QStringLiteral("Adi"));

    db::Query list_;
    QString sort_;
};

} // namespace kv
