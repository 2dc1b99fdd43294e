#pragma once

#include "customers/finder/CustomerIndex.h"

#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

namespace kv {

namespace db {
class Database;
}

// What the finder's grid shows of a customer.
struct CustomerLine {
    qint64 sirano = 0;
    QString adi;
    QString soyadi;
    QString cep;
    QString tcNo;
    QString sasiNo;
};

// The customer finder's list and its searches. Each search replaces the whole list with
// the customers whose column contains the typed text, sorted by name in the Turkish
// alphabet's order. Typed text enters the statements only as bound values, and its "%"
// and "_" are taken literally.
//
// A search in the name order filters the customer index (no statement at all); other
// orders read only the keys in their order; the grid's columns are read a block at a
// time as the grid shows them, so that a keystroke stays quick over tens of thousands of
// customers. A caller reads its chosen customer by key.
class CustomerSearch {
public:
    enum class Order { ByName, ByKey };

    explicit CustomerSearch(db::Database& db);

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

    // The same search sorted ascending by another column ("Sirano", "Adi", "TcNo", …),
    // on the same customer.
    void sortBy(const QString& column);
    // Runs the last search again, staying on the same customer while it is still listed.
    void refresh();
    // Drops the rows; the next showing reads them again.
    void close();

    int count() const { return static_cast<int>(keys_.size()); }
    // The customer at a place in the list; an empty line when it could not be read.
    const CustomerLine& line(int position) const;

    // The current row: the customer the callers get.
    int position() const { return current_; }
    void moveTo(int position);
    void last() { moveTo(count() - 1); }
    // The key of the current row, 0 when the list is empty or closed.
    qint64 currentSirano() const { return current_ < 0 ? 0 : keys_[static_cast<size_t>(current_)]; }
    // Puts the current row on a customer; false when it is not listed.
    bool locate(qint64 sirano);

private:
    void search(const QString& where, const QVariantMap& params, std::vector<CustomerIndex::Term> terms);
    void run();
    void readBlock(int position) const;

    db::Database& db_;
    QString where_;
    QVariantMap params_;
    std::vector<CustomerIndex::Term> terms_; // the same search, for the index
    std::shared_ptr<CustomerIndex> index_;
    QString order_;
    bool searched_ = false;
    std::vector<qint64> keys_;
    int current_ = -1;
    // The grid's rows, a block at a time as it shows them: nothing is held for the blocks
    // never shown, so a list of every customer costs only its keys.
    mutable std::vector<std::unique_ptr<std::vector<CustomerLine>>> blocks_;
};

} // namespace kv
